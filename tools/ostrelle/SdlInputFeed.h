#pragma once
// The input script's events on the window's own queue, as SDL events.

#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"

// One line on standard error for a key SDL does not know or a full queue.
void PushSdlInput(const view::InputEvent& event, view::WindowSize window);

// From now on the window system's own mouse events are dropped (those SDL
// queues name the window; pushed ones name none), so a scripted run is not
// moved by wherever the real pointer happens to be.
void IgnoreWindowMouse();
