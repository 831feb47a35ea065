#include "platform/win32/keyboard_watch.h"

#include <algorithm>

namespace orv::win32 {
namespace {

constexpr UINT MOD_WIN_KEY = 0x0008;
constexpr UINT MOD_NOREPEAT_FLAG = 0x4000;
constexpr SHORT KeyDownBit = static_cast<SHORT>(0x8000);
constexpr DWORD HookStopWaitMs = 5000;

// The hook procedure has no context of its own: the one watch of the process.
KeyboardWatch* activeWatch = nullptr;

bool IsDown(int vk) { return (::GetAsyncKeyState(vk) & KeyDownBit) != 0; }

// The modifiers held now, as RegisterHotKey names them.
UINT HeldModifiers() {
  UINT held = 0;
  if (IsDown(VK_CONTROL)) held |= MOD_CONTROL;
  if (IsDown(VK_SHIFT)) held |= MOD_SHIFT;
  if (IsDown(VK_MENU)) held |= MOD_ALT;
  if (IsDown(VK_LWIN) || IsDown(VK_RWIN)) held |= MOD_WIN_KEY;
  return held;
}

}  // namespace

KeyboardWatch::KeyboardWatch() { ::InitializeCriticalSection(&lock_); }

KeyboardWatch::~KeyboardWatch() {
  StopHook();
  ::DeleteCriticalSection(&lock_);
}

bool KeyboardWatch::Watch(HWND window, int id, UINT modifiers, UINT vk) {
  ::EnterCriticalSection(&lock_);
  const bool taken = std::any_of(watched_.begin(), watched_.end(), [&](const WatchedKey& w) {
    return w.window == window && w.id == id;
  });
  if (!taken) watched_.push_back({window, id, modifiers & ~MOD_NOREPEAT_FLAG, vk});
  ::LeaveCriticalSection(&lock_);
  if (taken) return false;
  if (hookInstalled_ || StartHook()) return true;
  Unwatch(window, id);
  return false;
}

bool KeyboardWatch::Unwatch(HWND window, int id) {
  ::EnterCriticalSection(&lock_);
  const auto before = watched_.size();
  std::erase_if(watched_, [&](const WatchedKey& w) { return w.window == window && w.id == id; });
  const bool removed = watched_.size() != before;
  const bool none = watched_.empty();
  ::LeaveCriticalSection(&lock_);
  if (none) StopHook();
  return removed;
}

bool KeyboardWatch::StartHook() {
  if (activeWatch != nullptr && activeWatch != this) return false;
  hookReady_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (hookReady_ == nullptr) return false;
  activeWatch = this;
  thread_ = ::CreateThread(nullptr, 0, &KeyboardWatch::RunHookThread, this, 0, &threadId_);
  if (thread_ != nullptr) ::WaitForSingleObject(hookReady_, INFINITE);
  ::CloseHandle(hookReady_);
  hookReady_ = nullptr;
  if (!hookInstalled_) StopHook();
  return hookInstalled_;
}

void KeyboardWatch::StopHook() {
  if (thread_ != nullptr) {
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    ::WaitForSingleObject(thread_, HookStopWaitMs);
    ::CloseHandle(thread_);
    thread_ = nullptr;
    threadId_ = 0;
  }
  hookInstalled_ = false;
  if (activeWatch == this) activeWatch = nullptr;
}

DWORD WINAPI KeyboardWatch::RunHookThread(void* context) {
  auto* watch = static_cast<KeyboardWatch*>(context);
  MSG message{};
  // The thread's message queue, so that the quit posted to it is not lost.
  ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  HHOOK hook =
      ::SetWindowsHookExW(WH_KEYBOARD_LL, &KeyboardWatch::SeeKey, ::GetModuleHandleW(nullptr), 0);
  watch->hookInstalled_ = hook != nullptr;
  ::SetEvent(watch->hookReady_);
  if (hook == nullptr) return 1;
  // The hook is called from this loop, one key at a time.
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
  }
  ::UnhookWindowsHookEx(hook);
  return 0;
}

LRESULT CALLBACK KeyboardWatch::SeeKey(int code, WPARAM message, LPARAM key) {
  if (code == HC_ACTION && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) &&
      activeWatch != nullptr)
    activeWatch->PostHotKeys(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(key));
  return ::CallNextHookEx(nullptr, code, message, key);
}

void KeyboardWatch::PostHotKeys(const KBDLLHOOKSTRUCT& key) {
  const UINT held = HeldModifiers();
  ::EnterCriticalSection(&lock_);
  for (const WatchedKey& w : watched_) {
    // WM_HOTKEY as a hot key brings it: the modifiers in the low word, the key in the high.
    if (w.vk == key.vkCode && w.modifiers == held)
      ::PostMessageW(w.window, WM_HOTKEY, static_cast<WPARAM>(w.id), MAKELPARAM(held, w.vk));
  }
  ::LeaveCriticalSection(&lock_);
}

}  // namespace orv::win32
