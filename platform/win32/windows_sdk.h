// The one way into <windows.h> for the Win32 side: the portable headers come first, because
// several of their constants share names with the SDK's macros (CLR_INVALID, MOUSEEVENTF_*,
// VK_*, WM_*, MB_*, IDOK ...). Parsed before the macros exist, they keep their definitions;
// the macros that follow have the same values.
#pragma once

#include "platform/design.h"
#include "platform/desktop.h"
#include "platform/form_host.h"
#include "platform/win_types.h"

#include <windows.h>

// The form host's MessageBox is its own member, not the SDK's A/W switch.
#undef MessageBox
