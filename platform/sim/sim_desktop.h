// A simulated Windows desktop for the native test build: a virtual clock, a screen framebuffer,
// the cursor, per-key async state, hot keys, the forms runtime's windows,
// timers and modal message boxes, driven by a deterministic message loop and a scripted user.
//
// Time: one virtual clock in microseconds (tests speak milliseconds). Sleep advances it and
// dispatches nothing; DoEvents runs what is due now; the message loop jumps to the next due
// event (a timer, a scripted action, a scene change, a message box's answer). Platform calls
// cost no virtual time unless SimCosts says otherwise.
//
// Implemented: both seams, every operation, on the virtual clock
//   - the screen as a framebuffer a scene paints, monitors, unreadable screens and cursors
//   - input sent to the scene; hot keys, watched ones and the stop switch posted as WM_HOTKEY
//     and dispatched by the loop to the window's form (OnHotKey), clicks and close boxes as
//     WM_COMMAND and WM_CLOSE likewise; a message for a window that is gone is dropped
//   - windows of other programs (the game, the shell's desktop window) in one z-order with ours
// Not implemented (and why)
//   - GetAncestor other than GA_ROOT: 0, as on X11; the engine asks for nothing else.
//   - SetWindowPos's HWND_TOP and HWND_BOTTOM: the engine reorders only by HWND_TOPMOST and
//     HWND_NOTOPMOST; any other insertAfter brings the window to the front.
//   - a thread per window: every program has one, its process id + 1.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "platform/form_host.h"
#include "platform/sim/framebuffer.h"
#include "platform/sim/scene.h"

namespace orv::sim {

// Virtual time some calls take; all zero by default so that sequences are exact.
struct SimCosts {
  std::uint32_t doEventsUs = 0;
  std::uint32_t getPixelUs = 0;
  std::uint32_t captureUs = 0;
};

// What the calls a search makes cost on a real desktop, as measured under Wine: with these the
// search's yields and reads take virtual time as they would there.
inline constexpr SimCosts RealisticCosts{.doEventsUs = 25, .getPixelUs = 40, .captureUs = 5000};

// One platform call or input event that matters, with the virtual time it happened at.
// `call` is formatted like "SetCursorPos(101, 100)", "mouse_event(2, 0, 0, 0, 0)",
// "keybd_event(37, 0, 2, 0)", "Sleep(200)", "MessageBox(\"Orveling stopped.\", \"Tessik's
// orveler\", 64)".
struct LogEntry {
  std::uint64_t timeUs = 0;
  std::string call;
  std::string ToString() const;  // "t=200 SetCursorPos(101, 100)" (ms; fractions only when needed)
};

struct LogOptions {
  bool pixelReads = false;  // GetPixel and CaptureScreen calls (many per search)
  bool yields = false;      // DoEvents calls
  bool timerTicks = false;  // every tick delivered to a timer
};

// One action of the scripted user, for looking at the script after a run.
struct ScriptedActionRecord {
  std::uint64_t dueUs = 0;
  std::string label;  // as given to At (may be empty)
  bool ran = false;
  std::uint64_t ranUs = 0;  // when it ran (its due time, or later when scheduled in the past)
};

struct MessageBoxRecord {
  std::uint64_t openedUs = 0;
  std::uint64_t closedUs = 0;  // 0 while open
  Hwnd owner = 0;
  std::string text;
  std::string title;
  std::uint32_t style = 0;
  int result = 0;                // 0 while open
  int depth = 0;                 // 1 for a box opened with no other box open
  bool closedByProgram = false;  // by CloseMessageBoxes, not answered by the user
};

// How a message box is answered: the result and the virtual delay after it opened.
struct MessageBoxAnswer {
  int result = IDOK;
  std::uint32_t delayMs = 1000;
};
using MessageBoxPolicy = std::function<MessageBoxAnswer(const MessageBoxRecord&)>;

// Thrown through the handlers by EndProgram and caught by the outermost loop.
struct ProgramEnded {};

// One virtual clock and one state answer both seams.
class SimDesktop final : public Desktop, public FormHost {
 public:
  explicit SimDesktop(std::int32_t screenWidth = 1024, std::int32_t screenHeight = 768);
  ~SimDesktop() override;

