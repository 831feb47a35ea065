// The Windows calls of the engine under their own names: one free function for each operation
// of the desktop, made from the list of desktop_calls.h, so that its argument and result shapes
// are the seam's and cannot drift from them. Each forwards to the current desktop (real Win32,
// X11 or simulated); desktop.h says what each one promises.
#pragma once

#include "platform/desktop_calls.h"

namespace orv {

#define ORV_WINDOWS_CALL(result, name, params, args) result name params;
ORV_DESKTOP_OPERATIONS(ORV_WINDOWS_CALL)
#undef ORV_WINDOWS_CALL

}  // namespace orv
