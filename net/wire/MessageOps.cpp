#include "net/wire/MessageOps.h"

#include <climits>
#include <string>

#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/stubs/logging.h>

namespace Packet {
namespace {

WireError Malformed(const google::protobuf::Message& into) {
  // The runtime does not say why; truncation, a length past the end, a bad
  // wire type and invalid UTF-8 in a string field all end here.
  return MakeError(WireErrorCode::MalformedPayload,
                   "bytes are not a valid encoding of " + into.GetDescriptor()->full_name() +
                       " (truncated, malformed, or invalid UTF-8 in a string field)");
}

// Drops the unknown fields of `message` and of every sub-message. The
// runtime's DiscardUnknownFields lists every set field through reflection
// and costs more than the parse itself; here only message fields are walked,
// and the reflection of a list's element type is looked up once per list.
void DropUnknownFields(google::protobuf::Message& message, const google::protobuf::Reflection& reflection,
                       const google::protobuf::Descriptor& type) {
  if (!reflection.GetUnknownFields(message).empty()) reflection.MutableUnknownFields(&message)->Clear();
  for (int i = 0; i < type.field_count(); ++i) {
    const google::protobuf::FieldDescriptor* field = type.field(i);
    if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (field->is_repeated()) {
      const int count = reflection.FieldSize(message, field);
      if (count == 0) continue;
      const google::protobuf::Reflection& element = *reflection.GetRepeatedMessage(message, field, 0).GetReflection();
      for (int j = 0; j < count; ++j) {
        DropUnknownFields(*reflection.MutableRepeatedMessage(&message, field, j), element, *field->message_type());
      }
    } else if (reflection.HasField(message, field)) {
      google::protobuf::Message& child = *reflection.MutableMessage(&message, field);
      DropUnknownFields(child, *child.GetReflection(), *field->message_type());
    }
  }
}

void DropUnknownFields(google::protobuf::Message& message) {
  DropUnknownFields(message, *message.GetReflection(), *message.GetDescriptor());
}

WireError TooLarge(std::size_t size) {
  return MakeError(WireErrorCode::MessageTooLarge,
                   "message of " + std::to_string(size) + " bytes is too large to parse");
}

}  // namespace

Bytes Encode(const google::protobuf::MessageLite& message) {
  Bytes out(message.ByteSizeLong());
  // ByteSizeLong caches the sizes that serialisation then relies on.
  message.SerializeWithCachedSizesToArray(out.data());
  return out;
}

std::size_t CalculateSize(const google::protobuf::MessageLite& message) {
  return message.ByteSizeLong();
}

Result<void> ParseInto(google::protobuf::Message& into, ByteView bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    into.Clear();
    return TooLarge(bytes.size());
  }
  // The runtime would also log each invalid string to stderr; a peer sending
  // such bytes gets an error value instead, and the log stays readable.
  const google::protobuf::LogSilencer quiet;
  if (!into.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    into.Clear();
    return Malformed(into);
  }
  DropUnknownFields(into);
  return {};
}

Result<void> ParseInto(google::protobuf::Message& into, std::string_view bytes) {
  return ParseInto(into, ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Result<void> ParseInto(google::protobuf::Message& into, std::istream& input) {
  const google::protobuf::LogSilencer quiet;
  if (!into.ParseFromIstream(&input)) {
    into.Clear();
    return Malformed(into);
  }
  DropUnknownFields(into);
  return {};
}

Result<void> MergeFromBytes(google::protobuf::Message& into, ByteView bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return TooLarge(bytes.size());
  const int size = static_cast<int>(bytes.size());
  google::protobuf::io::ArrayInputStream stream(bytes.data(), size);
  const google::protobuf::LogSilencer quiet;
  const bool ok = into.MergeFromBoundedZeroCopyStream(&stream, size);
  // Whatever was read, unknown fields never stay.
  DropUnknownFields(into);
  if (!ok) return Malformed(into);
  return {};
}

bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b) {
  if (a.GetDescriptor() != b.GetDescriptor()) return false;
  // The schema has no maps, so the encoding is canonical: fields in number
  // order, defaults omitted, present sub-messages always written. Equal
  // encodings therefore mean equal fields, and the other way round.
  return a.SerializeAsString() == b.SerializeAsString();
}

std::size_t Hash(const google::protobuf::Message& message) {
  // FNV-1a over the canonical encoding: stable across runs and platforms.
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : message.SerializeAsString()) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

}  // namespace Packet
