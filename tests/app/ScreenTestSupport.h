/*
 * Lets screen code run without a real scene layer or script runtime. Constructing a ScreenFixture
 * writes small scene and template files to a temporary folder, points the loader there and
 * installs the fakes, which keep their records in public members for tests to read back. Script
 * objects are numbered handles with a text description, so a registered mediator can be compared
 * as one string. FakeScreens gets those descriptions from its host, which a test may replace or
 * clear. The loader, object layer and ports are process-wide, so the destructor removes them in
 * reverse order.
 */
#pragma once
// Shared by the screen services' tests: a script runtime that records what
// is made and called, and the scene edits, mediator registry and script
// port of the screens, installed for the life of a fixture.

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AppTestSupport.h"
#include "app/loader/SimpleLoader.h"
#include "app/routine/RoutineManager.h"
#include "app/screens/ScreenPorts.h"

namespace apptest {

// Types by full name with their methods; objects are numbered handles, each
// with a description (its type and constructor arguments).
class FakeScriptHost final : public app::IScriptHost {
 public:
  struct Method {
    std::string name;
    int parameterCount = 0;
    std::string fails;  // non-empty: every call fails with this
    int calls = 0;
    // One entry per call: the handle of the object it was made on, or 0 when there was none.
    std::vector<std::uint32_t> selves;
  };
  struct Type {
    std::string name;
    std::string constructorFails;
    std::deque<Method> methods;
  };

  // The returned reference stays good as more types are added, because a deque's push_back leaves
  // its elements where they are. The same addresses serve as the ids that FindType gives out.
  Type& AddType(std::string name) {
    types.push_back(Type{std::move(name), {}, {}});
    return types.back();
  }
  static Method& AddMethod(Type& type, std::string name, int parameterCount = 0) {
    type.methods.push_back(Method{std::move(name), parameterCount, {}, 0, {}});
    return type.methods.back();
  }

  // A new object of the runtime, as if the runtime had made it.
  app::ScriptObject MakeObject(std::string description) {
    // Numbering starts at 1 and goes only up, which leaves 0 free to mean no object in
    // Method::selves.
    const std::uint32_t handle = ++m_next;
    objects[handle] = std::move(description);
    m_handles->live.insert(handle);
    return app::ScriptObject(m_handles, handle);
  }
  // Descriptions are never erased, so a released object can still be described. The lookup is by
  // number alone and every host counts from 1, so an object of another host may find a different
  // object's text here.
  std::string Describe(const app::ScriptObject& object) const {
    const auto found = objects.find(object.handle());
    return found == objects.end() ? "?" : found->second;
  }
  std::size_t LiveObjects() const { return m_handles->live.size(); }

  app::ScriptResult<app::ScriptAssembly> LoadAssembly(std::span<const std::byte>, std::string_view) override {
    return app::ScriptError{"not in this fake"};
  }
  std::vector<std::string> TypeNames(app::ScriptAssembly) const override { return {}; }
  std::optional<app::ScriptType> FindType(std::string_view fullName) const override {
    for (const Type& t : types)
      if (t.name == fullName) return app::ScriptType(&t);
    return std::nullopt;
  }
  std::optional<app::ScriptMethod> FindMethod(app::ScriptType type, std::string_view name,
                                              int parameterCount) const override {
    // The type's id must come from this host's FindType. Name and count must both match: a method
    // added with the default count of 0 is not found when asked for with 1.
    for (const Method& m : static_cast<const Type*>(type.id())->methods)
      if (m.name == name && m.parameterCount == parameterCount) return app::ScriptMethod(&m);
    return std::nullopt;
  }
  bool IsStatic(app::ScriptMethod) const override { return false; }

  std::vector<std::string> constructed;  // "Type(arg, arg)"

