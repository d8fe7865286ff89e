/*
 * Runs the embedded Mono runtime behind the script-host interface. Start brings the runtime up,
 * registers the native calls and loads the host assembly through the same LoadAssembly that serves
 * later images. LoadAssembly indexes an image's types by full name; FindType and FindMethod turn
 * names into the runtime's own pointers, and DoConstruct and DoInvoke lay out arguments, invoke,
 * and give back host values or error text. Objects leave as handles from one table, shared with
 * the native-call thunks. Operations that touch managed objects begin with Impl::enter, so they
 * run on the starting thread with pending releases done.
 */
#include "app/script/mono/MonoScriptHost.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/tokentype.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "NativeCalls.g.h"
#include "app/script/host/AssemblyImage.h"
#include "app/script/mono/HandleTable.h"
#include "app/script/mono/Marshal.h"
#include "app/update/VersionFile.h"
#include "app/script/mono/NativeCallSupport.h"
#include "app/script/bind/ScriptBindings.h"

namespace app {
namespace {

using namespace app::mono;
namespace fs = std::filesystem;

// Metadata flags (the runtime's headers do not ship them).
constexpr std::uint32_t kMethodStatic = 0x0010;
constexpr std::uint32_t kMethodVirtual = 0x0040;
// Tested against the implementation flags, which mono_method_get_flags hands back through its
// second argument; the static and virtual bits are in the value it returns.
constexpr std::uint32_t kMethodImplInternalCall = 0x1000;
constexpr std::uint32_t kTypeInterface = 0x0020;
constexpr std::uint32_t kTypeAbstract = 0x0080;
// Nesting deeper than this is no compiler's output.
constexpr int kMaxNesting = 32;

// Claimed with an atomic exchange, so of two threads calling Start at once only one gets past its
// first line.
std::atomic<bool> g_started{false};

// Where references may come from, fixed when the runtime starts.
struct ReferencePlaces {
  fs::path packaged;
  fs::path classLibrary;
};
// Start fills this before it installs the preload hook. The hook is registered with a null
// context, so it has to find the folders here.
ReferencePlaces& places() {
  static ReferencePlaces p;
  return p;
}

// An assembly reference names a file: only a plain name may.
bool isPlainName(std::string_view name) { return name.find('/') == std::string_view::npos && IsSafePath(name); }

// Gives the path back when it is a regular file, otherwise an empty path, which callers test with
// empty(). The error_code overload makes a failed lookup count as absent instead of throwing,
// which matters inside the preload hook, where the runtime is the caller.
fs::path existing(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) ? path : fs::path();
}

// "System.Runtime" is tried as System.Runtime.dll in the library folder and then in its Facades
// subfolder, so the main folder wins when both have the file.
fs::path classLibraryFile(std::string_view name) {
  const std::string file = std::string(name) + ".dll";
  if (auto p = existing(places().classLibrary / file); !p.empty()) return p;
  return existing(places().classLibrary / "Facades" / file);
}

fs::path packagedFile(std::string_view name) { return existing(places().packaged / (std::string(name) + ".dll")); }

// The runtime asks here first for every assembly it resolves by name. The
// class library is left to the runtime's own search (which finds it there);
// our own assemblies come from the packaged folder only.
MonoAssembly* preloadReference(MonoAssemblyName* name, char**, void*) {
  const char* text = mono_assembly_name_get_name(name);
  // Null means no answer from here, and the runtime goes on with its own search. Asking for the
  // library file first keeps a packaged file of the same name from taking the place of a class
  // library assembly.
  if (!text || !isPlainName(text) || !classLibraryFile(text).empty()) return nullptr;
  const fs::path path = packagedFile(text);
  if (path.empty()) return nullptr;
  MonoImageOpenStatus status = MONO_IMAGE_OK;
  return mono_assembly_open_full(path.c_str(), &status, false);
}

// Only asks, loading nothing. Assemblies that came from memory count too, so an image may refer to
// one that has no file in either folder, provided that one was loaded before it.
bool isLoaded(const char* name) {
  MonoAssemblyName* parsed = mono_assembly_name_new(name);
  if (!parsed) return false;
  const bool loaded = mono_assembly_loaded(parsed) != nullptr;
  mono_assembly_name_free(parsed);
  return loaded;
}

// Refuses an image whose references cannot all be found where references
// may come from: the runtime would otherwise look further, and abort on
// classes it cannot complete.
std::optional<std::string> missingReference(MonoImage* image) {
  const MonoTableInfo* refs = mono_image_get_table_info(image, MONO_TABLE_ASSEMBLYREF);
  for (int row = 0; row < mono_table_info_get_rows(refs); ++row) {
    std::uint32_t cols[MONO_ASSEMBLYREF_SIZE];
    mono_metadata_decode_row(refs, row, cols, MONO_ASSEMBLYREF_SIZE);
    const char* name = mono_metadata_string_heap(image, cols[MONO_ASSEMBLYREF_NAME]);
    if (!isPlainName(name)) return std::string("reference '") + name + "' is no plain assembly name";
    // Any one of the three places is enough. Only the name column is read from the row, so a
    // reference's version plays no part in this check.
    if (isLoaded(name) || !classLibraryFile(name).empty() || !packagedFile(name).empty()) continue;
    return std::string("reference '") + name + "' is in neither the packaged folder nor the runtime's class library";
  }
  return std::nullopt;
}

// How the runtime finds a type-definition row (0-based) by name: its
// namespace and name, a nested type as "Outer/Inner" in the outer type's
// namespace.
struct TypeKey {
  std::string ns;
  std::string name;
  std::string full() const { return ns.empty() ? name : ns + "." + name; }
};

// Climbs from a nested type to its outermost one, which supplies the namespace, and appends names
// on the way back. Inner inside Outer in namespace A.B gives ns "A.B" and name "Outer/Inner", so
// full() is "A.B.Outer/Inner". The depth limit ends the recursion even if the nesting table loops.
TypeKey typeKey(MonoImage* image, int row, int depth = 0) {
  const MonoTableInfo* defs = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
  std::uint32_t cols[MONO_TYPEDEF_SIZE];
  mono_metadata_decode_row(defs, row, cols, MONO_TYPEDEF_SIZE);
  const char* name = mono_metadata_string_heap(image, cols[MONO_TYPEDEF_NAME]);
  // Tokens count rows from 1 while row counts from 0: row 4 is asked for as 0x02000005. An answer
  // of 0x02000003 is masked to 3 and recursed into as row 2; 0 means the type is not nested.
  const std::uint32_t outer = mono_metadata_nested_in_typedef(image, MONO_TOKEN_TYPE_DEF | (row + 1)) & 0x00FFFFFF;
  if (outer != 0 && depth < kMaxNesting) {
    TypeKey key = typeKey(image, static_cast<int>(outer) - 1, depth + 1);
    key.name += std::string("/") + name;
    return key;
  }
  return {mono_metadata_string_heap(image, cols[MONO_TYPEDEF_NAMESPACE]), name};
}

std::string methodName(MonoMethod* method) {
  return ClassName(mono_method_get_class(method)) + "." + mono_method_get_name(method);
}

// A type of the runtime's core library ("System.IO.MemoryStream"): the
// host's adaptors and convertors name some.
std::optional<ScriptType> classLibraryType(std::string_view fullName) {
  // "System.IO.MemoryStream" splits at its last dot into "System.IO" and "MemoryStream". A name
  // without a dot is not looked up at all.
  const auto dot = fullName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string ns(fullName.substr(0, dot));
  const std::string name(fullName.substr(dot + 1));
  MonoClass* klass = mono_class_from_name(mono_get_corlib(), ns.c_str(), name.c_str());
  if (!klass) return std::nullopt;
  return ScriptType(klass);
}

bool isStatic(MonoMethod* method) { return (mono_method_get_flags(method, nullptr) & kMethodStatic) != 0; }

// The host's type and method handles carry the runtime's pointers as they are, so this is a bare
// cast without lookup or check. It holds only for handles that this host gave out.
MonoClass* classOf(ScriptType type) { return static_cast<MonoClass*>(const_cast<void*>(type.id())); }
MonoMethod* methodOf(ScriptMethod method) { return static_cast<MonoMethod*>(const_cast<void*>(method.id())); }

ScriptError offThread() { return ScriptError{"the script host is used off the thread that started it"}; }

}  // namespace

