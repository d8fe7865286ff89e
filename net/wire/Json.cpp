/*
 * Converts messages to JSON and back through protobuf's JSON utility. Reading takes two passes:
 * CanonicalJson checks the text and rewrites it, then protobuf maps the result onto the fields.
 */
#include "net/wire/Json.h"

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "net/wire/JsonCanonical.h"

namespace Packet {

std::string ToJson(const google::protobuf::Message& message) {
  google::protobuf::util::JsonPrintOptions options;
  options.add_whitespace = false;
  options.always_print_primitive_fields = false;  // proto3 JSON leaves defaults out
  options.always_print_enums_as_ints = false;
  options.preserve_proto_field_names = false;  // JSON names
  std::string out;
  const auto status = google::protobuf::util::MessageToJsonString(message, &out, options);
  if (!status.ok()) {
    // Only a schema using Any could fail here; ours does not. Keep the log
    // line useful all the same.
    return "{\"error\":" + nlohmann::json(std::string(status.message())).dump() + "}";
  }
  return out;
}

std::string ToString(const google::protobuf::Message& message) { return ToJson(message); }

Result<void> FromJsonInto(std::string_view json, google::protobuf::Message& into) {
  // Cleared up front so that the early return for refused text also leaves the message empty.
  into.Clear();
  // Numbers come out as plain integer digits: 1.5e3 becomes 1500, while 1.5 is refused.
  auto canonical = detail::CanonicalJson(json, into.GetDescriptor());
  if (!canonical) return canonical.error();
  google::protobuf::util::JsonParseOptions options;
  options.ignore_unknown_fields = false;
  options.case_insensitive_enum_parsing = false;
  const auto status = google::protobuf::util::JsonStringToMessage(canonical.value(), &into, options);
  if (!status.ok()) {
    // Protobuf may have set some fields before it met the bad one, so the partial result is
    // dropped.
    into.Clear();
    return MakeError(WireErrorCode::JsonShapeMismatch,
                     "JSON does not fit " + into.GetDescriptor()->full_name() + ": " +
                         std::string(status.message()));
  }
  into.DiscardUnknownFields();
  return {};
}

}  // namespace Packet
