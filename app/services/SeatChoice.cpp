/*
 * Keeps one process-wide flag, which is false until SetComputer changes it.
 */
#include "app/services/SeatChoice.h"

namespace app {
namespace {

bool g_computer = false;

}  // namespace

void SeatChoice::SetComputer(bool computer) { g_computer = computer; }
bool SeatChoice::Computer() { return g_computer; }

}  // namespace app
