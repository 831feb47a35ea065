/*
 * Holds the single definitions of the state the engine's handlers share.
 */
#include "engine/main_mod.h"

namespace orv::MainMod {

RunState State;
MainForm* Main = nullptr;
std::uint32_t StopCount = 0;

}  // namespace orv::MainMod
