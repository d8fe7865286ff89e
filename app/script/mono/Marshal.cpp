/*
 * Translates between host values and what Mono's invoke takes and returns. On the way in, a
 * parameter's metadata type is reduced to a kind, the argument is checked against that kind, and
 * its value or pointer goes into the caller's CallFrame. The same walk without a frame is a pure
 * check, so asking whether arguments fit and laying them out cannot disagree. On the way out,
 * boxed plain values and strings are copied into host values, while other objects stay managed
 * behind a new handle from the HandleTable.
 */
#include "app/script/mono/Marshal.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/metadata.h>

#include <bit>
#include <cstring>
#include <limits>

#include "app/script/mono/NativeCallSupport.h"

namespace app::mono {
namespace {

// What a parameter takes, reduced from its metadata type.
enum class Kind { Bool, Int, Float, Double, String, Reference, Struct, Unsupported };

// The defaults describe a refusal: a type that describe does not recognise keeps Unsupported, and
// place turns that into an error text.
struct Parameter {
  Kind kind = Kind::Unsupported;
  int type = 0;                // the metadata type code (integers: which width)
  MonoClass* klass = nullptr;  // references and structs
  bool isObject = false;       // System.Object: plain values are boxed
};

Parameter describe(MonoType* type) {
  Parameter p;
  // By-reference parameters (ref, out) are refused here, before the type code is read, because
  // that code would look like the plain type's.
  if (mono_type_is_byref(type)) return p;
  p.type = mono_type_get_type(type);
  switch (p.type) {
    case MONO_TYPE_BOOLEAN:
      p.kind = Kind::Bool;
      return p;
    case MONO_TYPE_CHAR:
    case MONO_TYPE_I1:
    case MONO_TYPE_U1:
    case MONO_TYPE_I2:
    case MONO_TYPE_U2:
    case MONO_TYPE_I4:
    case MONO_TYPE_U4:
    case MONO_TYPE_I8:
    case MONO_TYPE_U8:
      p.kind = Kind::Int;
      return p;
    case MONO_TYPE_R4:
      p.kind = Kind::Float;
      return p;
    case MONO_TYPE_R8:
      p.kind = Kind::Double;
      return p;
    case MONO_TYPE_STRING:
      p.kind = Kind::String;
      return p;
    case MONO_TYPE_OBJECT:
      p.isObject = true;
      [[fallthrough]];
    case MONO_TYPE_CLASS:
    case MONO_TYPE_SZARRAY:
    case MONO_TYPE_ARRAY:
      p.kind = Kind::Reference;
      p.klass = mono_class_from_mono_type(type);
      return p;
    case MONO_TYPE_VALUETYPE:
    case MONO_TYPE_GENERICINST: {
      p.klass = mono_class_from_mono_type(type);
      // An enum is passed as its underlying integer, so a byte-backed enum becomes Kind::Int with
      // MONO_TYPE_U1 and takes 0 to 255.
      if (mono_class_is_enum(p.klass)) return describe(mono_class_enum_basetype(p.klass));
      // A generic instance may be a class or a struct, which its type code does not tell; the
      // class itself decides.
      p.kind = mono_class_is_valuetype(p.klass) ? Kind::Struct : Kind::Reference;
      return p;
    }
    default:
      return p;
  }
}

// The range of an integer parameter.
std::pair<std::int64_t, std::int64_t> range(int type) {
  switch (type) {
    case MONO_TYPE_I1: return {INT8_MIN, INT8_MAX};
    case MONO_TYPE_U1: return {0, UINT8_MAX};
    case MONO_TYPE_I2: return {INT16_MIN, INT16_MAX};
    case MONO_TYPE_U2:
    case MONO_TYPE_CHAR: return {0, UINT16_MAX};
    case MONO_TYPE_I4: return {INT32_MIN, INT32_MAX};
    case MONO_TYPE_U4: return {0, UINT32_MAX};
    // Arguments arrive as signed 64-bit integers, so the upper half of the unsigned range cannot
    // be expressed and the limit is the signed maximum.
    case MONO_TYPE_U8: return {0, std::numeric_limits<std::int64_t>::max()};
    default: return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  }
}

const char* argName(const ScriptArg& arg) {
  // Indexed by the variant's alternative, so the names must follow ScriptArg's order. The
  // assertion below catches a changed count, not a changed order.
  static constexpr const char* kNames[] = {"null", "bool", "int", "long", "float", "double", "text", "object", "bytes"};
  static_assert(std::size(kNames) == std::variant_size_v<ScriptArg>);
  return kNames[arg.index()];
}

bool isByteArray(MonoClass* klass) {
  return klass && mono_class_get_rank(klass) == 1 && mono_class_get_element_class(klass) == mono_get_byte_class();
}

MonoArray* byteArray(const ScriptBytes& bytes, MonoDomain* domain) {
  MonoArray* array = mono_array_new(domain, mono_get_byte_class(), bytes.bytes.size());
  // An empty span may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (array && !bytes.bytes.empty())
    std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes.bytes.data(), bytes.bytes.size());
  return array;
}

// Bool is left out on purpose of the integer parameters: true is not accepted as 1.
std::optional<std::int64_t> integer(const ScriptArg& arg) {
  if (auto* v = std::get_if<std::int32_t>(&arg)) return *v;
  if (auto* v = std::get_if<std::int64_t>(&arg)) return *v;
  return std::nullopt;
}

// Integers widen to floating point, so an int 3 fits a float parameter as 3.0. The reverse does
// not hold: integer() takes no float or double.
std::optional<double> number(const ScriptArg& arg) {
  if (auto* v = std::get_if<float>(&arg)) return *v;
  if (auto* v = std::get_if<double>(&arg)) return *v;
  if (auto i = integer(arg)) return static_cast<double>(*i);
  return std::nullopt;
}

// A null, or an object reference that holds nothing.
bool isNull(const ScriptArg& arg) {
  auto* object = std::get_if<std::reference_wrapper<const ScriptObject>>(&arg);
  return std::holds_alternative<std::nullptr_t>(arg) || (object && !object->get());
}

MonoObject* lent(const ScriptArg& arg) {
  // Null comes back both for an argument that is no object and for an empty reference; callers
  // that accept null tell the two apart with isNull.
  auto* object = std::get_if<std::reference_wrapper<const ScriptObject>>(&arg);
  return object ? Target(object->get()) : nullptr;
}

// A plain value boxed for a System.Object parameter.
MonoObject* box(const ScriptArg& arg, MonoDomain* domain, CallFrame::Slot& slot) {
  // The slot is scratch memory here: mono_value_box copies the value out of it into a new object.
  // The class stays null for any other alternative, so place must have dealt with nulls, objects,
  // bytes and texts before calling this.
  MonoClass* klass = nullptr;
  if (auto* b = std::get_if<bool>(&arg)) {
    slot.boolean = *b ? 1 : 0;
    klass = mono_get_boolean_class();
  } else if (auto* i = std::get_if<std::int32_t>(&arg)) {
    slot.i32 = *i;
    klass = mono_get_int32_class();
  } else if (auto* l = std::get_if<std::int64_t>(&arg)) {
    slot.i64 = *l;
    klass = mono_get_int64_class();
  } else if (auto* f = std::get_if<float>(&arg)) {
    slot.f32 = *f;
    klass = mono_get_single_class();
  } else if (auto* d = std::get_if<double>(&arg)) {
    slot.f64 = *d;
    klass = mono_get_double_class();
  }
  return mono_value_box(domain, klass, &slot);
}

// Checks one argument against one parameter and, with a frame, lays it out.
std::optional<std::string> place(const Parameter& p, const ScriptArg& arg, MonoDomain* domain,
                                 CallFrame::Slot* slot, void** param) {
  auto mismatch = [&]() -> std::optional<std::string> {
    return std::string("takes no ") + argName(arg);
  };
  // The slot and param pointers are either both set or both null. When null, the checks below run
  // but nothing is written or allocated in the managed heap.
  switch (p.kind) {
    case Kind::Bool: {
      auto* v = std::get_if<bool>(&arg);
      if (!v) return mismatch();
      if (slot) {
        slot->boolean = *v ? 1 : 0;
        *param = slot;
      }
      return std::nullopt;
    }
    case Kind::Int: {
      auto v = integer(arg);
      if (!v) return mismatch();
      auto [low, high] = range(p.type);
      // Out-of-range values are refused rather than cut down: 300 for a byte parameter would
      // otherwise arrive as 44.
      if (*v < low || *v > high) return std::to_string(*v) + " is out of the parameter's range";
      if (slot) {
        // The low bytes of the widest slot are the narrow value.
        static_assert(std::endian::native == std::endian::little);
        // Writing -1 sets all eight bytes to 0xFF, so an sbyte parameter reading the first one
        // sees -1 too.
        slot->i64 = *v;
        *param = slot;
      }
      return std::nullopt;
    }
    case Kind::Float:
    case Kind::Double: {
      auto v = number(arg);
      if (!v) return mismatch();
      if (slot) {
        if (p.kind == Kind::Float)
          slot->f32 = static_cast<float>(*v);
        else
          slot->f64 = *v;
        *param = slot;
      }
      return std::nullopt;
    }
    case Kind::String: {
      auto* v = std::get_if<std::string>(&arg);
      // Null and an empty object reference both become a null string. A reference to a live
      // managed string is refused, as only host text is converted here.
      if (!v && !isNull(arg)) return mismatch();
      if (slot) *param = v ? ToManaged(*v) : nullptr;
      return std::nullopt;
    }
    case Kind::Reference: {
      // Live objects come first; past this branch the argument is a null, bytes, a text or a plain
      // value.
      if (MonoObject* object = lent(arg)) {
        if (!mono_class_is_assignable_from(p.klass, mono_object_get_class(object)))
          return "a " + ClassName(mono_object_get_class(object)) + " is not a " + ClassName(p.klass);
        if (slot) *param = object;
        return std::nullopt;
      }
      if (isNull(arg)) {
        if (slot) *param = nullptr;
        return std::nullopt;
      }
      if (auto* bytes = std::get_if<ScriptBytes>(&arg)) {
        // Bytes fit a byte[] parameter, or System.Object, which takes the new array like any other
        // object.
        if (!p.isObject && !isByteArray(p.klass)) return mismatch();
        if (slot) *param = byteArray(*bytes, domain);
        return std::nullopt;
      }
      if (!p.isObject) return mismatch();
      // System.Object takes texts, and plain values boxed.
      if (slot) *param = std::holds_alternative<std::string>(arg) ? reinterpret_cast<MonoObject*>(ToManaged(std::get<std::string>(arg)))
                                                                    : box(arg, domain, *slot);
      return std::nullopt;
    }
    case Kind::Struct: {
      MonoObject* object = lent(arg);
      if (!object) return mismatch();
      // The class must match exactly, with no assignability test, because the callee reads the raw
      // fields by its own struct's layout. Null was already refused above, since a struct has no
      // null.
      if (mono_object_get_class(object) != p.klass)
        return "a " + ClassName(mono_object_get_class(object)) + " is not a " + ClassName(p.klass);
      // Mono takes a struct argument as a pointer to its data, here inside the boxed object
      // itself, not a copy in the slot.
      if (slot) *param = mono_object_unbox(object);
      return std::nullopt;
    }
    case Kind::Unsupported:
      break;
  }
  return std::string("its parameter type is not supported");
}

std::optional<std::string> layOut(MonoMethodSignature* signature, ScriptArgs args, MonoDomain* domain,
                                  CallFrame* frame) {
  const std::size_t count = mono_signature_get_param_count(signature);
  // Counts must agree exactly; optional parameters are not filled in.
  if (count != args.size())
    return "takes " + std::to_string(count) + " arguments, not " + std::to_string(args.size());
  // Checked before the loop indexes the frame's slots and params, and also without a frame, so
  // that Accepts refuses what LayOut would.
  if (count > kMaxArguments) return "takes more than " + std::to_string(kMaxArguments) + " arguments";
  // Mono keeps its position in iter, which must start null and advance once per parameter to stay
  // in step with i.
  void* iter = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    MonoType* type = mono_signature_get_params(signature, &iter);
    auto problem = place(describe(type), args[i], domain, frame ? &frame->slots[i] : nullptr,
                         frame ? &frame->params[i] : nullptr);
    // Stops at the first misfit and counts from one: a bad args[1] is reported as "argument 2:
    // ...". The frame may then be partly filled and must not be used for a call.
    if (problem) return "argument " + std::to_string(i + 1) + ": " + *problem;
  }
  return std::nullopt;
}

}  // namespace

