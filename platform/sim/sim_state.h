// The simulated desktop's inner state, shared by the files that implement SimDesktop, one
// concern each: clock and loop, input and hot keys, windows, screen, message
// boxes, log. Not part of the public interface.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace orv::sim {

// Handle values the simulated desktop hands out; distinct ranges make a mixed-up handle obvious.
constexpr Hwnd FirstWindowHandle = 0x10010;
constexpr Hwnd WindowHandleStep = 0x10;
constexpr Hwnd DesktopWindowHandle = 0x50000;  // the shell's, under every other window
constexpr Hwnd FirstOtherWindowHandle = 0x50010;
constexpr Hdc FirstDeviceContext = 0x2001;
constexpr std::uint64_t UsPerMs = 1000;
// Threads of windows: every program in the simulation has one thread, its process id + 1.
constexpr std::uint32_t ThreadOfProcess = 1;

struct SimWindow {
  const forms::FormDesign* design = nullptr;
  WindowEvents* events = nullptr;
  bool visible = false;
  forms::WindowState state = forms::WindowState::Normal;
  bool topmost = false;
  PixelRect outer;
  std::optional<int> focusedControl;
  std::vector<std::string> texts;
  std::vector<bool> controlVisible;
};

// A window of another program: a top-level window, or a child inside one (parent set). It covers
// its rectangle of the screen; the framebuffer shows whatever the scene paints there.
struct OtherWindow {
  std::uint32_t processId = 0;
  PixelRect rect;
  Hwnd parent = 0;
  bool topmost = false;    // top-level windows only
  bool minimised = false;  // top-level windows only: then it covers nothing
};

struct SimTimer {
  Hwnd owner = 0;
  std::uint64_t intervalUs = 0;
  TimerEvents* events = nullptr;
  std::uint64_t dueUs = 0;
};

struct PostedMessage {
  Hwnd window;
  std::uint32_t msg;
  WParam wParam;
  LParam lParam;
};

struct HotKey {
  Hwnd window;
  int id;
  std::uint32_t modifiers;
  std::uint32_t vk;
};

struct OpenBox {
  std::size_t record;  // index into boxes
  std::uint64_t answerUs;
  int result;
  bool closedByProgram = false;  // off the screen; its loop ends when control is back in it
};

struct DeviceContext {
  Hwnd window;
  ScreenPoint origin;  // screen position of the context's (0, 0)
};

struct SimDesktop::State {
  State(std::int32_t width, std::int32_t height) : screen(width, height) {}

  // clock and scripted user
  std::uint64_t nowUs = 0;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::function<void(SimDesktop&)>>
      script;  // (due, order)
  std::uint64_t scriptOrder = 0;
  std::vector<ScriptedActionRecord> scriptRecords;
  std::map<std::uint64_t, std::size_t> scriptRecordOf;  // order -> index in scriptRecords

  // loop
  int loopDepth = 0;
  bool ended = false;
  std::deque<PostedMessage> posted;

  // screen
  Framebuffer screen;
  Scene* scene = nullptr;
  float twipsPerPixelX = 15.0f;
  float twipsPerPixelY = 15.0f;
  std::map<Hdc, DeviceContext> deviceContexts;
  Hdc nextDeviceContext = FirstDeviceContext;
  std::vector<PixelRect> monitors;  // empty: one monitor, the whole screen
  bool screenReadable = true;       // false: every read gives CLR_INVALID, as when locked

  // input
  ScreenPoint cursor{512, 384};
  bool cursorReadable = true;  // false: GetCursorPos fails, as on a locked workstation
  std::array<bool, 256> keyDown{};
  std::array<bool, 256> pressedSinceQuery{};
  std::vector<HotKey> hotKeys;
  std::vector<HotKey> hotKeyWatches;
  bool hotKeyWatchesWork = true;
  // (modifiers, vk) -> how many presses the other program has had
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> foreignHotKeys;

  // the program itself: the names it has claimed, and those another running program holds
  std::set<std::string, std::less<>> instanceClaims;
  std::set<std::string, std::less<>> foreignInstanceClaims;
  // the hot keys another copy of the program may press from outside
  std::vector<HotKey> hotKeyCommands;

  // windows
  std::map<Hwnd, SimWindow> windows;
  Hwnd nextWindow = FirstWindowHandle;
  Hwnd focusedWindow = 0;
  // Windows of other programs, the shell's desktop window first. zOrder holds every top-level
  // window, the program's own and the others, front first; topmost ones lie in front of the
  // rest whatever their place in it.
  std::map<Hwnd, OtherWindow> otherWindows;
  std::vector<Hwnd> zOrder;
  Hwnd nextOtherWindow = FirstOtherWindowHandle;
  std::vector<DeliveredMessage> delivered;

  // timers
  std::map<TimerId, SimTimer> timers;
  TimerId nextTimer = 1;

  // message boxes
  MessageBoxPolicy policy;
  std::vector<MessageBoxRecord> boxes;
  std::vector<OpenBox> openBoxes;

  // log
  SimCosts costs;
  LogOptions logOptions;
  std::vector<LogEntry> log;
};

// Formatting of log lines: decimal arguments, texts quoted with CR, LF, quotes and
// backslashes escaped so that every entry stays on one line.
std::string Quoted(std::string_view text);
std::string Signed(std::uint32_t handleOrConstant);  // -1 for HWND_TOPMOST, and so on

template <typename... Args>
std::string CallText(std::string_view name, const Args&... args) {
  std::string text(name);
  text += '(';
  bool first = true;
  auto add = [&](const auto& arg) {
    if (!first) text += ", ";
    first = false;
    if constexpr (std::is_convertible_v<decltype(arg), std::string_view>) {
      text += std::string_view(arg);
    } else {
      text += std::to_string(arg);
    }
  };
  (add(args), ...);
  text += ')';
  return text;
}

}  // namespace orv::sim