  // --- the test's side -----------------------------------------------------------------
  Framebuffer& Screen();
  void SetScene(Scene* scene);  // not owned; null for none
  void SetCosts(const SimCosts& costs);
  void SetLogOptions(const LogOptions& options);
  void SetTwipsPerPixel(float x, float y);  // 15 by default (96 dpi)
  // The monitors that show parts of the screen, the primary first (by default one: the whole
  // screen). The cursor stays on them, as on Windows: a move beyond them ends on the nearest.
  void SetMonitors(std::vector<PixelRect> monitors);
  // A locked workstation: the screen reads CLR_INVALID everywhere, the cursor cannot be read.
  void SetScreenReadable(bool readable);
  void SetCursorReadable(bool readable);

  std::uint64_t NowUs() const;
  std::uint64_t NowMs() const;  // floor

  const std::vector<LogEntry>& Log() const;
  // The log's calls (without times) whose name is one of `names` (all when empty).
  std::vector<std::string> Calls(const std::vector<std::string>& names = {}) const;
  void ClearLog();
  std::string LogText() const;  // the whole log, one ToString() per line, for failure messages

  // Scripted user actions, run at virtual time atMs (also while the program sleeps). They act
  // like hardware: they change the cursor and key state and post messages; handlers run only
  // when the message loop dispatches those messages.
  void At(std::uint64_t atMs, std::function<void(SimDesktop&)> action, std::string label = {});
  void AtUs(std::uint64_t atUs, std::function<void(SimDesktop&)> action, std::string label = {});
  // Every action given to At/AtUs so far, in the order given, with whether and when it ran.
  const std::vector<ScriptedActionRecord>& Script() const;

  // What the scripted user can do (at the current virtual time).
  void UserMoveCursor(std::int32_t x, std::int32_t y);
  void UserKeyDown(std::uint8_t vk);  // CTRL held and S down (no SHIFT/ALT) fires a hot key
  void UserKeyUp(std::uint8_t vk);
  void UserPressKey(std::uint8_t vk);  // down then up at once
  void UserPressCtrlS();               // CTRL down, S down, S up, CTRL up
  void UserClick(Hwnd window, std::string_view control, std::int16_t index = forms::NoIndex);
  void UserType(
      Hwnd window, std::string_view control, std::string_view text,
      std::int16_t index = forms::NoIndex);  // replaces a text box's text
  void UserClose(Hwnd window);    // the close box: WM_CLOSE, posted to the window
  void UserRestore(Hwnd window);  // from the taskbar
  void UserMoveWindow(Hwnd window, std::int32_t x, std::int32_t y);

  // Another program holds this hot key: RegisterHotKey for it fails with
  // ERROR_HOTKEY_ALREADY_REGISTERED, and its presses go to that program (and to any watch).
  void HoldForeignHotKey(std::uint32_t modifiers, std::uint32_t vk);
  void ReleaseForeignHotKey(std::uint32_t modifiers, std::uint32_t vk);
  // How many presses of a held combination the other program has had.
  int ForeignHotKeyPresses(std::uint32_t modifiers, std::uint32_t vk) const;
  bool IsHotKeyRegistered(Hwnd window, int id) const;
  bool IsHotKeyWatched(Hwnd window, int id) const;
  // A desktop whose keyboard cannot be watched (WatchHotKey fails), as without XInput 2.
  void RefuseHotKeyWatches();

  // Another program that runs holds this claim (as another Orveler does): ClaimInstance of it
  // answers 0.
  void HoldForeignInstanceClaim(std::string_view name);
  bool HoldsInstanceClaim(std::string_view name) const;  // claimed by the program