struct MonoScriptHost::Impl {
  MonoDomain* domain = nullptr;
  // Taken while Start constructs the Impl, which makes the caller of Start the main thread. It has
  // to stay declared above handles, whose initializer reads it.
  std::thread::id mainThread = std::this_thread::get_id();
  fs::path packagedFolder;
  std::shared_ptr<HandleTable> handles = std::make_shared<HandleTable>(mainThread);
  MonoImage* hostImage = nullptr;
  // Base class of the delegates scripts declare. DoInvokeDelegate refuses every object while this
  // is null.
  MonoClass* delegateBase = nullptr;
  std::vector<MonoAssembly*> assemblies;
  // Full type name -> where the runtime finds it; the first loaded wins.
  struct TypeEntry {
    MonoImage* image;
    TypeKey key;
  };
  // The transparent comparator lets FindType search with a string_view without building a string
  // first.
  std::map<std::string, TypeEntry, std::less<>> types;

  // True on the main thread, after freeing what other threads released.
  bool enter() const {
    if (std::this_thread::get_id() != mainThread) return false;
    // Handles may be let go on any thread, but the runtime is used only on this one, so the
    // releases wait until the next operation enters here.
    handles->FreePending();
    return true;
  }

  void addTypes(MonoImage* image) {
    const MonoTableInfo* defs = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
    // Row 0 is the module's pseudo-type.
    for (int row = 1; row < mono_table_info_get_rows(defs); ++row) {
      TypeKey key = typeKey(image, row);
      std::string full = key.full();
      // full was built from key above, before key is moved into the entry; swapping the two would
      // index an empty name. emplace leaves an existing entry alone, which is what makes the first
      // loaded type win.
      types.emplace(std::move(full), TypeEntry{image, std::move(key)});
    }
  }
  MonoClass* classOf(const TypeEntry& entry) const {
    // Null too when the type cannot be completed (a base type missing).
    return mono_class_from_name(entry.image, entry.key.ns.c_str(), entry.key.name.c_str());
  }
};

