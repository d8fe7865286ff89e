/*
 * Runs the registration steps one after another and notes each in the record once it has returned;
 * an exception leaves at once, so a caller that gets a record knows every step passed.
 */
#include "app/script/bind/Registrations.h"

#include "app/script/bind/CLRBindings.h"
#include "app/script/bind/CallRedirections.h"
#include "app/script/bind/CrossBindingAdaptors.h"
#include "app/script/bind/DelegateConvertors.h"

namespace app {

RegistrationRecord RegisterScriptHost(const IScriptHost& host) {
  RegistrationRecord record;
  record.adaptors = RegisterCrossBindingAdaptors(host);
  record.convertors = RegisterDelegateConvertors(host);
  SetupCLRRedirection(host);
  record.redirections.push_back("AddComponent");
  SetupCLRRedirection2(host);
  record.redirections.push_back("GetComponent");
  CLRBindings::Initialize(host);
  record.bindings = true;
  return record;
}

}  // namespace app
