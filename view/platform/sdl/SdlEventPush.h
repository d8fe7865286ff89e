#pragma once
// Scripted input into SDL's own queue, as the window system delivers it, so
// a program driving its own window goes through the same input path as a
// user: the mouse as the left button, fingers (pointer ids above 0) as
// touches of one device at positions 0..1 of the window, the wheel, keys by
// their SDL names.

#include <string>

#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"

namespace view {

// False, with the reason in `error` when given, for a key SDL does not
// know, a kind that is no window input (resize, quit) or a full queue.
bool PushSdlEvent(const InputEvent& event, WindowSize window, std::string* error = nullptr);

// A click of the left button at window pixels (x, y): its press, then its
// release.
bool PushSdlClick(float x, float y, std::string* error = nullptr);

// From now on the window system's own mouse events are dropped (those SDL
// queues name the window; pushed ones name none), so a scripted run is not
// moved by wherever the real pointer happens to be, nor by other windows
// opening over it. What is queued already is filtered too; the filter
// replaces any other one (SDL_GetEventFilter first to put it back).
void IgnoreWindowMouse();

}  // namespace view
