// What every desktop backend promises the program, as one table of cases that runs on any
// desktop through the Desktop seam alone: natively on the simulated desktop and on the stub
// (desktop_contract_test.cpp), and in the probes on a real desktop (tests/wine/platform_check.cpp
// under Wine, tests/x11/desktop_check.cpp on an X server). A port runs it on its own desktop.
//
// - pixels: a window painted in one colour reads that colour, through GetPixel and through a
//   capture; a point off the screen reads CLR_INVALID, in a capture too; a capture and single
//   reads agree; a smaller capture after a larger one covers just its own rectangle;
// - the cursor: SetCursorPos puts it where GetCursorPos then finds it;
// - clicks: mouse_event presses and releases the button at the cursor, in that order, once each;
// - keys: keybd_event presses a key in the window with the focus and releases it on
//   KEYEVENTF_KEYUP; while it is held GetAsyncKeyState has the high bit, and once it is released
//   and queried, the next query reads 0;
// - the hot key: RegisterHotKey takes CTRL+S, a second registration of it fails, CTRL+S sent
//   reaches the window's form as one hot-key event with the id, and UnregisterHotKey gives it
//   back once; once given back, a press reaches the window no more.
// Timers are the form host's and have their own table (timer_contract.h).
//
// Each case returns what went wrong, or nothing when it holds. A stage that cannot offer what a
// case needs (a painted window, a window that sees input, a window of the program's own) leaves
// the case out, and says so.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/win_types.h"

