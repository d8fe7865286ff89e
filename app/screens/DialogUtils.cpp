/*
 * Runs the steps of a modal dialog so that lookups come before anything is made: ports, script
 * domain and class first, then the canvas is instantiated, parented, wrapped for the scripts,
 * handed to the mediator's constructor and registered. Each false return passes through one
 * logging helper, and those after the instantiation destroy the instance first.
 */
#include "app/screens/DialogUtils.h"

#include <functional>
#include <string>

#include "app/loader/SimpleLoader.h"
#include "app/screens/ScreenPorts.h"
#include "battle/ports/LogTools.h"

namespace HotFix_Common {
namespace {

bool fail(std::string_view mediator, const std::string& why) {
  LogTools::LogError("DialogUtils.ShowModal(" + std::string(mediator) + "): " + why);
  return false;
}

}  // namespace

bool DialogUtils::ShowModal(app::ObjectHandle parent, std::string_view canvas, std::string_view mediator,
                            const app::ScriptObject* obj, bool worldPositionStays) {
  // One copy of the ports serves the checks and the later steps, so an Install during the call
  // cannot swap them midway.
  const app::ScreenPorts ports = app::ScreenPorts::Current();
  const auto domain = ports.scripts ? ports.scripts->Domain() : nullptr;
  if (!domain) return fail(mediator, "no script domain");
  if (!ports.mediators) return fail(mediator, "no mediator registry");
  const auto type = domain->FindType(mediator);
  if (!type) return fail(mediator, "no such class in the script assembly");

  const app::ObjectHandle instance = app::SimpleLoader::InstantiateGameObject(canvas);
  if (!instance) return fail(mediator, "the template " + std::string(canvas) + " did not load");
  auto discard = [&](const std::string& why) {
    if (const auto objects = app::Objects()) objects->Destroy(instance);
    return fail(mediator, why);
  };

  // A missing scene port is logged but does not fail the call.
  if (ports.scene)
    ports.scene->SetParent(instance, parent, worldPositionStays);
  else
    LogTools::LogError("DialogUtils.ShowModal: no scene layer; the dialog stays at the scene root");

  auto wrapped = ports.scripts->WrapObject(*domain, instance);
  if (!wrapped) return discard(wrapped.error());
  // A null pointer and an empty script object both become a null argument, so the constructor is
  // given two arguments in every case.
  app::ScriptArg data = obj && *obj ? app::ScriptArg(std::cref(*obj)) : app::ScriptArg(nullptr);
  auto made = domain->Construct(*type, {std::cref(wrapped.value()), data});
  if (!made) return discard(made.error());
  if (auto registered = ports.mediators->RegisterMediator(made.value()); !registered)
    return discard(registered.error());
  return true;
}

}  // namespace HotFix_Common
