// Every message of the schema, with every field set (lists of two, messages
// nested two deep), survives the bytes and the JSON form unchanged.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "net/wire/Json.h"
#include "net/wire/MessageOps.h"
#include "net/wire/NetPacket.pb.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Sets the fields through reflection, so a field added to the schema is covered without a change
// here. The counter is shared with the nested calls, which makes the numbers differ from field to
// field and lets a swap of two fields show up. It must return void, because FAIL() returns from
// the function.
void Fill(Message& m, int depth, int& counter) {
  const auto* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    const int copies = f->is_repeated() ? 2 : 1;
    for (int k = 0; k < copies; ++k) {
      const int n = ++counter;
      // Every third value is negative: n = 3 gives -3 in an int32, n = 4 gives 4000.
      const bool negative = n % 3 == 0;
      switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
          const std::int32_t v = negative ? -n : n * 1000;
          f->is_repeated() ? r->AddInt32(&m, f, v) : r->SetInt32(&m, f, v);
          break;
        }
        case FieldDescriptor::CPPTYPE_INT64: {
          // Past 2^53, where a double would round.
          const std::int64_t v = (std::int64_t{1} << 60) + n * 2 + 1;
          f->is_repeated() ? r->AddInt64(&m, f, negative ? -v : v) : r->SetInt64(&m, f, negative ? -v : v);
          break;
        }
        case FieldDescriptor::CPPTYPE_ENUM: {
          // Skips 0, the default, which would be left out of the output and test nothing. With 16
          // values, n = 15 gives 1 and n = 14 gives 15. This relies on enum values numbered from
          // zero without gaps.
          const int v = 1 + n % (f->enum_type()->value_count() - 1);
          f->is_repeated() ? r->AddEnumValue(&m, f, v) : r->SetEnumValue(&m, f, v);
          break;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
          // bytes: arbitrary octets; string: UTF-8 text.
          const std::string v = f->type() == FieldDescriptor::TYPE_BYTES
                                    ? std::string("\x00\xFF\x80", 3) + std::to_string(n)
                                    : "\xE5\x90\x8D" + std::to_string(n);
          f->is_repeated() ? r->AddString(&m, f, v) : r->SetString(&m, f, v);
          break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
          // At depth 0 message fields stay unset, which ends the recursion even if a message type
          // were to contain itself.
          if (depth > 0) Fill(f->is_repeated() ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), depth - 1, counter);
          break;
        default:
          FAIL() << "unexpected field type in " << f->full_name();
      }
    }
  }
}

TEST(WireRoundTrip, EveryMessageFullySetThroughBytesAndJson) {
  const auto* file = Packet::NetPacket::descriptor()->file();
  std::vector<const google::protobuf::Descriptor*> types;
  for (int i = 0; i < file->message_type_count(); ++i) {
    types.push_back(file->message_type(i));
    for (int j = 0; j < file->message_type(i)->nested_type_count(); ++j) {
      types.push_back(file->message_type(i)->nested_type(j));
    }
  }
  // 28 top-level messages and one nested type. The count guards against a loop that silently tests
  // too little, and has to be raised with each new message.
  ASSERT_EQ(types.size(), 29u);
  for (const auto* type : types) {
    SCOPED_TRACE(type->full_name());
    // The prototype is shared and belongs to the factory; New() makes an empty message of the same
    // type that the caller owns.
    const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    std::unique_ptr<Message> original(prototype->New());
    int counter = 0;
    Fill(*original, 2, counter);

    std::unique_ptr<Message> fromBytes(prototype->New());
    ASSERT_TRUE(Packet::ParseInto(*fromBytes, Packet::ByteView(Packet::Encode(*original))).ok());
    EXPECT_TRUE(Packet::Equals(*fromBytes, *original));
    // Equal messages must have equal hashes, also when one of them came from parsing.
    EXPECT_EQ(Packet::Hash(*fromBytes), Packet::Hash(*original));

    std::unique_ptr<Message> fromJson(prototype->New());
    const std::string json = Packet::ToJson(*original);
    auto r = Packet::FromJsonInto(json, *fromJson);
    ASSERT_TRUE(r.ok()) << r.error().message << "\n" << json;
    EXPECT_TRUE(Packet::Equals(*fromJson, *original)) << json;
  }
}

}  // namespace
