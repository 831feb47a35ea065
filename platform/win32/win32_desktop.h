// The real desktop: user32, gdi32 and kernel32 called with exactly the values the portable
// code passes.
#pragma once

#include "platform/win32/windows_sdk.h"

#include <cstdint>
#include <set>
#include <utility>

#include "platform/desktop.h"
#include "platform/win32/keyboard_watch.h"

namespace orv::win32 {

class Win32Desktop final : public Desktop {
 public:
  Win32Desktop() = default;
  ~Win32Desktop() override;
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;

  ORV_DESKTOP_OPERATIONS(ORV_SEAM_OVERRIDE)

  // Gives back every device context the program acquired and did not release (at its end).
  void ReleaseDeviceContexts();

 private:
  // Screen capture target: a 32-bpp top-down DIB section kept between calls.
  struct CaptureBuffer {
    HDC memoryDc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    const std::uint32_t* bits = nullptr;
    int width = 0, height = 0;
  };

  bool EnsureCaptureBuffer(int width, int height);
  void ReleaseCaptureBuffer();
  void ReadDpi();

  KeyboardWatch keyboardWatch_;
  std::set<std::pair<HWND, HDC>> liveDcs_;
  CaptureBuffer capture_;
  int dpiX_ = 0, dpiY_ = 0;
  HANDLE instanceClaim_ = nullptr;  // the mutex of ClaimInstance, open until the program ends
};

}  // namespace orv::win32
