#pragma once
// Modal dialogs whose mediator is a script class: ShowModal makes the
// dialog's object from its template, puts it under `parent`, constructs the
// script mediator with the object and the data, and registers it.
//
// Nothing is made before the mediator class is known, and a step that fails
// later takes the object away again: a failed call leaves no dialog and no
// registration behind, only its one line in the log. Main thread.

#include <string_view>

#include "app/scene/ObjectFactory.h"
#include "app/script/host/ScriptValue.h"

namespace HotFix_Common {

class DialogUtils {
 public:
  // `canvas` is a template path for the resource loader
  // ("prefabs/Canvas/AdventrueCardHelpCanvas"), `mediator` a script class's
  // full name; `obj` may be null. True once the mediator is registered.
  static bool ShowModal(app::ObjectHandle parent, std::string_view canvas, std::string_view mediator,
                        const app::ScriptObject* obj, bool worldPositionStays);
};

}  // namespace HotFix_Common
