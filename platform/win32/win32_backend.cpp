// Clock, input, hot keys, window procedures, timers, message boxes and the message loop.
#include "platform/win32/win32_backend.h"

#include "platform/win32/form_window.h"
#include "platform/win32/wide_text.h"

namespace orv::win32 {
namespace {
constexpr wchar_t TimerClassName[] = L"OrvelerTimers";
}

Win32Backend::Win32Backend() {
  // The timers tick on a hidden message-only window of their own, so that a timer outlives
  // nothing: each id maps to its listener until it is stopped.
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = TimerWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = TimerClassName;
  RegisterClassExW(&windowClass);
  timerWindow_ = CreateWindowExW(0, TimerClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(timerWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Backend::~Win32Backend() {
  for (const auto& [id, events] : timers_) KillTimer(timerWindow_, id);
  for (const auto& [window, dc] : liveDcs_) ::ReleaseDC(window, dc);
  ReleaseCaptureBuffer();
  for (const auto& [window, form] : forms_) {
    DestroyWindow(window);
    delete form;
  }
  if (timerWindow_ != nullptr) DestroyWindow(timerWindow_);
}

// --- clock ------------------------------------------------------------------------------

void Win32Backend::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }
std::uint32_t Win32Backend::GetTickCount() { return ::GetTickCount(); }

// --- input ------------------------------------------------------------------------------

int Win32Backend::GetCursorPos(ScreenPoint* point) {
  POINT position{};
  const BOOL ok = ::GetCursorPos(&position);
  point->x = position.x;
  point->y = position.y;
  return ok;
}

int Win32Backend::SetCursorPos(std::int32_t x, std::int32_t y) { return ::SetCursorPos(x, y); }

void Win32Backend::mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
                               std::uint32_t extraInfo) {
  ::mouse_event(flags, dx, dy, data, extraInfo);
}

void Win32Backend::keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) {
  ::keybd_event(vk, scan, flags, extraInfo);
}

std::int16_t Win32Backend::GetAsyncKeyState(int vk) { return ::GetAsyncKeyState(vk); }

// --- hot keys, window procedures, z-order -------------------------------------------------

int Win32Backend::RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  return ::RegisterHotKey(ToHwnd(window), id, modifiers, vk);
}

int Win32Backend::UnregisterHotKey(Hwnd window, int id) { return ::UnregisterHotKey(ToHwnd(window), id); }

Long Win32Backend::SetWindowLongA(Hwnd window, int index, Long value) {
  return ::SetWindowLongA(ToHwnd(window), index, value);
}

Long Win32Backend::CallWindowProcA(Long procedure, Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(procedure)));
  return static_cast<Long>(::CallWindowProcA(previous, ToHwnd(window), msg, wParam, lParam));
}

int Win32Backend::SetWindowPos(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                               std::int32_t cy, std::uint32_t flags) {
  return ::SetWindowPos(ToHwnd(window), ToHwnd(insertAfter), x, y, cx, cy, flags);
}

Long Win32Backend::AddressOf(WndProc procedure) {
  return static_cast<Long>(reinterpret_cast<std::uintptr_t>(procedure));
}

// --- timers -----------------------------------------------------------------------------

TimerId Win32Backend::StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) {
  (void)owner;  // ticks are the owner's timer events whichever window carries them
  const UINT_PTR id = nextTimerId_++;
  if (SetTimer(timerWindow_, id, intervalMs, nullptr) == 0) return 0;
  timers_[id] = events;
  return static_cast<TimerId>(id);
}

void Win32Backend::StopTimer(TimerId timer) {
  KillTimer(timerWindow_, timer);
  timers_.erase(timer);
}

LRESULT CALLBACK Win32Backend::TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER) {
    auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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

int Win32Backend::MessageBox(Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style) {
  const std::wstring text = Widen(textUtf8);
  const std::wstring title = Widen(titleUtf8);
  // The box's own modal loop dispatches every other message of the thread: timers tick and
  // the hot key arrives while it is open.
  return MessageBoxW(ToHwnd(owner), text.c_str(), title.c_str(), style);
}

// --- message loop -----------------------------------------------------------------------

void Win32Backend::Dispatch(MSG& msg) {
  // Messages for the controls of a form window go through the dialog keys first: Tab and
  // Shift+Tab walk the tab order, Space presses the focused button. A form window that holds
  // the focus itself (it has nothing focusable) gets its keys as they are.
  if (msg.hwnd != nullptr) {
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    FormWindow* form = root != nullptr && root != msg.hwnd ? FindForm(root) : nullptr;
    if (form != nullptr) {
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB &&
          (SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTTAB) == 0 &&
          form->TabFrom(msg.hwnd, (GetKeyState(VK_SHIFT) & 0x8000) != 0))
        return;
      if (IsDialogMessageW(root, &msg)) return;
    }
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

int Win32Backend::DoEvents() {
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

int Win32Backend::RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
  return static_cast<int>(msg.wParam);
}

void Win32Backend::EndProgram() {
  for (const auto& [window, dc] : liveDcs_) ::ReleaseDC(window, dc);
  liveDcs_.clear();
  ExitProcess(0);
}

}  // namespace orv::win32
