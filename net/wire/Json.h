#pragma once

// The proto3 JSON form of the messages: for logs (ToString) and for set-ups
// stored as text (a GameInitPacket or a PlayerPacket read back with FromJson).
//
// Writing: keys are the fields' JSON names (lower camel case: "unitEffects";
// the capitalised score fields keep their capital: "KillTimes"); fields at
// their default are left out, a present sub-message is written even when
// empty; 64-bit integers are quoted strings; bytes are standard base64 with
// padding; enumerations are their value names, a value outside the
// enumeration its number. One line, no spaces.
//
// Reading: strict JSON only; keys by JSON name or schema name; 64-bit
// integers quoted or bare, read exactly (never through a double); enums by
// name or number; bytes in standard or URL-safe base64; null means default.
// An unknown key, a duplicate key or a value of the wrong kind is an error.

#include <string>
#include <string_view>

#include <google/protobuf/message.h>

#include "net/wire/Result.h"

namespace Packet {

std::string ToJson(const google::protobuf::Message& message);

// The message as the logs show it: its JSON form.
std::string ToString(const google::protobuf::Message& message);

// Replaces `into` with the message the JSON text describes. On failure
// `into` is left cleared.
Result<void> FromJsonInto(std::string_view json, google::protobuf::Message& into);

template <class M>
Result<M> FromJson(std::string_view json) {
  M message;
  if (auto r = FromJsonInto(json, message); !r) return r.error();
  return message;
}

}  // namespace Packet
