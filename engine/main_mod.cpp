#include "engine/main_mod.h"

namespace orv::MainMod {

RunState State;
MainForm* Main = nullptr;

}  // namespace orv::MainMod
