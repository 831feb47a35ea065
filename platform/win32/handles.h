// The portable handles and the SDK's: handles are 32 bits on i686, so the portable handle is
// the real one's value.
#pragma once

#include "platform/win32/windows_sdk.h"

#include <cstdint>

namespace orv::win32 {

inline HWND ToHwnd(Hwnd window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}
inline Hwnd FromHwnd(HWND window) {
  return static_cast<Hwnd>(reinterpret_cast<std::uintptr_t>(window));
}
inline HDC ToHdc(Hdc dc) { return reinterpret_cast<HDC>(static_cast<std::uintptr_t>(dc)); }
inline Hdc FromHdc(HDC dc) { return static_cast<Hdc>(reinterpret_cast<std::uintptr_t>(dc)); }

}  // namespace orv::win32