std::string ClassName(MonoClass* klass) {
  if (!klass) return "?";
  std::string name = mono_class_get_name(klass);
  // A nested type as "Outer/Inner", as the type table names it.
  if (MonoClass* outer = mono_class_get_nesting_type(klass)) return ClassName(outer) + "/" + name;
  // Reached by the outermost type alone: nested names recurse above and take their namespace from
  // it, giving "Space.Outer/Inner".
  std::string ns = mono_class_get_namespace(klass);
  return ns.empty() ? name : ns + "." + name;
}

std::string ExceptionText(MonoObject* exception) {
  MonoClass* klass = mono_object_get_class(exception);
  std::string text = ClassName(klass);
  MonoProperty* message = mono_class_get_property_from_name(klass, "Message");
  if (!message) return text;
  MonoObject* failure = nullptr;
  // The getter is managed code that an exception class may override, so it can throw itself. The
  // failure slot catches that, and the text falls back to the type name alone.
  MonoObject* value = mono_property_get_value(message, exception, nullptr, &failure);
  if (failure || !value) return text;
  return text + ": " + FromManaged(reinterpret_cast<MonoString*>(value));
}

std::optional<std::string> LayOut(MonoMethodSignature* signature, ScriptArgs args, MonoDomain* domain,
                                  CallFrame& frame) {
  return layOut(signature, args, domain, &frame);
}

