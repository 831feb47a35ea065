// Timers, message boxes and the message loop; the windows are in win32_forms.cpp.
#include "platform/win32/win32_form_host.h"

#include <iterator>
#include <string_view>

#include "platform/win32/form_window.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_desktop.h"

namespace orv::win32 {
namespace {
constexpr wchar_t TimerClassName[] = L"OrvelerTimers";
}

Win32FormHost::Win32FormHost(Win32Desktop& desktop) : desktop_(desktop) {
  // The timers tick on a hidden message-only window of their own, so that a timer outlives
  // nothing: each id maps to its listener until it is stopped.
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = TimerWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = TimerClassName;
  RegisterClassExW(&windowClass);
  timerWindow_ = CreateWindowExW(
      0, TimerClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
      nullptr);
  SetWindowLongPtrW(timerWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32FormHost::~Win32FormHost() {
  for (const auto& [id, events] : timers_) KillTimer(timerWindow_, id);
  for (const auto& [window, form] : forms_) {
    DestroyWindow(window);
    delete form;
  }
  if (timerWindow_ != nullptr) DestroyWindow(timerWindow_);
}

// --- timers -----------------------------------------------------------------------------

TimerId Win32FormHost::StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) {
  (void)owner;  // ticks are the owner's timer events whichever window carries them
  const UINT_PTR id = nextTimerId_++;
  if (SetTimer(timerWindow_, id, intervalMs, nullptr) == 0) return 0;
  timers_[id] = events;
  return static_cast<TimerId>(id);
}

void Win32FormHost::StopTimer(TimerId timer) {
  KillTimer(timerWindow_, timer);
  timers_.erase(timer);
}

LRESULT CALLBACK
Win32FormHost::TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER) {
    auto* self = reinterpret_cast<Win32FormHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
      const auto timer = self->timers_.find(wParam);
      // A tick that arrives while its handler is still running (inside a yield or a message
      // box) is passed on all the same: the runtime's timer drops it.
      if (timer != self->timers_.end()) timer->second->OnTick();
    }
    return 0;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

// --- message boxes ----------------------------------------------------------------------

int Win32FormHost::MessageBox(
    Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style) {
  const std::wstring text = Widen(textUtf8);
  const std::wstring title = Widen(titleUtf8);
  // The box's own modal loop dispatches every other message of the thread: timers tick and
  // the hot key arrives while it is open.
  return MessageBoxW(ToHwnd(owner), text.c_str(), title.c_str(), style);
}

namespace {

constexpr wchar_t DialogClassName[] = L"#32770";

// Ends one box of this thread as its close box would: Cancel when it has that button, else OK.
// EndDialog hides it and enables its owner at once; its MessageBoxW returns once its loop runs
// again.
BOOL CALLBACK EndMessageBox(HWND window, LPARAM) {
  wchar_t className[std::size(DialogClassName) + 1] = {};
  GetClassNameW(window, className, static_cast<int>(std::size(className)));
  if (std::wstring_view(className) != DialogClassName || !IsWindowVisible(window)) return TRUE;
  EndDialog(window, GetDlgItem(window, IDCANCEL) != nullptr ? IDCANCEL : IDOK);
  return TRUE;
}

}  // namespace

void Win32FormHost::CloseMessageBoxes() {
  // The boxes are the only dialogs the program makes; they are all on this, the UI thread.
  EnumThreadWindows(GetCurrentThreadId(), EndMessageBox, 0);
}

// --- message loop -----------------------------------------------------------------------

void Win32FormHost::Dispatch(MSG& msg) {
  // Messages for the controls of a form window go through the dialog keys first: Tab and
  // Shift+Tab walk the tab order, Space presses the focused button. A form window that holds
  // the focus itself (it has nothing focusable) gets its keys as they are.
  if (msg.hwnd != nullptr) {
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    FormWindow* form = root != nullptr && root != msg.hwnd ? FindForm(root) : nullptr;
    if (form != nullptr) {
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB &&
          (SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) &
           DLGC_WANTTAB) == 0 &&
          form->MoveFocusByTab(msg.hwnd, (GetKeyState(VK_SHIFT) & 0x8000) != 0))
        return;
      if (IsDialogMessageW(root, &msg)) return;
    }
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

int Win32FormHost::DoEvents() {
  MSG msg;
  int dispatched = 0;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the outer loop
      return dispatched;
    }
    Dispatch(msg);
    ++dispatched;
  }
  return dispatched;
}

int Win32FormHost::RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
  return static_cast<int>(msg.wParam);
}

void Win32FormHost::EndProgram() {
  desktop_.ReleaseDeviceContexts();
  ExitProcess(0);
}

}  // namespace orv::win32
