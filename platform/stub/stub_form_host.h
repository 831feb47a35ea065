// A form host with nothing behind it: windows and their controls are kept as data and never
// drawn, timers never tick (there is no loop to tick them), and a message box is answered at
// once as if it had been closed: IDCANCEL when it has Cancel, IDOK otherwise. With the stub
// desktop it is the starting point of a port: make each operation do what its line in
// platform/form_host.h promises, and run tests/platform/form_host_contract.h and
// tests/platform/timer_contract.h on the new host until every case holds.
//
// Implemented: windows and their controls as data, timers given ids, boxes answered at once.
// Not implemented (and why): ticks, clicks, close boxes and hot keys never come, since there is
//   no loop and no user; nothing is drawn.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form_host.h"

namespace orv::stub {

class StubFormHost final : public FormHost {
 public:
  // Windows: kept with their state, their outer rectangle and their controls' texts.
  Hwnd CreateFormWindow(const forms::FormDesign& design, WindowEvents* events) override;
  void DestroyFormWindow(Hwnd window) override;
  void ShowFormWindow(Hwnd window, bool visible) override;
  bool IsFormWindowVisible(Hwnd window) override;
  void SetFormWindowState(Hwnd window, forms::WindowState state) override;
  forms::WindowState GetFormWindowState(Hwnd window) override;
  PixelRect GetWindowRectPx(Hwnd window) override;
  void MoveWindowPx(Hwnd window, const PixelRect& outer) override;
  void FocusWindow(Hwnd window) override;
  void FocusControl(Hwnd window, int controlId) override;
  std::string GetControlText(Hwnd window, int controlId) override;
  void SetControlText(Hwnd window, int controlId, std::string_view utf8) override;
  void SetControlVisible(Hwnd window, int controlId, bool visible) override;

  // Timers: given an id, never ticking.
  TimerId StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) override;
  void StopTimer(TimerId timer) override;

  // Boxes: answered at once, as a box closed by the program is.
  int MessageBox(
      Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8,
      std::uint32_t style) override;
  void CloseMessageBoxes() override;

  // The loop: nothing is ever pending; the program ends when it asks to.
  int DoEvents() override;
  int RunMessageLoop() override;
  [[noreturn]] void EndProgram() override;

 private:
  struct StubWindow {
    bool visible = false;
    forms::WindowState state = forms::WindowState::Normal;
    PixelRect outer{};
    std::vector<std::string> texts;  // by control id
  };
  StubWindow* Find(Hwnd window);

  std::map<Hwnd, StubWindow> windows_;
  Hwnd nextWindow_ = 1;
  TimerId nextTimer_ = 1;
};

}  // namespace orv::stub