bool Accepts(MonoMethodSignature* signature, ScriptArgs args) {
  // The null domain is never used, because without a frame place creates no strings, arrays or
  // boxes.
  return !layOut(signature, args, nullptr, nullptr).has_value();
}

MonoObject* Target(const ScriptObject& object) {
  return object ? mono_gchandle_get_target(object.handle()) : nullptr;
}

ScriptObject Hold(MonoObject* object, const std::shared_ptr<HandleTable>& handles) {
  // A null object gets no handle, and the empty ScriptObject has nothing to release. Otherwise a
  // fresh handle is made on each call, even for an object already held.
  if (!object) return {};
  return ScriptObject(handles, handles->New(object));
}

std::string TypeText(MonoType* type) {
  char* name = mono_type_get_name(type);
  std::string text = name ? name : "?";
  // The name is a buffer the caller owns; it is freed once text has its own copy.
  mono_free(name);
  return text;
}

namespace {

// A result or object of the type `type` as a host value.
ScriptValue readAs(MonoType* type, MonoObject* result, const std::shared_ptr<HandleTable>& handles) {
  int code = mono_type_get_type(type);
  // A null result is nothing whatever the declared type, so a null string comes back as monostate,
  // not as an empty text.
  if (code == MONO_TYPE_VOID || !result) return std::monostate{};
  if (code == MONO_TYPE_VALUETYPE && mono_class_is_enum(mono_class_from_mono_type(type)))
    code = mono_type_get_type(mono_class_enum_basetype(mono_class_from_mono_type(type)));
  // Only boxed values are unboxed: the runtime asserts on anything else.
  auto read = [result](auto value) {
    // The copy takes as many bytes as the host type has, so the type chosen in each case below
    // must be as wide as the boxed value.
    std::memcpy(&value, mono_object_unbox(result), sizeof value);
    return value;
  };
  switch (code) {
    case MONO_TYPE_BOOLEAN: return read(MonoBoolean{}) != 0;
    case MONO_TYPE_I1: return std::int32_t{read(std::int8_t{})};
    case MONO_TYPE_U1: return std::int32_t{read(std::uint8_t{})};
    case MONO_TYPE_I2: return std::int32_t{read(std::int16_t{})};
    case MONO_TYPE_U2:
    case MONO_TYPE_CHAR: return std::int32_t{read(std::uint16_t{})};
    case MONO_TYPE_I4: return read(std::int32_t{});
    // Widened to 64 bits because int32 cannot hold the upper half: 4294967295 stays itself instead
    // of turning into -1.
    case MONO_TYPE_U4: return std::int64_t{read(std::uint32_t{})};
    case MONO_TYPE_I8:
    case MONO_TYPE_U8: return read(std::int64_t{});
    case MONO_TYPE_R4: return read(float{});
    case MONO_TYPE_R8: return read(double{});
    case MONO_TYPE_STRING: return FromManaged(reinterpret_cast<MonoString*>(result));
    // Classes, arrays and boxed structs have no plain host form and go back as references.
    default: return Hold(result, handles);
  }
}

}  // namespace

ScriptValue ReadResult(MonoMethodSignature* signature, MonoObject* result, const std::shared_ptr<HandleTable>& handles) {
  MonoType* type = mono_signature_get_return_type(signature);
  // A method declared to give an object may give a boxed value: the object
  // itself says what it is.
  if (result && mono_type_get_type(type) == MONO_TYPE_OBJECT) return ReadObject(result, handles);
  return readAs(type, result, handles);
}

ScriptValue ReadObject(MonoObject* object, const std::shared_ptr<HandleTable>& handles) {
  if (!object) return std::monostate{};
  MonoClass* klass = mono_object_get_class(object);
  // Reference types other than strings are held at once. The rest go through readAs under their
  // own class's type, where a boxed struct still ends up held.
  if (!mono_class_is_valuetype(klass) && klass != mono_get_string_class()) return Hold(object, handles);
  return readAs(mono_class_get_type(klass), object, handles);
}

}  // namespace app::mono
