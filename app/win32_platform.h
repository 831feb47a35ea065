// The Windows edition's platform: the real desktop and form host together, set as the
// program's platform for as long as they live.
#pragma once

#include "platform/platform.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_form_host.h"

namespace orv::win32 {

struct Win32Platform {
  Win32Platform() { SetPlatform(&desktop, &formHost); }
  ~Win32Platform() { SetPlatform(nullptr, nullptr); }
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  Win32Desktop desktop;
  Win32FormHost formHost{desktop};
};

}  // namespace orv::win32
