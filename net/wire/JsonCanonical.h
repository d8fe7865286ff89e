#pragma once

#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>

#include "net/wire/Result.h"

namespace Packet::detail {

// Checks that `text` is strict JSON and rewrites it for the runtime's JSON
// reader, which is laxer than JSON and reads a number with a fraction or an
// exponent through a double. The rewrite:
//  - rejects what is not RFC 8259 JSON (single quotes, bare keys, trailing
//    commas, comments, invalid UTF-8), duplicate keys, nesting deeper than
//    kMaxJsonDepth;
//  - writes every number as a plain integer, exactly: 1e3 -> 1000,
//    9007199254740993.0 -> 9007199254740993. A number that is not an integer
//    or has more than 20 digits is rejected: the schema has only integer
//    fields, so such a number fits none of them;
//  - given the message type, rejects a single value where a list field wants
//    a JSON array (the runtime would take it as a list of one).
// Strings, keys and structure are passed through unchanged in meaning.
inline constexpr int kMaxJsonDepth = 64;

Result<std::string> CanonicalJson(std::string_view text, const google::protobuf::Descriptor* root = nullptr);

// The exact integer a JSON number token stands for, as decimal text, or an
// error text. Exposed for tests.
Result<std::string> ExactIntegerText(std::string_view token);

}  // namespace Packet::detail