MonoScriptHost::MonoScriptHost(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// The runtime is never shut down (it cannot start again), so nothing of it
// is released here.
MonoScriptHost::~MonoScriptHost() = default;

ScriptResult<std::shared_ptr<MonoScriptHost>> MonoScriptHost::Start(MonoScriptHostOptions options) {
  if (g_started.exchange(true)) return ScriptError{"the script runtime is running already: it starts once per process"};
  const fs::path classLibrary = fs::path(OSTRELLE_MONO_LIBDIR) / "mono" / "4.5";
  // Without its class library the runtime ends the process while starting.
  if (existing(classLibrary / "mscorlib.dll").empty())
    return ScriptError{"the script runtime's class library is missing (" + classLibrary.string() + ")"};
  places() = ReferencePlaces{options.packagedFolder, classLibrary};

  // Without preemptive suspension, invoking delegates and reading exception
  // texts from native frames trips the runtime's thread-state checks.
  ::setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
  ::unsetenv("MONO_PATH");
  ::unsetenv("MONO_GAC_PREFIX");
  // A crash is the client's to report: no dump files in the working
  // directory, no debugger attached to print stacks (unless asked for).
  ::setenv("MONO_CRASH_NOFILE", "1", 0);
  ::setenv("MONO_DEBUG", "no-gdb-backtrace", 0);
  // Installed before the runtime starts, so it is in place for the names resolved from then on.
  mono_install_assembly_preload_hook(&preloadReference, nullptr);
  mono_config_parse(nullptr);
  MonoDomain* domain = mono_jit_init_version("ostrelle", "v4.0.30319");
  if (!domain) return ScriptError{"the script runtime did not start"};
  // Registered before the host assembly is loaded, so its internal-call methods have their
  // functions by the time any of its code can run.
  for (const InternalCall& call : GeneratedInternalCalls()) mono_add_internal_call(call.name, call.function);

  auto impl = std::make_unique<Impl>();
  impl->domain = domain;
  impl->packagedFolder = options.packagedFolder;
  impl->delegateBase = mono_class_from_name(mono_get_corlib(), "System", "MulticastDelegate");
  // The thunks get the same table, so objects that managed code passes in and objects returned by
  // DoInvoke are counted together by LiveHandles.
  InstallCallHandles(impl->handles);
  std::shared_ptr<MonoScriptHost> host(new MonoScriptHost(std::move(impl)));
  ScriptBindings::Current().SetHost(host);
  ScriptBindings::Current().SetServices(std::move(options.services));

  const fs::path hostFile = options.packagedFolder / kHostAssembly;
  std::ifstream in(hostFile, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reading through the iterators does not set the stream's eof flag. A file that did not open
  // therefore arrives here failed but not at its end, and is reported as unreadable rather than as
  // an empty assembly.
  if (!in && !in.eof()) return ScriptError{hostFile.string() + ": cannot read"};
  auto loaded = host->LoadAssembly(std::as_bytes(std::span(bytes)), kHostAssembly);
  if (!loaded) return ScriptError{hostFile.string() + ": " + loaded.error()};
  // Set only once loading has succeeded. CheckNativeBindings tells the host's own types from those
  // of other assemblies by comparing with this pointer.
  host->m_impl->hostImage = mono_assembly_get_image(static_cast<MonoAssembly*>(const_cast<void*>(loaded.value().id())));
  return host;
}

void MonoScriptHost::SetServices(std::shared_ptr<ScriptServices> services) {
  ScriptBindings::Current().SetServices(std::move(services));
}

ScriptResult<ScriptAssembly> MonoScriptHost::LoadAssembly(std::span<const std::byte> image, std::string_view fileName) {
  if (!m_impl->enter()) return offThread();
  // Folders in the given name are dropped: "cache/Game.dll" becomes "Game.dll" and is then placed
  // under the packaged folder.
  const std::string shortName = fs::path(fileName).filename().string();
  // Comes before the runtime is given the bytes, so a malformed image is turned down with a reason
  // instead of being parsed by it.
  if (auto problem = CilImageProblem(image)) return ScriptError{std::string(kInvalidCilImage) + " (" + *problem + ")"};

  // Named after its packaged place, so the runtime's own search for its
  // references looks beside the packaged copy, wherever the bytes came from.
  const std::string imageName = (m_impl->packagedFolder / shortName).string();
  MonoImageOpenStatus status = MONO_IMAGE_OK;
  // need_copy makes the runtime keep its own copy, so the caller's span has to stay valid only for
  // this call.
  MonoImage* opened = mono_image_open_from_data_with_name(
      const_cast<char*>(reinterpret_cast<const char*>(image.data())), static_cast<std::uint32_t>(image.size()),
      /*need_copy=*/true, &status, /*refonly=*/false, imageName.c_str());
  if (!opened) return ScriptError{mono_image_strerror(status)};
  // Belongs between opening and loading: the reference table is readable now, but the runtime has
  // not begun to resolve anything from it. Nothing else holds the image yet, so this path has to
  // close it.
  if (auto missing = missingReference(opened)) {
    mono_image_close(opened);
    return ScriptError{shortName + ": " + *missing};
  }
  MonoAssembly* assembly = mono_assembly_load_from_full(opened, imageName.c_str(), &status, false);
  // The assembly holds the image now (or it failed).
  mono_image_close(opened);
  if (!assembly) return ScriptError{shortName + ": " + mono_image_strerror(status)};

  auto& known = m_impl->assemblies;
  // Loading the same assembly again can hand back the one already known, which must not be listed
  // or indexed twice.
  if (std::find(known.begin(), known.end(), assembly) == known.end()) {
    known.push_back(assembly);
    m_impl->addTypes(mono_assembly_get_image(assembly));
  }
  return ScriptAssembly(assembly);
}

std::vector<std::string> MonoScriptHost::TypeNames(ScriptAssembly assembly) const {
  std::vector<std::string> names;
  if (!m_impl->enter()) return names;
  MonoImage* image = mono_assembly_get_image(static_cast<MonoAssembly*>(const_cast<void*>(assembly.id())));
  const MonoTableInfo* defs = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
  // Names are built as in addTypes, so each can be passed to FindType. A name that an earlier
  // assembly also defines is listed here as well, but FindType then gives the earlier assembly's
  // type.
  for (int row = 1; row < mono_table_info_get_rows(defs); ++row) names.push_back(typeKey(image, row).full());
  return names;
}

std::optional<ScriptType> MonoScriptHost::FindType(std::string_view fullName) const {
  if (!m_impl->enter()) return std::nullopt;
  auto it = m_impl->types.find(fullName);
  // Loaded assemblies are asked first, so their types hide core library types of the same name. A
  // name that is indexed but whose class cannot be completed gives none; it does not fall through
  // to the core library.
  if (it == m_impl->types.end()) return classLibraryType(fullName);
  MonoClass* klass = m_impl->classOf(it->second);
  if (!klass) return std::nullopt;
  return ScriptType(klass);
}

std::optional<ScriptMethod> MonoScriptHost::FindMethod(ScriptType type, std::string_view name,
                                                       int parameterCount) const {
  if (!m_impl->enter() || parameterCount < -1) return std::nullopt;
  const std::string wanted(name);
  // The runtime's lookup covers one class at a time, so the bases are walked here. The nearest
  // class wins, which finds an override before the method it overrides. A parameterCount of -1
  // matches any number of parameters.
  for (MonoClass* klass = classOf(type); klass; klass = mono_class_get_parent(klass))
    if (MonoMethod* method = mono_class_get_method_from_name(klass, wanted.c_str(), parameterCount))
      return ScriptMethod(method);
  return std::nullopt;
}

bool MonoScriptHost::IsStatic(ScriptMethod method) const { return isStatic(methodOf(method)); }

ScriptSignature MonoScriptHost::Signature(ScriptMethod method) const {
  ScriptSignature signature;
  if (!m_impl->enter()) return signature;
  MonoMethodSignature* sig = mono_method_signature(methodOf(method));
  // The iterator must start as null; the runtime keeps its position in it between calls and
  // returns null after the last parameter.
  void* iter = nullptr;
  while (MonoType* type = mono_signature_get_params(sig, &iter)) signature.parameters.push_back(TypeText(type));
  signature.returns = TypeText(mono_signature_get_return_type(sig));
  return signature;
}

std::optional<ScriptType> MonoScriptHost::TypeOf(const ScriptObject& object) const {
  if (!m_impl->enter()) return std::nullopt;
  MonoObject* target = Target(object);
  if (!target) return std::nullopt;
  return ScriptType(mono_object_get_class(target));
}

std::string MonoScriptHost::TypeName(ScriptType type) const { return ClassName(classOf(type)); }

bool MonoScriptHost::IsAssignable(ScriptType base, ScriptType type) const {
  if (!m_impl->enter()) return false;
  // The order matters: this asks whether a variable of type base could hold a value of type type,
  // interfaces included.
  return mono_class_is_assignable_from(classOf(base), classOf(type)) != 0;
}

ScriptResult<ScriptObject> MonoScriptHost::Allocate(ScriptType type) {
  if (!m_impl->enter()) return offThread();
  MonoClass* klass = classOf(type);
  const std::string name = ClassName(klass);
  if (mono_class_get_flags(klass) & (kTypeInterface | kTypeAbstract)) return ScriptError{name + " is abstract"};
  if (mono_class_is_valuetype(klass)) return ScriptError{name + " is a value type"};
  // Gives a zeroed object whose constructor has not run. Callers that need it initialized go
  // through DoConstruct or invoke a constructor on it afterwards.
  MonoObject* object = mono_object_new(m_impl->domain, klass);
  if (!object) return ScriptError{name + " cannot be made"};
  return Hold(object, m_impl->handles);
}

ScriptValue MonoScriptHost::ValueOf(const ScriptObject& object) {
  if (!m_impl->enter()) return std::monostate{};
  return ReadObject(Target(object), m_impl->handles);
}

ScriptResult<std::vector<ScriptValue>> MonoScriptHost::Elements(const ScriptObject& array) {
  if (!m_impl->enter()) return offThread();
  MonoObject* target = Target(array);
  if (!target) return ScriptError{"no array"};
  MonoClass* klass = mono_object_get_class(target);
  // The rank is 0 for anything that is not an array and 2 for an int[,], so both are refused; the
  // loops below index along a single dimension.
  if (mono_class_get_rank(klass) != 1) return ScriptError{"a " + ClassName(klass) + " is not an array"};
  MonoClass* element = mono_class_get_element_class(klass);
  auto* items = reinterpret_cast<MonoArray*>(target);
  const std::size_t count = mono_array_length(items);
  std::vector<ScriptValue> values;
  values.reserve(count);
  // Elements of a reference type are stored as object pointers and can be read directly, null
  // entries included.
  if (!mono_class_is_valuetype(element)) {
    for (std::size_t i = 0; i < count; ++i) values.push_back(ReadObject(mono_array_get(items, MonoObject*, i), m_impl->handles));
    return values;
  }
  // Value elements lie inline, so each is found by its size and boxed to give ReadObject an
  // object. In an int[] the size is 4, and elements 0, 1 and 2 start at bytes 0, 4 and 8 of the
  // data.
  const int size = mono_array_element_size(klass);
  for (std::size_t i = 0; i < count; ++i) {
    MonoObject* boxed = mono_value_box(m_impl->domain, element, mono_array_addr_with_size(items, size, i));
    values.push_back(ReadObject(boxed, m_impl->handles));
  }
  return values;
}

// Reads the table as it stands; unlike the other operations it does not free pending releases
// first.
std::size_t MonoScriptHost::LiveHandles() const { return m_impl->handles->Live(); }

ScriptResult<ScriptObject> MonoScriptHost::DoConstruct(ScriptType type, ScriptArgs args) {
  if (!m_impl->enter()) return offThread();
  MonoClass* klass = classOf(type);
  const std::string name = ClassName(klass);
  if (mono_class_get_flags(klass) & (kTypeInterface | kTypeAbstract)) return ScriptError{name + " is abstract"};
  const bool value = mono_class_is_valuetype(klass);
  // A value type without arguments is its zero value (it has no
  // constructor without parameters).
  if (value && args.empty()) return Hold(mono_object_new(m_impl->domain, klass), m_impl->handles);
  MonoMethod* constructor = nullptr;
  void* iter = nullptr;
  // Takes the first constructor that accepts the arguments, in the order the runtime lists them,
  // not the closest match. Only the class's own methods are visited, as constructors are not
  // inherited.
  while (MonoMethod* method = mono_class_get_methods(klass, &iter)) {
    if (std::string_view(mono_method_get_name(method)) == ".ctor" && !isStatic(method) &&
        Accepts(mono_method_signature(method), args)) {
      constructor = method;
      break;
    }
  }
  if (!constructor)
    return ScriptError{name + ": no constructor takes these " + std::to_string(args.size()) + " arguments"};
  MonoObject* object = mono_object_new(m_impl->domain, klass);
  if (!object) return ScriptError{name + " cannot be made"};
  // Kept as a local on purpose: strings and boxes that LayOut makes are reachable only through
  // this frame until the invoke returns, and the collector looks for them on the stack.
  CallFrame frame;
  if (auto problem = LayOut(mono_method_signature(constructor), args, m_impl->domain, frame))
    return ScriptError{name + ": " + *problem};
  MonoObject* exception = nullptr;
  // A value type's constructor fills the box's contents.
  mono_runtime_invoke(constructor, value ? mono_object_unbox(object) : object, frame.params.data(), &exception);
  // A managed exception comes back through the out parameter instead of unwinding through C++
  // frames. The half-built object is then dropped without ever getting a handle.
  if (exception) return ScriptError{ExceptionText(exception)};
  return Hold(object, m_impl->handles);
}

ScriptResult<ScriptValue> MonoScriptHost::DoInvoke(ScriptMethod handle, const ScriptObject* self, ScriptArgs args) {
  if (!m_impl->enter()) return offThread();
  MonoMethod* method = methodOf(handle);
  MonoMethodSignature* signature = mono_method_signature(method);
  void* instance = nullptr;
  // For a static method self is ignored and instance stays null, as the runtime expects.
  if (!isStatic(method)) {
    MonoObject* object = self ? Target(*self) : nullptr;
    if (!object) return ScriptError{methodName(method) + ": an instance method needs its object"};
    MonoClass* owner = mono_method_get_class(method);
    MonoClass* actual = mono_object_get_class(object);
    // The runtime does not check this itself on invoke; a method run on an unrelated object would
    // read its fields at the wrong places.
    if (!mono_class_is_assignable_from(owner, actual))
      return ScriptError{methodName(method) + ": a " + ClassName(actual) + " is not a " + ClassName(owner)};
    // A virtual method (an interface's, a base's) runs as the object's own
    // class implements it.
    if (mono_method_get_flags(method, nullptr) & kMethodVirtual)
      if (MonoMethod* own = mono_object_get_virtual_method(object, method)) {
        // From here on the implementing method counts: its signature lays out the arguments and
        // reads the result, and its class decides below whether to unbox.
        method = own;
        signature = mono_method_signature(method);
      }
    // Methods of a value type expect a pointer to the bare value, others the object itself. An
    // interface method called on a boxed struct was replaced above by the struct's own, so it gets
    // the unboxed value; one the struct merely inherits from System.ValueType still gets the box.
    instance = mono_class_is_valuetype(mono_method_get_class(method)) ? mono_object_unbox(object) : object;
  }
  CallFrame frame;
  if (auto problem = LayOut(signature, args, m_impl->domain, frame)) return ScriptError{methodName(method) + ": " + *problem};
  MonoObject* exception = nullptr;
  MonoObject* result = mono_runtime_invoke(method, instance, frame.params.data(), &exception);
  // Must be tested before result is read, since result means nothing after an exception.
  if (exception) return ScriptError{ExceptionText(exception)};
  return ReadResult(signature, result, m_impl->handles);
}

ScriptResult<ScriptValue> MonoScriptHost::DoInvokeDelegate(const ScriptObject& callable, ScriptArgs args) {
  if (!m_impl->enter()) return offThread();
  MonoObject* object = Target(callable);
  if (!object) return ScriptError{"no delegate to invoke"};
  MonoClass* klass = mono_object_get_class(object);
  if (!m_impl->delegateBase || !mono_class_is_subclass_of(klass, m_impl->delegateBase, false))
    return ScriptError{"a " + ClassName(klass) + " is not a delegate"};
  // Each delegate type has its own Invoke with its own parameters, so it is looked up by name with
  // any count. DoInvoke then checks the arguments against it and takes the delegate as the
  // instance.
  MonoMethod* invoke = mono_class_get_method_from_name(klass, "Invoke", -1);
  if (!invoke) return ScriptError{ClassName(klass) + " has no Invoke"};
  return DoInvoke(ScriptMethod(invoke), &callable, args);
}

// Compares both directions: internal calls declared in the host assembly without a native function
// are unresolved, and generated functions that no host type declares are undeclared.
NativeBindingCheck MonoScriptHost::CheckNativeBindings() const {
  NativeBindingCheck check;
  if (!m_impl->enter() || !m_impl->hostImage) return check;
  std::set<std::string> declared;
  for (const auto& [fullName, entry] : m_impl->types) {
    if (entry.image != m_impl->hostImage) continue;
    MonoClass* klass = m_impl->classOf(entry);
    void* iter = nullptr;
    // A type whose class cannot be completed skips the loop, so the native functions meant for it
    // end up among the undeclared ones.
    while (MonoMethod* method = klass ? mono_class_get_methods(klass, &iter) : nullptr) {
      std::uint32_t implFlags = 0;
      mono_method_get_flags(method, &implFlags);
      if (!(implFlags & kMethodImplInternalCall)) continue;
      // Has to match the spelling the generated table registers: full type name, two colons,
      // method name, as in "A.B.Outer/Inner::Run".
      const std::string name = fullName + "::" + mono_method_get_name(method);
      declared.insert(name);
      if (!mono_lookup_internal_call(method)) check.unresolved.push_back(name);
    }
  }
  for (const InternalCall& call : GeneratedInternalCalls())
    if (!declared.contains(call.name)) check.undeclared.push_back(call.name);
  return check;
}

}  // namespace app
