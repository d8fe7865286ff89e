#pragma once

#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>

#include "json/StrictJson.h"
#include "net/wire/Result.h"

namespace Packet::detail {

// Reads `text` with the strict reader (json/StrictJson.h: RFC 8259, no
// duplicate keys, nesting at most kMaxJsonDepth, integers exact in 64 bits)
// and rewrites it for the runtime's JSON reader, which is laxer than JSON and
// reads a number with a fraction or an exponent through a double. The
// rewrite:
//  - writes every number as a plain integer, exactly: 1e3 -> 1000,
//    9007199254740993.0 -> 9007199254740993. A number that is not an integer
//    or lies outside the 64-bit range is rejected: the schema has only
//    integer fields, so such a number fits none of them;
//  - given the message type, rejects a number outside its field's range
//    (both ways: the runtime reads -9223372036854775809 as the least 64-bit
//    value), a single value where a list field wants a JSON array (the
//    runtime would take it as a list of one) and a list inside a list field
//    (the runtime would flatten it).
// Strings, keys and structure are passed through unchanged in meaning.
inline constexpr int kMaxJsonDepth = strictjson::kMaxDepth;

Result<std::string> CanonicalJson(std::string_view text, const google::protobuf::Descriptor* root = nullptr);

// The exact integer a JSON number token stands for, as decimal text, or an
// error text. Exposed for tests.
Result<std::string> ExactIntegerText(std::string_view token);

}  // namespace Packet::detail
