#pragma once
// Start-up starts the main-thread dispatcher; it lives with the shell's
// services (app/dispatch/Loom.h).
#include "app/dispatch/Loom.h"
