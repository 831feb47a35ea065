/*
 * Defines the module's shared state, set before any dynamic initialisation.
 */
#include "engine/main_mod.h"

namespace orv::MainMod {

std::int32_t PrevWndProc = 0;
MainForm* Main = nullptr;
// Unsigned, so overflow wraps to 0; StopWatch tests inequality, not order.
std::uint32_t StopCount = 0;

}  // namespace orv::MainMod