 protected:
  app::ScriptResult<app::ScriptObject> DoConstruct(app::ScriptType type, app::ScriptArgs args) override {
    const Type& t = *static_cast<const Type*>(type.id());
    // Fails before anything is recorded, so a refused construction adds neither a line to
    // constructed nor a live handle.
    if (!t.constructorFails.empty()) return app::ScriptError{t.constructorFails};
    std::string description = t.name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) description += (i ? ", " : "") + describe(args[i]);
    description += ")";
    constructed.push_back(description);
    return MakeObject(description);
  }
  app::ScriptResult<app::ScriptValue> DoInvoke(app::ScriptMethod method, const app::ScriptObject* self,
                                               app::ScriptArgs) override {
    // The id carries a const pointer, but the methods live in a non-const deque, so the count and
    // the selves may be written through it. A call set to fail is counted too.
    auto& m = const_cast<Method&>(*static_cast<const Method*>(method.id()));
    ++m.calls;
    m.selves.push_back(self ? self->handle() : 0);
    if (!m.fails.empty()) return app::ScriptError{m.fails};
    return app::ScriptValue{};
  }
  app::ScriptResult<app::ScriptValue> DoInvokeDelegate(const app::ScriptObject&, app::ScriptArgs) override {
    return app::ScriptError{"not in this fake"};
  }

 private:
  struct Handles final : app::ScriptHandles {
    // Releasing a number that is already gone changes nothing, as erase ignores a missing key.
    void Release(std::uint32_t handle) noexcept override { live.erase(handle); }
    std::set<std::uint32_t> live;
  };

  // Text is quoted and the rest is not, so the string "null" differs from a null argument and "5"
  // from the number 5. Kinds not listed here come out as value.
  std::string describe(const app::ScriptArg& arg) const {
    if (std::holds_alternative<std::nullptr_t>(arg)) return "null";
    if (const auto* object = std::get_if<std::reference_wrapper<const app::ScriptObject>>(&arg))
      return Describe(object->get());
    if (const auto* text = std::get_if<std::string>(&arg)) return "\"" + *text + "\"";
    if (const auto* number = std::get_if<std::int64_t>(&arg)) return std::to_string(*number);
    return "value";
  }

  std::deque<Type> types;
  std::map<std::uint32_t, std::string> objects;
  std::shared_ptr<Handles> m_handles = std::make_shared<Handles>();
  std::uint32_t m_next = 0;
  friend class FakeScreens;
};

// The scene edits, the mediator registry and the script port in one
// recorder. Objects are named by their slot index in what it records.
class FakeScreens final : public app::ScreenScene, public app::MediatorRegistry, public app::ScriptScreens {
 public:
  // scene edits
  void SetName(app::ObjectHandle object, std::string_view name) override { names[key(object)] = name; }
  bool SetParent(app::ObjectHandle object, app::ObjectHandle parent, bool worldPositionStays) override {
    parents[key(object)] = {parent, worldPositionStays};
    return true;
  }
  void SetActive(app::ObjectHandle object, bool active) override { activeness[key(object)] = active; }
  void KeepAcrossLoads(app::ObjectHandle object) override { kept.insert(key(object)); }
  view::WindowSize Screen() const override { return screen; }
  void SetCanvasMatchWidthOrHeight(app::ObjectHandle canvas, float weight) override { weights[key(canvas)] = weight; }
  void SetCanvasCamera(app::ObjectHandle canvas, app::ObjectHandle camera) override { cameras[key(canvas)] = camera; }

  // mediators
  bool HasMediator(std::string_view name) const override {
    // Only the mediator names and the count are locked, so these may be used from several threads;
    // the other records must stay on one.
    std::lock_guard guard(m_lock);
    ++m_asked;
    return mediatorNames.count(std::string(name)) > 0;
  }
  // Records the mediator's description but adds nothing to mediatorNames, so HasMediator stays
  // false until a test calls AddMediatorName.
  app::ScriptResult<std::monostate> RegisterMediator(const app::ScriptObject& mediator) override {
    if (!registerFails.empty()) return app::ScriptError{registerFails};
    registered.push_back(host ? host->Describe(mediator) : "?");
    return std::monostate{};
  }
  void AddMediatorName(std::string name) {
    std::lock_guard guard(m_lock);
    mediatorNames.insert(std::move(name));
  }
  void RemoveMediatorName(const std::string& name) {
    std::lock_guard guard(m_lock);
    mediatorNames.erase(name);
  }
  int Asked() const {
    std::lock_guard guard(m_lock);
    return m_asked;
  }

