#pragma once
// A click of the left mouse button at window pixels (x, y), as the user's
// would come: queued on the Null platform, pushed into SDL's own event queue
// in a window.

#include "view/platform/Platform.h"

namespace ostrelle_play {

void PushClick(view::Platform& platform, bool nullPlatform, float x, float y);

}  // namespace ostrelle_play
