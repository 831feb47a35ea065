#include "platform/win32/hot_key_command.h"

#include <cstdint>

namespace orv::win32 {
namespace {

// The id is kept one up, so that a window without the mark (0) is told from the id 0.
constexpr wchar_t IdProperty[] = L"OrvelerHotKeyCommand";
constexpr wchar_t CombinationProperty[] = L"OrvelerHotKeyCombination";

HANDLE AsProperty(std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); }
std::uintptr_t OfProperty(HANDLE value) { return reinterpret_cast<std::uintptr_t>(value); }

BOOL CALLBACK PostToMarkedWindow(HWND window, LPARAM reachedCount) {
  const std::uintptr_t idPlusOne = OfProperty(GetPropW(window, IdProperty));
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (idPlusOne != 0 && process != GetCurrentProcessId()) {
    const auto combination = static_cast<LPARAM>(OfProperty(GetPropW(window, CombinationProperty)));
    if (PostMessageW(window, WM_HOTKEY, static_cast<WPARAM>(idPlusOne - 1), combination))
      ++*reinterpret_cast<int*>(reachedCount);
  }
  return TRUE;
}

}  // namespace

bool MarkHotKeyCommand(HWND window, int id, LPARAM combination) {
  return SetPropW(window, IdProperty, AsProperty(static_cast<std::uintptr_t>(id) + 1)) &&
         SetPropW(
             window, CombinationProperty, AsProperty(static_cast<std::uintptr_t>(combination)));
}

bool UnmarkHotKeyCommand(HWND window, int id) {
  if (OfProperty(GetPropW(window, IdProperty)) != static_cast<std::uintptr_t>(id) + 1) return false;
  RemovePropW(window, IdProperty);
  RemovePropW(window, CombinationProperty);
  return true;
}

int SendHotKeyCommand() {
  int reached = 0;
  EnumWindows(PostToMarkedWindow, reinterpret_cast<LPARAM>(&reached));
  return reached;
}

}  // namespace orv::win32
