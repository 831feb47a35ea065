// Screen device contexts, pixel reads, the one-blit capture and the screen's logical units.
#include "platform/win32/win32_desktop.h"

#include <algorithm>
#include <vector>

#include "platform/win32/handles.h"

namespace orv::win32 {

Hdc Win32Desktop::GetDC(Hwnd window) {
  HWND handle = ToHwnd(window);
  HDC dc = ::GetDC(handle);
  if (dc != nullptr) liveDcs_.insert({handle, dc});
  return FromHdc(dc);
}

int Win32Desktop::ReleaseDC(Hwnd window, Hdc dc) {
  liveDcs_.erase({ToHwnd(window), ToHdc(dc)});
  return ::ReleaseDC(ToHwnd(window), ToHdc(dc));
}

void Win32Desktop::ReleaseDeviceContexts() {
  for (const auto& [window, dc] : liveDcs_) ::ReleaseDC(window, dc);
  liveDcs_.clear();
}

Colorref Win32Desktop::GetPixel(Hdc dc, std::int32_t x, std::int32_t y) {
  return ::GetPixel(ToHdc(dc), x, y);
}

PixelRect Win32Desktop::ScreenRect() {
  return PixelRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    auto& rects = *reinterpret_cast<std::vector<PixelRect>*>(list);
    const PixelRect rect{r.left, r.top, r.right, r.bottom};
    if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
      rects.insert(rects.begin(), rect);
    } else {
      rects.push_back(rect);
    }
  }
  return TRUE;
}

}  // namespace

std::vector<PixelRect> Win32Desktop::MonitorRects() {
  std::vector<PixelRect> rects;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&rects));
  if (rects.empty()) rects.push_back(ScreenRect());  // a desktop that lists none has one
  return rects;
}

bool Win32Desktop::EnsureCaptureBuffer(int width, int height) {
  if (capture_.bitmap != nullptr && width <= capture_.width && height <= capture_.height)
    return true;
  ReleaseCaptureBuffer();
  width = std::max(width, capture_.width);
  height = std::max(height, capture_.height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  capture_.memoryDc = CreateCompatibleDC(nullptr);
  capture_.bitmap = CreateDIBSection(capture_.memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (capture_.memoryDc == nullptr || capture_.bitmap == nullptr) {
    ReleaseCaptureBuffer();
    return false;
  }
  capture_.previousBitmap = SelectObject(capture_.memoryDc, capture_.bitmap);
  capture_.bits = static_cast<const std::uint32_t*>(bits);
  capture_.width = width;
  capture_.height = height;
  return true;
}

void Win32Desktop::ReleaseCaptureBuffer() {
  if (capture_.memoryDc != nullptr && capture_.previousBitmap != nullptr)
    SelectObject(capture_.memoryDc, capture_.previousBitmap);
  if (capture_.bitmap != nullptr) DeleteObject(capture_.bitmap);
  if (capture_.memoryDc != nullptr) DeleteDC(capture_.memoryDc);
  capture_ = CaptureBuffer{};
}

void Win32Desktop::CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) {
  out.rect = rect;
  const int width = std::max(rect.Width(), 0);
  const int height = std::max(rect.Height(), 0);
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Only the part within the context's clip box is read: GetPixel reads CLR_INVALID outside
  // the clipping region, and so does the capture (for the screen's context the box is the
  // virtual screen). One GDI call: the virtual screen's metrics cost a display-cache check each
  // under Wine.
  RECT clip{};
  const int region = GetClipBox(ToHdc(dc), &clip);
  const PixelRect onScreen =
      region == ERROR || region == NULLREGION
          ? PixelRect{}
          : Intersection(rect, PixelRect{clip.left, clip.top, clip.right, clip.bottom});
  if (IsEmpty(onScreen) || onScreen.Width() != width || onScreen.Height() != height) {
    out.pixels.assign(size, CLR_INVALID);
  } else {
    out.pixels.resize(size);  // every pixel is written below
  }
  if (IsEmpty(onScreen)) return;
  const int left = onScreen.left, top = onScreen.top;
  const int clippedWidth = onScreen.Width(), clippedHeight = onScreen.Height();
  if (!EnsureCaptureBuffer(clippedWidth, clippedHeight) ||
      !BitBlt(
          capture_.memoryDc, 0, 0, clippedWidth, clippedHeight, ToHdc(dc), left, top, SRCCOPY)) {
    out.pixels.assign(size, CLR_INVALID);  // nothing read: nothing of an earlier capture stays
    return;
  }
  GdiFlush();
  for (int y = 0; y < clippedHeight; ++y) {
    const std::uint32_t* source =
        capture_.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(capture_.width);
    Colorref* target =
        out.pixels.data() +
        static_cast<std::size_t>(top - rect.top + y) * static_cast<std::size_t>(width) +
        static_cast<std::size_t>(left - rect.left);
    for (int x = 0; x < clippedWidth; ++x) {
      const std::uint32_t bgra = source[x];  // 0x00RRGGBB in a 32-bpp DIB
      target[x] = ((bgra & 0xFFu) << 16) | (bgra & 0xFF00u) | ((bgra >> 16) & 0xFFu);
    }
  }
}

void Win32Desktop::ReadDpi() {
  if (dpiX_ != 0) return;
  HDC screen = ::GetDC(nullptr);
  dpiX_ = GetDeviceCaps(screen, LOGPIXELSX);
  dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  if (dpiX_ <= 0) dpiX_ = 96;
  if (dpiY_ <= 0) dpiY_ = 96;
}

float Win32Desktop::TwipsPerPixelX() {
  ReadDpi();
  return 1440.0f / static_cast<float>(dpiX_);
}

float Win32Desktop::TwipsPerPixelY() {
  ReadDpi();
  return 1440.0f / static_cast<float>(dpiY_);
}

}  // namespace orv::win32
