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
//   CloseMessageBoxes ends it with IDOK when it has no Cancel, IDCANCEL when it has;
// - hot keys: each press of a hot key registered for a window reaches its form once, as the
//   form's hot-key event with the id, inside a yield and inside an open box's loop alike, and
//   never once the window is gone.
// A host whose timers do not tick (the stub) leaves the box cases out; one whose desktop takes
// no hot key (the stub's) the hot-key cases.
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
#include "platform/windows_api.h"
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

// The window of the cases: its form notes the id of every hot-key event it hears.
class FormHostContractForm : public forms::Form {
 public:
  FormHostContractForm() : Form(FormHostContractDesign) {}
  const std::vector<int>& HotKeys() const { return hotKeys_; }
  std::vector<int> TakeHotKeys() {
    std::vector<int> taken;
    taken.swap(hotKeys_);
    return taken;
  }

 protected:
  void HotKey(int id) override { hotKeys_.push_back(id); }

 private:
  std::vector<int> hotKeys_;
};

struct FormHostContractStage {
  FormHost& host;
  FormHostContractForm& form;  // shown
  // Runs the host's loop for about that many ms, so that a window manager can answer.
  std::function<void(std::uint32_t ms)> settle;
};

struct FormHostContractCase {
  const char* name;
  bool needsTicks;    // the case needs timers that tick
  bool needsHotKeys;  // the case needs a desktop that takes hot keys and sends keys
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

// The contract's own combination: not CTRL+S, which a probe around the contract may hold.
inline constexpr std::uint32_t HotKeyModifiers = MOD_CONTROL | MOD_SHIFT;
inline constexpr std::uint8_t HotKeyVk = VK_END;
inline constexpr int HotKeyId = 5;

// The combination pressed and released once, as the user types it, through the desktop.
inline void PressHotKey() {
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event(VK_SHIFT, 0, 0, 0);
  keybd_event(HotKeyVk, 0, 0, 0);
  keybd_event(HotKeyVk, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

inline std::string Ids(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
  return "[" + text + "]";
}

}  // namespace form_contract

inline const std::vector<FormHostContractCase>& FormHostContractCases() {
  using Result = std::optional<std::string>;
  static const std::vector<FormHostContractCase> cases{
      {"a control's text reads back as it was set, in UTF-8", false, false,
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
      {"a window is visible once shown and not once hidden", false, false,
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
      {"a window minimised reads Minimized, and restored reads Normal", false, false,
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
       false,
       [](FormHostContractStage& stage) -> Result {
         return form_contract::BoxClosedByTheProgram(stage, MB_OK, IDOK);
       }},
      {"a box with Cancel closed by the program returns IDCANCEL", true, false,
       [](FormHostContractStage& stage) -> Result {
         return form_contract::BoxClosedByTheProgram(stage, MB_OKCANCEL, IDCANCEL);
       }},
      {"each press of a hot key reaches the form once, inside the yield that dispatches it",
       false, true,
       [](FormHostContractStage& stage) -> Result {
         using namespace form_contract;
         const Hwnd window = stage.form.hWnd();
         stage.form.TakeHotKeys();
         if (RegisterHotKey(window, HotKeyId, HotKeyModifiers, HotKeyVk) == 0)
           return std::string("RegisterHotKey returned 0");
         std::vector<int> inYields[2];
         for (std::vector<int>& seen : inYields) {
           PressHotKey();
           // Only yields from here on: the event comes inside one of them.
           for (std::uint32_t waitedMs = 0;
                stage.form.HotKeys().empty() && waitedMs < WindowManagerWaitMs;
                waitedMs += WaitStepMs) {
             forms::DoEvents();
             Sleep(WaitStepMs);
           }
           forms::DoEvents();
           seen = stage.form.TakeHotKeys();
         }
         stage.settle(WaitStepMs);
         const std::vector<int> later = stage.form.TakeHotKeys();
         UnregisterHotKey(window, HotKeyId);
         const std::vector<int> one{HotKeyId};
         if (inYields[0] == one && inYields[1] == one && later.empty()) return std::nullopt;
         return "first press " + Ids(inYields[0]) + ", second " + Ids(inYields[1]) +
                ", afterwards " + Ids(later);
       }},
      {"a hot key pressed while a box is open reaches the form inside the box's loop", true, true,
       [](FormHostContractStage& stage) -> Result {
         using namespace form_contract;
         const Hwnd window = stage.form.hWnd();
         stage.form.TakeHotKeys();
         if (RegisterHotKey(window, HotKeyId, HotKeyModifiers, HotKeyVk) == 0)
           return std::string("RegisterHotKey returned 0");
         bool inBox = false, pressed = false;
         std::vector<int> inTheBox;
         int ticks = 0;
         forms::Timer presser(stage.form, "HotKeyPresser", BoxTimerIntervalMs, [&] {
           if (!inBox) return;
           if (!pressed) {
             pressed = true;
             PressHotKey();
             return;
           }
           const std::vector<int> now = stage.form.TakeHotKeys();
           inTheBox.insert(inTheBox.end(), now.begin(), now.end());
           // Closed once the event came, or when it never comes.
           if (!inTheBox.empty() || ++ticks * BoxTimerIntervalMs >= WindowManagerWaitMs)
             forms::CloseMsgBoxes();
         });
         presser.SetEnabled(true);
         inBox = true;
         forms::MsgBox(&stage.form, "A hot key comes in here.", MB_OK, "Orveler contract box");
         inBox = false;
         presser.SetEnabled(false);
         stage.settle(WaitStepMs);
         const std::vector<int> after = stage.form.TakeHotKeys();
         UnregisterHotKey(window, HotKeyId);
         if (inTheBox == std::vector<int>{HotKeyId} && after.empty()) return std::nullopt;
         return "in the box " + Ids(inTheBox) + ", after it " + Ids(after);
       }},
      {"a hot key of a window that is gone reaches no form", false, true,
       [](FormHostContractStage& stage) -> Result {
         using namespace form_contract;
         stage.form.TakeHotKeys();
         std::vector<int> heardByTheGone;
         Hwnd goneWindow = 0;
         int registered = 0;
         {
           FormHostContractForm gone;
           gone.Show();
           goneWindow = gone.hWnd();
           registered = RegisterHotKey(goneWindow, HotKeyId, HotKeyModifiers, HotKeyVk);
           gone.Unload();  // the window is destroyed; the registration is left as it is
           PressHotKey();
           stage.settle(WaitStepMs * 4);
           heardByTheGone = gone.TakeHotKeys();
         }
         PressHotKey();
         stage.settle(WaitStepMs * 4);
         UnregisterHotKey(goneWindow, HotKeyId);
         const std::vector<int> heardByTheOther = stage.form.TakeHotKeys();
         if (registered != 0 && heardByTheGone.empty() && heardByTheOther.empty())
           return std::nullopt;
         return "RegisterHotKey " + std::to_string(registered) + "; the gone window's form heard " +
                Ids(heardByTheGone) + ", the other window's " + Ids(heardByTheOther);
       }},
  };
  return cases;
}

}  // namespace orv::testing
