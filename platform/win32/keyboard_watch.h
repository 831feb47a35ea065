// Hot keys seen without being owned: a low-level keyboard hook (WH_KEYBOARD_LL) that posts
// WM_HOTKEY to the watching window at each press of a watched combination and passes every key
// on (CallNextHookEx), so that the program holding the combination as its hot key still gets
// it. The hook lives on a thread of its own with its own message loop: Windows gives a
// low-level hook only a short time to answer each key and silently removes one that keeps
// missing it, and the program's own thread blocks in the engine's pauses.
#pragma once

#include "platform/win32/windows_sdk.h"

#include <vector>

namespace orv::win32 {

class KeyboardWatch {
 public:
  KeyboardWatch();
  ~KeyboardWatch();  // takes the hook out
  KeyboardWatch(const KeyboardWatch&) = delete;
  KeyboardWatch& operator=(const KeyboardWatch&) = delete;

  // False when the window already watches under this id or the hook cannot be installed.
  bool Watch(HWND window, int id, UINT modifiers, UINT vk);
  // False when nothing was watched for the window and id. The hook goes with the last watch.
  bool Unwatch(HWND window, int id);

 private:
  struct WatchedKey {
    HWND window;
    int id;
    UINT modifiers;  // MOD_CONTROL, MOD_SHIFT, MOD_ALT, MOD_WIN as watched
    UINT vk;
  };

  static LRESULT CALLBACK SeeKey(int code, WPARAM message, LPARAM key);
  static DWORD WINAPI RunHookThread(void* watch);
  void PostHotKeys(const KBDLLHOOKSTRUCT& key);
  bool StartHook();
  void StopHook();

  CRITICAL_SECTION lock_;  // guards watched_: the hook thread reads it at every key
  std::vector<WatchedKey> watched_;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  HANDLE hookReady_ = nullptr;  // set by the hook thread once it knows whether the hook is in
  bool hookInstalled_ = false;
};

}  // namespace orv::win32