namespace orv::testing {

// One mouse button or key that reached the window watching input, at a screen point for a
// button.
struct SeenInput {
  enum class Kind { LeftDown, LeftUp, RightDown, RightUp, KeyDown, KeyUp };
  Kind kind;
  ScreenPoint at{};       // for buttons
  std::uint8_t vk = 0;    // for keys
  bool extended = false;  // for keys: the extended-key flag as the window got it
};

// The desktop under test and what the probe around it offers.
struct DesktopContractStage {
  Desktop& desktop;
  PixelRect screen;  // the rectangle the desktop must report as its screen
  // A window of one colour on the screen (another program's or the probe's own), or none.
  std::optional<PixelRect> painted;
  Colorref paintedColor = 0;
  // Lets the window system deliver and dispatch what was sent, for about that many ms.
  std::function<void(std::uint32_t ms)> settle = [](std::uint32_t) {};
  // What the window watching input got since the last call, in order; empty when no window
  // watches. That window has the focus and lies under `painted`.
  std::function<std::vector<SeenInput>()> takeSeenInput;
  // A window of the program's own, or 0 for none, and the ids of the hot-key events its form
  // heard since the last call, in order.
  Hwnd ownWindow = 0;
  std::function<std::vector<int>()> takeHotKeys;
};

struct DesktopContractCase {
  enum class Needs { JustTheDesktop, PaintedWindow, InputWatch, OwnWindow };
  const char* name;
  Needs needs;
  std::function<std::optional<std::string>(DesktopContractStage&)> run;
};

inline bool StageOffers(const DesktopContractStage& stage, DesktopContractCase::Needs needs) {
  using enum DesktopContractCase::Needs;
  switch (needs) {
    case JustTheDesktop: return true;
    case PaintedWindow: return stage.painted.has_value();
    case InputWatch: return stage.painted.has_value() && static_cast<bool>(stage.takeSeenInput);
    case OwnWindow: return stage.ownWindow != 0 && static_cast<bool>(stage.takeHotKeys);
  }
  return false;
}

namespace contract {

inline std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

inline std::string Point(std::int32_t x, std::int32_t y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

inline bool OnScreen(const PixelRect& screen, std::int32_t x, std::int32_t y) {
  return x >= screen.left && y >= screen.top && x < screen.right && y < screen.bottom;
}

// Reads a capture of `rect` against single reads and against CLR_INVALID off the screen, on a
// grid of every `step` pixels (and the rectangle's last row and column).
inline std::optional<std::string> CaptureMatchesReads(
    DesktopContractStage& stage, Hdc dc, const PixelRect& rect, ScreenCapture& capture,
    std::int32_t step) {
  stage.desktop.CaptureScreen(dc, rect, capture);
  if (!(capture.rect == rect) ||
      capture.pixels.size() !=
          static_cast<std::size_t>(rect.Width()) * static_cast<std::size_t>(rect.Height()))
    return "the capture of " + Point(rect.left, rect.top) + "-" + Point(rect.right, rect.bottom) +
           " does not cover exactly that rectangle";
  int differ = 0;
  std::string first;
  auto compare = [&](std::int32_t x, std::int32_t y) {
    const Colorref captured = capture.At(x, y);
    const Colorref expected =
        OnScreen(stage.screen, x, y) ? stage.desktop.GetPixel(dc, x, y) : CLR_INVALID;
    if (captured != expected && differ++ == 0)
      first = Point(x, y) + " captured " + Hex(captured) + ", read " + Hex(expected);
  };
  for (std::int32_t y = rect.top; y < rect.bottom; y += step) {
    for (std::int32_t x = rect.left; x < rect.right; x += step) compare(x, y);
    compare(rect.right - 1, y);
  }
  for (std::int32_t x = rect.left; x < rect.right; x += step) compare(x, rect.bottom - 1);
  if (differ == 0) return std::nullopt;
  return std::to_string(differ) + " points differ, first " + first;
}

inline std::string Describe(const std::vector<SeenInput>& seen) {
  static const char* const kinds[] = {"left down", "left up",  "right down",
                                      "right up",  "key down", "key up"};
  std::string text;
  for (const SeenInput& input : seen) {
    text += std::string(text.empty() ? "" : ", ") + kinds[static_cast<int>(input.kind)];
    if (input.kind == SeenInput::Kind::KeyDown || input.kind == SeenInput::Kind::KeyUp)
      text += " " + std::to_string(input.vk) + (input.extended ? " extended" : "");
    else
      text += " at " + Point(input.at.x, input.at.y);
  }
  return text.empty() ? "nothing" : text;
}

// Sends CTRL+S as the user types it, and lets it arrive.
inline void PressCtrlS(DesktopContractStage& stage) {
  Desktop& d = stage.desktop;
  d.keybd_event(VK_CONTROL, 0, 0, 0);
  d.keybd_event(VK_S, 0, 0, 0);
  d.keybd_event(VK_S, 0, KEYEVENTF_KEYUP, 0);
  d.keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

inline std::string Ids(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
  return "[" + text + "]";
}

inline constexpr std::uint32_t InputSettleMs = 300;
inline constexpr int HotKeyId = 7;
inline constexpr std::int16_t AsyncDownBit = static_cast<std::int16_t>(0x8000);

}  // namespace contract

inline const std::vector<DesktopContractCase>& DesktopContractCases() {
  using enum DesktopContractCase::Needs;
  using Kind = SeenInput::Kind;
  using contract::Hex;
  using contract::Point;
  using Result = std::optional<std::string>;
  static const std::vector<DesktopContractCase> cases{
      {"the screen's rectangle is the one the desktop shows", JustTheDesktop,
       [](DesktopContractStage& stage) -> Result {
         const PixelRect screen = stage.desktop.ScreenRect();
         if (screen == stage.screen) return std::nullopt;
         return "reported " + Point(screen.left, screen.top) + "-" +
                Point(screen.right, screen.bottom);
       }},
      {"points off the screen read CLR_INVALID", JustTheDesktop,
       [](DesktopContractStage& stage) -> Result {
         const Hdc dc = stage.desktop.GetDC(0);
         const PixelRect& s = stage.screen;
         const ScreenPoint off[] = {
             {s.left - 1, s.top},
             {s.left, s.top - 1},
             {s.right, s.top},
             {s.left, s.bottom},
             {s.right + 100, s.bottom + 100}};
         std::string wrong;
         for (const ScreenPoint& p : off) {
           const Colorref read = stage.desktop.GetPixel(dc, p.x, p.y);
           if (read != CLR_INVALID) wrong += " " + Point(p.x, p.y) + " read " + Hex(read);
         }
         stage.desktop.ReleaseDC(0, dc);
         if (wrong.empty()) return std::nullopt;
         return "off the screen:" + wrong;
       }},
      {"a capture over the screen's edges reads CLR_INVALID off it and what GetPixel reads on it",
       JustTheDesktop,
       [](DesktopContractStage& stage) -> Result {
         const Hdc dc = stage.desktop.GetDC(0);
         const PixelRect& s = stage.screen;
         ScreenCapture capture;
         Result wrong = contract::CaptureMatchesReads(
             stage, dc, {s.left - 8, s.top - 6, s.left + 120, s.top + 90}, capture, 3);
         if (!wrong)
           wrong = contract::CaptureMatchesReads(
               stage, dc, {s.right - 24, s.bottom - 28, s.right + 6, s.bottom + 22}, capture, 3);
         if (!wrong)
           wrong = contract::CaptureMatchesReads(
               stage, dc, {s.right + 5, s.top + 10, s.right + 50, s.top + 30}, capture, 5);
         stage.desktop.ReleaseDC(0, dc);
         return wrong;
       }},
      {"the painted window reads its colour through GetPixel, at its corners and inside",
       PaintedWindow,
       [](DesktopContractStage& stage) -> Result {
         const PixelRect& w = *stage.painted;
         const Hdc dc = stage.desktop.GetDC(0);
         const ScreenPoint points[] = {
             {w.left, w.top},
             {w.right - 1, w.top},
             {w.left, w.bottom - 1},
             {w.right - 1, w.bottom - 1},
             {(w.left + w.right) / 2, (w.top + w.bottom) / 2}};
         std::string wrong;
         for (const ScreenPoint& p : points) {
           const Colorref read = stage.desktop.GetPixel(dc, p.x, p.y);
           if (read != stage.paintedColor) wrong += " " + Point(p.x, p.y) + " read " + Hex(read);
         }
         stage.desktop.ReleaseDC(0, dc);
         if (wrong.empty()) return std::nullopt;
         return "painted " + Hex(stage.paintedColor) + ";" + wrong;
       }},
      {"a capture of the painted window holds its colour in every pixel", PaintedWindow,
       [](DesktopContractStage& stage) -> Result {
         const PixelRect& w = *stage.painted;
         const Hdc dc = stage.desktop.GetDC(0);
         ScreenCapture capture;
         stage.desktop.CaptureScreen(dc, w, capture);
         stage.desktop.ReleaseDC(0, dc);
         int differ = 0;
         for (std::int32_t y = w.top; y < w.bottom; ++y)
           for (std::int32_t x = w.left; x < w.right; ++x)
             differ += capture.At(x, y) != stage.paintedColor;
         if (differ == 0) return std::nullopt;
         return std::to_string(differ) + " pixels are not " + Hex(stage.paintedColor);
       }},
      {"a smaller capture after a larger one covers its own rectangle and agrees with GetPixel",
       PaintedWindow,
       [](DesktopContractStage& stage) -> Result {
         const PixelRect& w = *stage.painted;
         const Hdc dc = stage.desktop.GetDC(0);
         ScreenCapture capture;
         // Across the window's top-left corner, so that both colours are in it.
         Result wrong = contract::CaptureMatchesReads(
             stage, dc, {w.left - 30, w.top - 20, w.left + 50, w.top + 40}, capture, 2);
         if (!wrong)
           wrong = contract::CaptureMatchesReads(
               stage, dc, {w.left - 3, w.top + 5, w.left + 9, w.top + 9}, capture, 1);
         stage.desktop.ReleaseDC(0, dc);
         return wrong;
       }},
      {"the cursor is where SetCursorPos put it", JustTheDesktop,
       [](DesktopContractStage& stage) -> Result {
         const PixelRect& s = stage.screen;
         const ScreenPoint targets[] = {
             {s.left + 123, s.top + 234}, {s.right - 1, s.bottom - 1}, {s.left, s.top}};
         std::string wrong;
         for (const ScreenPoint& target : targets) {
           stage.desktop.SetCursorPos(target.x, target.y);
           ScreenPoint read{-1, -1};
           if (stage.desktop.GetCursorPos(&read) != 1 || !(read == target))
             wrong += " set " + Point(target.x, target.y) + ", read " + Point(read.x, read.y);
         }
         if (wrong.empty()) return std::nullopt;
         return wrong;
       }},
      {"no window (0) does not exist, is not minimised, and has no inside on the screen",
       JustTheDesktop,
       [](DesktopContractStage& stage) -> Result {
         const PixelRect before{1, 2, 3, 4};
         PixelRect rect = before;
         const int exists = stage.desktop.IsWindow(0);
         const int iconic = stage.desktop.IsIconic(0);
         const int placed = stage.desktop.GetClientRectOnScreen(0, &rect);
         if (exists == 0 && iconic == 0 && placed == 0 && rect == before) return std::nullopt;
         return "IsWindow " + std::to_string(exists) + ", IsIconic " + std::to_string(iconic) +
                ", GetClientRectOnScreen " + std::to_string(placed) + " with " +
                Point(rect.left, rect.top) + "-" + Point(rect.right, rect.bottom);
       }},
      {"a left and a right click press and release their button once, at the cursor", InputWatch,
       [](DesktopContractStage& stage) -> Result {
         const PixelRect& w = *stage.painted;
         const ScreenPoint first{w.left + 15, w.top + 12}, second{w.left + 31, w.top + 22};
         stage.takeSeenInput();
         stage.desktop.SetCursorPos(first.x, first.y);
         stage.desktop.mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
         stage.desktop.mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
         stage.settle(contract::InputSettleMs);
         stage.desktop.SetCursorPos(second.x, second.y);
         stage.desktop.mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
         stage.desktop.mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
         stage.settle(contract::InputSettleMs);
         const std::vector<SeenInput> seen = stage.takeSeenInput();
         const SeenInput expected[] = {
             {Kind::LeftDown, first},
             {Kind::LeftUp, first},
             {Kind::RightDown, second},
             {Kind::RightUp, second}};
         bool exact = seen.size() == std::size(expected);
         for (std::size_t i = 0; exact && i < seen.size(); ++i)
           exact = seen[i].kind == expected[i].kind && seen[i].at == expected[i].at;
         if (exact) return std::nullopt;
         return "want left down, left up at " + Point(first.x, first.y) +
                ", right down, right up at " + Point(second.x, second.y) + "; got " +
                contract::Describe(seen);
       }},
      {"a key sent reaches the focused window down, then up, without the extended flag", InputWatch,
       [](DesktopContractStage& stage) -> Result {
         stage.takeSeenInput();
         stage.desktop.keybd_event(VK_LEFT, 0, 0, 0);
         stage.settle(contract::InputSettleMs);
         const std::vector<SeenInput> held = stage.takeSeenInput();
         stage.desktop.keybd_event(VK_LEFT, 0, KEYEVENTF_KEYUP, 0);
         stage.settle(contract::InputSettleMs);
         const std::vector<SeenInput> released = stage.takeSeenInput();
         auto only = [](const std::vector<SeenInput>& seen, Kind kind) {
           return seen.size() == 1 && seen[0].kind == kind && seen[0].vk == VK_LEFT &&
                  !seen[0].extended;
         };
         if (only(held, Kind::KeyDown) && only(released, Kind::KeyUp)) return std::nullopt;
         return "after the press: " + contract::Describe(held) +
                "; after the release: " + contract::Describe(released);
       }},
      {"a key held reads the high bit, and once released and queried the next query reads 0",
       JustTheDesktop,
       [](DesktopContractStage& stage) -> Result {
         Desktop& d = stage.desktop;
         d.GetAsyncKeyState(VK_HOME);  // forgets any press before the case
         const std::int16_t before = d.GetAsyncKeyState(VK_HOME);
         d.keybd_event(VK_HOME, 0, 0, 0);
         stage.settle(contract::InputSettleMs);
         const std::int16_t held = d.GetAsyncKeyState(VK_HOME);
         d.keybd_event(VK_HOME, 0, KEYEVENTF_KEYUP, 0);
         stage.settle(contract::InputSettleMs);
         const std::int16_t released = d.GetAsyncKeyState(VK_HOME);
         const std::int16_t after = d.GetAsyncKeyState(VK_HOME);
         if (before == 0 && (held & contract::AsyncDownBit) != 0 &&
             (released & contract::AsyncDownBit) == 0 && after == 0)
           return std::nullopt;
         auto bits = [](std::int16_t value) {
           return Hex(static_cast<std::uint16_t>(value)).substr(6);
         };
         return "before " + bits(before) + ", held " + bits(held) + ", released " + bits(released) +
                ", then " + bits(after);
       }},
      {"CTRL+S registers once, reaches the window's form once per press, and unregisters once",
       OwnWindow,
       [](DesktopContractStage& stage) -> Result {
         Desktop& d = stage.desktop;
         const Hwnd window = stage.ownWindow;
         stage.takeHotKeys();  // forgets whatever came before the case
         const int registered = d.RegisterHotKey(window, contract::HotKeyId, MOD_CONTROL, VK_S);
         const int again = d.RegisterHotKey(window, contract::HotKeyId + 1, MOD_CONTROL, VK_S);
         contract::PressCtrlS(stage);
         stage.settle(contract::InputSettleMs);
         const std::vector<int> first = stage.takeHotKeys();
         contract::PressCtrlS(stage);
         stage.settle(contract::InputSettleMs);
         const std::vector<int> second = stage.takeHotKeys();
         const int unregistered = d.UnregisterHotKey(window, contract::HotKeyId);
         const int unregisteredAgain = d.UnregisterHotKey(window, contract::HotKeyId);
         if (again != 0) d.UnregisterHotKey(window, contract::HotKeyId + 1);
         contract::PressCtrlS(stage);
         stage.settle(contract::InputSettleMs);
         const std::vector<int> afterwards = stage.takeHotKeys();
         const std::vector<int> one{contract::HotKeyId};
         if (registered == 1 && again == 0 && first == one && second == one &&
             unregistered == 1 && unregisteredAgain == 0 && afterwards.empty())
           return std::nullopt;
         return "RegisterHotKey " + std::to_string(registered) + ", again " +
                std::to_string(again) + "; events of the first press " + contract::Ids(first) +
                ", of the second " + contract::Ids(second) + "; UnregisterHotKey " +
                std::to_string(unregistered) + ", again " + std::to_string(unregisteredAgain) +
                "; events of a press after it " + contract::Ids(afterwards);
       }},
  };
  return cases;
}

// Runs every case the stage offers; `report` gets each case's name and what went wrong (nothing
// when it holds), `skipped` the name of each case left out.
inline void RunDesktopContract(
    DesktopContractStage& stage,
    const std::function<void(const char* name, const std::optional<std::string>& wrong)>& report,
    const std::function<void(const char* name)>& skipped) {
  for (const DesktopContractCase& c : DesktopContractCases()) {
    if (!StageOffers(stage, c.needs)) {
      skipped(c.name);
      continue;
    }
    report(c.name, c.run(stage));
  }
}

}  // namespace orv::testing
