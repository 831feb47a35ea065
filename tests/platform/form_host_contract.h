// What every form host promises the forms runtime about its windows and message boxes, as one
// table of cases that runs on any host through the FormHost seam: natively on the simulated
// desktop (form_host_contract_test.cpp), and in the probes on a real desktop
// (tests/wine/platform_check.cpp under Wine, tests/x11/timer_contract_check.cpp on the FLTK
// host). The host's timers have their own table (timer_contract.h).
//
// - texts: a control's text reads back as it was set, in UTF-8;
// - shown and hidden: a window is visible once shown and not once hidden;
// - window states: a window minimised reads Minimized, and restored reads Normal;
// - boxes: a message box is modal but timers go on ticking while it is open, and
//   CloseMessageBoxes ends it with IDOK when it has no Cancel, IDCANCEL when it has.
// A host whose timers do not tick (the stub) leaves the box cases out.
//
// Each case returns what went wrong, or nothing when it holds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/form_host.h"
#include "platform/design.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/timer.h"

namespace orv::testing {

// The window every case works on: a label and a text box.
inline constexpr std::array<forms::ControlDesign, 2> FormHostContractControls{{
    {.name = "Label1",
     .kind = forms::ControlKind::Label,
     .leftTw = 150,
     .topTw = 150,
     .widthTw = 1500,
     .heightTw = 300,
     .text = "Label"},
    {.name = "Text1",
     .kind = forms::ControlKind::TextBox,
     .leftTw = 150,
     .topTw = 600,
     .widthTw = 1500,
     .heightTw = 285,
     .text = "1",
     .tabIndex = 0},
}};
inline constexpr forms::FormDesign FormHostContractDesign{
    .name = "contract",
    .caption = "Orveler form host contract",
    .leftTw = 1500,
    .topTw = 1500,
    .clientWidthTw = 3000,
    .clientHeightTw = 1500,
    .controls = FormHostContractControls};

struct FormHostContractStage {
  FormHost& host;
  forms::Form& form;  // of FormHostContractDesign, shown
  // Runs the host's loop for about that many ms, so that a window manager can answer.
  std::function<void(std::uint32_t ms)> settle;
};

struct FormHostContractCase {
  const char* name;
  bool needsTicks;  // the case needs timers that tick
  std::function<std::optional<std::string>(FormHostContractStage&)> run;
};

namespace form_contract {

inline constexpr std::uint32_t WindowManagerWaitMs = 3000;
inline constexpr std::uint32_t WaitStepMs = 50;
inline constexpr std::uint32_t BoxTimerIntervalMs = 50;
inline constexpr int TicksBeforeClosing = 3;

// Waits, a step at a time, until the condition holds or the wait is over.
inline bool SettleUntil(FormHostContractStage& stage, const std::function<bool()>& condition) {
  for (std::uint32_t waitedMs = 0; !condition(); waitedMs += WaitStepMs) {
    if (waitedMs >= WindowManagerWaitMs) return false;
    stage.settle(WaitStepMs);
  }
  return true;
}

// Opens a box with `style` and lets a timer close it once it has ticked a few times inside it.
inline std::optional<std::string> BoxClosedByTheProgram(
    FormHostContractStage& stage, std::uint32_t style, int expected) {
  int ticks = 0;
  bool inBox = false;
  int ticksInBox = 0;
  forms::Timer closer(stage.form, "BoxCloser", BoxTimerIntervalMs, [&] {
    ++ticks;
    ticksInBox += inBox ? 1 : 0;
    if (ticksInBox == TicksBeforeClosing) forms::CloseMsgBoxes();
  });
  closer.SetEnabled(true);
  inBox = true;
  const int result =
      forms::MsgBox(&stage.form, "Closed by the program.", style, "Orveler contract box");
  inBox = false;
  closer.SetEnabled(false);
  if (result == expected && ticksInBox >= TicksBeforeClosing) return std::nullopt;
  return "returned " + std::to_string(result) + " (want " + std::to_string(expected) + "), " +
         std::to_string(ticksInBox) + " ticks while it was open";
}

}  // namespace form_contract

inline const std::vector<FormHostContractCase>& FormHostContractCases() {
  using Result = std::optional<std::string>;
  static const std::vector<FormHostContractCase> cases{
      {"a control's text reads back as it was set, in UTF-8", false,
       [](FormHostContractStage& stage) -> Result {
         const Hwnd window = stage.form.hWnd();
         const std::string texts[] = {
             "12", "", "Orveler \xE2\x80\x93 \xC3\xA9t\xC3\xA9 \xE2\x9B\x8F"};
         std::string wrong;
         for (int control = 0; control < 2; ++control) {
           for (const std::string& text : texts) {
             stage.host.SetControlText(window, control, text);
             const std::string read = stage.host.GetControlText(window, control);
             if (read != text)
               wrong += " control " + std::to_string(control) + " set \"" + text + "\", read \"" +
                        read + "\";";
           }
         }
         if (wrong.empty()) return std::nullopt;
         return wrong;
       }},
      {"a window is visible once shown and not once hidden", false,
       [](FormHostContractStage& stage) -> Result {
         const Hwnd window = stage.form.hWnd();
         FormHost& host = stage.host;
         const bool shown = host.IsFormWindowVisible(window);
         host.ShowFormWindow(window, false);
         stage.settle(form_contract::WaitStepMs);
         const bool hidden = !host.IsFormWindowVisible(window);
         host.ShowFormWindow(window, true);
         const bool shownAgain =
             form_contract::SettleUntil(stage, [&] { return host.IsFormWindowVisible(window); });
         if (shown && hidden && shownAgain) return std::nullopt;
         return std::string("visible when shown: ") + (shown ? "yes" : "no") +
                ", hidden when hidden: " + (hidden ? "yes" : "no") +
                ", visible when shown again: " + (shownAgain ? "yes" : "no");
       }},
      {"a window minimised reads Minimized, and restored reads Normal", false,
       [](FormHostContractStage& stage) -> Result {
         const Hwnd window = stage.form.hWnd();
         FormHost& host = stage.host;
         using forms::WindowState;
         const bool normal = host.GetFormWindowState(window) == WindowState::Normal;
         host.SetFormWindowState(window, WindowState::Minimized);
         const bool minimized = form_contract::SettleUntil(
             stage, [&] { return host.GetFormWindowState(window) == WindowState::Minimized; });
         host.SetFormWindowState(window, WindowState::Normal);
         const bool restored = form_contract::SettleUntil(
             stage, [&] { return host.GetFormWindowState(window) == WindowState::Normal; });
         if (normal && minimized && restored) return std::nullopt;
         return std::string("Normal at first: ") + (normal ? "yes" : "no") +
                ", Minimized when minimised: " + (minimized ? "yes" : "no") +
                ", Normal when restored: " + (restored ? "yes" : "no");
       }},
      {"a box without Cancel keeps timers ticking and closed by the program returns IDOK", true,
       [](FormHostContractStage& stage) -> Result {
         return form_contract::BoxClosedByTheProgram(stage, MB_OK, IDOK);
       }},
      {"a box with Cancel closed by the program returns IDCANCEL", true,
       [](FormHostContractStage& stage) -> Result {
         return form_contract::BoxClosedByTheProgram(stage, MB_OKCANCEL, IDCANCEL);
       }},
  };
  return cases;
}

}  // namespace orv::testing