  // The user runs the program's stop switch (`orveler --stop`) from outside: every hot key the
  // program accepts from outside reaches its window as WM_HOTKEY, as a press of it would.
  // Whether one was accepted: the switch's answer, "stopped" or "no Orveler runs".
  bool UserRunsHotKeyCommand();
  bool AcceptsHotKeyCommand(Hwnd window, int id) const;

  // Message boxes: answered by the policy (by default IDOK after 1000 ms); the loop keeps
  // dispatching while one is open.
  void SetMessageBoxPolicy(MessageBoxPolicy policy);
  void AnswerMessageBoxes(int result, std::uint32_t delayMs);
  const std::vector<MessageBoxRecord>& MessageBoxes() const;
  int OpenMessageBoxCount() const;  // on the screen: not closed by CloseMessageBoxes

  // What the loop dispatched to the forms' windows, in order, as Windows would have posted it:
  // WM_COMMAND/BN_CLICKED (OnControlClick), WM_CLOSE (OnCloseRequest), WM_HOTKEY with the id
  // in wParam and the combination in lParam (OnHotKey). A message for a window that is gone is
  // dropped, neither dispatched nor kept here.
  struct DeliveredMessage {
    Hwnd window;
    std::uint32_t msg;
    WParam wParam;
    LParam lParam;
  };
  const std::vector<DeliveredMessage>& DeliveredMessages() const;

  // Windows, as the scripted user would see them.
  Hwnd FindWindowByCaption(std::string_view caption) const;
  bool IsTopmost(Hwnd window) const;
  Hwnd FocusedWindow() const;
  std::optional<int> FocusedControl(Hwnd window) const;
  std::string ControlText(
      Hwnd window, std::string_view control, std::int16_t index = forms::NoIndex) const;
  bool ControlVisible(
      Hwnd window, std::string_view control, std::int16_t index = forms::NoIndex) const;
  bool WindowExists(Hwnd window) const;

  // Windows of other programs. Like Windows, the desktop has a window of the shell under every
  // other window, covering the whole screen. A window opened or raised comes in front of every
  // window that is not topmost; closing a window closes its children.
  static constexpr std::uint32_t OwnProcessId = 0x0F00;    // this program's, GetCurrentProcessId
  static constexpr std::uint32_t ShellProcessId = 0x0A00;  // the desktop window's
  Hwnd DesktopWindow() const;
  Hwnd UserOpenWindow(std::uint32_t processId, const PixelRect& rect);
  Hwnd UserOpenChildWindow(Hwnd parent, const PixelRect& rect);  // rect in screen pixels
  void UserCloseWindow(Hwnd window);  // another program's window goes away (closed, crashed)
  void UserRaiseWindow(Hwnd window);  // any top-level window to the front of its band
  // Another program's top-level window: moved (its children with it) or given a new size at
  // its top-left corner, put into the topmost band, minimised and restored, given the keyboard.
  void UserMoveOtherWindow(Hwnd window, std::int32_t x, std::int32_t y);
  void UserResizeOtherWindow(Hwnd window, std::int32_t width, std::int32_t height);
  void UserSetOtherTopmost(Hwnd window, bool topmost);
  void UserMinimiseOtherWindow(Hwnd window, bool minimised);
  void UserFocusWindow(Hwnd window);  // any window; 0: none has the keyboard

  // Device contexts acquired and not released.
  int LiveDeviceContexts() const;
  // The screen as it is now (the scene brought up to date), as a 24-bit BMP.
  bool SaveScreenBmp(const std::string& path);
  std::int16_t KeyDown(std::uint8_t vk) const;  // 1 while the key is down (no query side effect)

  // Runs the message loop until virtual time untilMs (or until the program ends). Nested loops
  // of message boxes finish their box first.
  void RunUntil(std::uint64_t untilMs);
  void RunFor(std::uint64_t forMs);
  bool ProgramEnded() const;

