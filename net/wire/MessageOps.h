#pragma once

// The operations every message offers besides its generated accessors:
// encoding to bytes, parsing with our reading rules, equality, hashing, clone
// and merge.

#include <cstddef>
#include <istream>
#include <string_view>
#include <type_traits>

#include <google/protobuf/message.h>

#include "net/wire/Bytes.h"
#include "net/wire/Result.h"

namespace Packet {

// The standard encoding: fields in ascending number, defaults left out.
Bytes Encode(const google::protobuf::MessageLite& message);
// The number of bytes Encode produces.
std::size_t CalculateSize(const google::protobuf::MessageLite& message);

// Replaces `into` with the message encoded in `bytes`. Unknown fields are
// dropped at every depth, as our reading rules want: the runtime would keep
// them and write them out again. On failure `into` is left cleared.
Result<void> ParseInto(google::protobuf::Message& into, ByteView bytes);
Result<void> ParseInto(google::protobuf::Message& into, std::string_view bytes);
// Reads the stream to its end.
Result<void> ParseInto(google::protobuf::Message& into, std::istream& input);

// Reads encoded fields into `into` on top of what it holds: a scalar read
// replaces, a list appends, a message field that is present merges. On
// failure `into` may hold part of the input.
Result<void> MergeFromBytes(google::protobuf::Message& into, ByteView bytes);

template <class M>
Result<M> Parse(ByteView bytes) {
  M message;
  if (auto r = ParseInto(message, bytes); !r) return r.error();
  return message;
}

template <class M>
Result<M> Parse(std::string_view bytes) {
  M message;
  if (auto r = ParseInto(message, bytes); !r) return r.error();
  return message;
}

// Field-by-field equality of two messages of the same kind; messages of
// different kinds are never equal. An absent message field differs from a
// present empty one.
bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b);
// A hash over the same fields that Equals compares.
std::size_t Hash(const google::protobuf::Message& message);

// A deep copy. The generated copy constructor already copies lists and
// sub-messages; byte strings are values in C++, so nothing is shared.
template <class M>
M Clone(const M& message) {
  return M(message);
}

// Merges `from` into `into`: each scalar of `from` not at its default and each
// non-empty byte string replaces, each list appends, each present message
// field merges. The template keeps the two of one kind at compile time (the
// runtime aborts on a mismatch).
template <class M>
void MergeFrom(M& into, const M& from) {
  static_assert(!std::is_same_v<M, google::protobuf::Message>, "merge two messages of one generated type");
  into.MergeFrom(from);
}

}  // namespace Packet
