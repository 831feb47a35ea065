// Window procedures as SetWindowLongA(GWL_WNDPROC) and CallWindowProcA see them: a 32-bit
// value per procedure (Long is 32 bits and a pointer is not), each window's current
// procedure, and at the end of every chain the forms runtime's own procedure, which the
// window directory provides.
#pragma once

#include <cstdint>
#include <map>

#include "platform/win_types.h"
#include "platform/x11/x11_window_directory.h"

namespace orv::x11 {

class WindowProcedures {
 public:
  // The value of the forms runtime's own procedure, every window's procedure until replaced.
  static constexpr Long RuntimeProcedure = 0x00410000;
  static constexpr Long FirstProcedure = 0x00420000;
  static constexpr Long ProcedureStep = 0x10;
  static_assert(FirstProcedure > RuntimeProcedure);

  explicit WindowProcedures(X11WindowDirectory& directory) : directory_(directory) {}

  // The same procedure always gets the same value.
  Long AddressOf(WndProc procedure);
  // GWL_WNDPROC: installs value as the window's procedure and returns the one it replaces;
  // 0 for any other index, or no window.
  Long SetWindowLongA(Hwnd window, int index, Long value);
  // 0 for a value that names no procedure.
  Long CallWindowProcA(
      Long procedure, Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam);
  // Through the window's current procedure.
  Long Send(Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam);

 private:
  Long CurrentProcedure(Hwnd window) const;

  X11WindowDirectory& directory_;
  std::map<Long, WndProc> procedures_;
  std::map<WndProc, Long> values_;
  std::map<Hwnd, Long> replaced_;  // windows whose procedure is not the runtime's own
};

}  // namespace orv::x11