  // --- Desktop: clock
  void Sleep(std::uint32_t milliseconds) override;
  // Reads the virtual clock.
  std::uint32_t GetTickCount() override;
  // --- Desktop: screen
  Hdc GetDC(Hwnd window) override;
  int ReleaseDC(Hwnd window, Hdc dc) override;
  Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) override;
  void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) override;
  PixelRect ScreenRect() override;
  std::vector<PixelRect> MonitorRects() override;
  float TwipsPerPixelX() override;
  float TwipsPerPixelY() override;
  // --- Desktop: input
  int GetCursorPos(ScreenPoint* point) override;
  int SetCursorPos(std::int32_t x, std::int32_t y) override;
  void mouse_event(
      std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
      std::uint32_t extraInfo) override;
  void keybd_event(
      std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) override;
  std::int16_t GetAsyncKeyState(int vk) override;
  // --- Desktop: hot keys, z-order
  int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int UnregisterHotKey(Hwnd window, int id) override;
  int WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int UnwatchHotKey(Hwnd window, int id) override;
  int SetWindowPos(
      Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
      std::int32_t cy, std::uint32_t flags) override;
  // --- Desktop: windows of every program
  Hwnd WindowFromPoint(ScreenPoint point) override;
  Hwnd GetAncestor(Hwnd window, std::uint32_t flags) override;
  int IsWindow(Hwnd window) override;
  std::uint32_t GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) override;
  std::uint32_t GetCurrentProcessId() override;
  Hwnd GetForegroundWindow() override;
  Hwnd GetDesktopWindow() override;
  Hwnd GetShellWindow() override;
  int IsIconic(Hwnd window) override;
  int GetClientRectOnScreen(Hwnd window, PixelRect* rect) override;
  // --- Desktop: the program itself
  int ClaimInstance(std::string_view name) override;
  int AcceptHotKeyCommand(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int RefuseHotKeyCommand(Hwnd window, int id) override;
  // --- FormHost: windows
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
  // --- FormHost: timers
  TimerId StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) override;
  void StopTimer(TimerId timer) override;
  // --- FormHost: message boxes
  int MessageBox(
      Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8,
      std::uint32_t style) override;
  void CloseMessageBoxes() override;
  // --- FormHost: the loop
  int DoEvents() override;
  // Runs until the program ends or nothing more can happen.
  int RunMessageLoop() override;
  void EndProgram() override;

 private:
  struct State;
  std::unique_ptr<State> state_;

  // clock and loop
  void AdvanceClockTo(std::uint64_t targetUs);  // runs scripted actions at their own times
  void RunDueScript();
  bool HasPendingWork() const;  // posted messages or timers due now
  int DispatchPending();        // one pass: posted messages, then due timers; how many
  std::optional<std::uint64_t> NextEventUs() const;
  // Dispatches and jumps the clock from event to event until done() or, with a limit, until
  // the next event lies beyond it (the clock then stands at the limit).
  void RunLoop(const std::function<bool()>& done, std::optional<std::uint64_t> limitUs);
  void BringSceneUpToDate();
  // input
  void KeyEvent(std::uint8_t vk, bool down, std::uint32_t flags);
  // windows
  // A posted message dispatched: the window's events hear it.
  void Deliver(Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam);
  // Queues a message for the window, as the system posts input.
  void PostMessageToWindow(Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam);
  int ControlIdOf(Hwnd window, std::string_view control, std::int16_t index) const;
  void Record(std::string call);
  // z-order of top-level windows
  void BringToFront(Hwnd window);
  bool CoversPoint(Hwnd window, ScreenPoint point) const;  // a top-level window that can be seen
  bool IsTopmostWindow(Hwnd window) const;
};

// Frame metrics of simulated windows: outer rectangle = client rectangle grown by these.
constexpr std::int32_t SimFrameBorderPx = 3;  // each side of a fixed or sizable border
constexpr std::int32_t SimCaptionPx = 19;     // the caption bar, above the client area

}  // namespace orv::sim