  // scripts
  std::shared_ptr<app::IScriptHost> Domain() const override { return host; }
  // Makes the object in the member host, not in the one passed, so host must be set. Slot 4 gives
  // SceneObject#4, whatever its generation.
  app::ScriptResult<app::ScriptObject> WrapObject(app::IScriptHost&, app::ObjectHandle object) override {
    return host->MakeObject("SceneObject#" + std::to_string(object.index));
  }

  // Generation in the upper half, index in the lower, so an object that reuses a slot gets a key
  // of its own. Generation 2, index 5 gives 2 * 4294967296 + 5 = 8589934597. Widening before the
  // shift keeps the generation's bits.
  static std::uint64_t key(app::ObjectHandle h) { return (std::uint64_t{h.generation} << 32) | h.index; }

  std::shared_ptr<FakeScriptHost> host;  // none: no script domain
  view::WindowSize screen{1280, 720};
  std::map<std::uint64_t, std::string> names;
  std::map<std::uint64_t, std::pair<app::ObjectHandle, bool>> parents;
  std::map<std::uint64_t, bool> activeness;
  std::set<std::uint64_t> kept;
  std::map<std::uint64_t, float> weights;
  std::map<std::uint64_t, app::ObjectHandle> cameras;
  std::vector<std::string> registered;
  std::string registerFails;

 private:
  mutable std::mutex m_lock;
  std::set<std::string> mediatorNames;
  mutable int m_asked = 0;
};

// Installs a fake scene layer, screen ports and a resource root for the
// life of the fixture; scene loads and template copies arrive at NextFrame.
class ScreenFixture {
 public:
  ScreenFixture();
  ~ScreenFixture();
  ScreenFixture(const ScreenFixture&) = delete;
  ScreenFixture& operator=(const ScreenFixture&) = delete;

  static void NextFrame();
  // The names of the scenes loaded so far, in order.
  std::vector<std::string> Scenes() const;

  LogLines log;
  battletest::TempDir root;
  std::shared_ptr<FakeObjects> objects = std::make_shared<FakeObjects>();
  std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
};

inline ScreenFixture::ScreenFixture() {
  // Scene files carry the scene's name in lower case: AlertScene is read from this one.
  root.Write("scenes/alertscene.json", "SCENE alert");
  root.Write("scenes/getitemscene.json", "SCENE get item");
  root.Write("scenes/battlenetworkerrorscene.json", "SCENE network error");
  root.Write("ui/start/ServerLinkCanvas.json", "TEMPLATE ServerLinkCanvas");
  root.Write("ui/mainscenes/MainCanvas.json", "TEMPLATE MainCanvas");
  // The canvas path given to ShowModal is looked up in lower case under res/.
  root.Write("res/prefabs/canvas/adventruecardhelpcanvas.json", "TEMPLATE AdventrueCardHelpCanvas");
  app::SimpleLoader::Configure(app::LoaderSetup{root.path(), {}, {}});
  app::InstallObjects(objects);
  screens->host = std::make_shared<FakeScriptHost>();
  app::ScreenPorts::Install({screens, screens, screens});
}

inline ScreenFixture::~ScreenFixture() {
  // Goes first, so a load still waiting for its frame cannot resume later, with the ports gone or
  // in the next test's fixture.
  app::RoutineManager::StopRoutineAll();
  app::ScreenPorts::Install({});
  app::InstallObjects(nullptr);
  app::SimpleLoader::Configure({});
}

inline void ScreenFixture::NextFrame() { app::RoutineManager::Step(1.0 / 60); }

inline std::vector<std::string> ScreenFixture::Scenes() const {
  std::vector<std::string> names;
  for (const auto& scene : objects->scenes) names.push_back(scene.name);
  return names;
}

}  // namespace apptest
