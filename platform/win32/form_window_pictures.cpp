// A form window's pictures: each picture control's bitmap, drawn for 96 dpi, loaded from the
// program's resources and scaled to the screen's resolution.
#include "platform/win32/form_window.h"

#include <cstdint>
#include <vector>

#include "platform/picture_scaling.h"
#include "platform/win32/wide_text.h"

namespace orv::win32 {
namespace {

// A picture drawn for 96 dpi at the screen's resolution: scaled once, smoothly, by the same
// scaler the Linux edition uses (picture_scaling.h), so both show the same pixels. The loaded
// bitmap is kept as it is at 96 dpi, or when it cannot be read.
HBITMAP ScaledToScreen(HBITMAP loaded, float twipsPerPixelX, float twipsPerPixelY) {
  BITMAP info{};
  if (loaded == nullptr || GetObjectW(loaded, sizeof info, &info) == 0) return loaded;
  const int width = PicturePixels(info.bmWidth, twipsPerPixelX);
  const int height = PicturePixels(info.bmHeight, twipsPerPixelY);
  if (width == info.bmWidth && height == info.bmHeight) return loaded;

  constexpr int Channels = 4;  // 32-bit rows: blue, green, red, unused
  auto header = [](int w, int h) {
    BITMAPINFO bitmap{};
    bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
    bitmap.bmiHeader.biWidth = w;
    bitmap.bmiHeader.biHeight = -h;  // top row first
    bitmap.bmiHeader.biPlanes = 1;
    bitmap.bmiHeader.biBitCount = 32;
    bitmap.bmiHeader.biCompression = BI_RGB;
    return bitmap;
  };
  BITMAPINFO source = header(info.bmWidth, info.bmHeight);
  std::vector<std::uint8_t> bits(
      static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight) * Channels);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(
      screen, loaded, 0, static_cast<UINT>(info.bmHeight), bits.data(), &source, DIB_RGB_COLORS);
  HBITMAP scaled = nullptr;
  if (rows == info.bmHeight) {
    PixelPicture picture{info.bmWidth, info.bmHeight, 3, {}};
    picture.pixels.reserve(bits.size() / Channels * 3);
    for (std::size_t i = 0; i < bits.size(); i += Channels)
      picture.pixels.insert(picture.pixels.end(), {bits[i], bits[i + 1], bits[i + 2]});
    const PixelPicture large = ScalePicture(picture, width, height);
    std::vector<std::uint8_t> out(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Channels, 0);
    for (std::size_t p = 0, q = 0; p < large.pixels.size(); p += 3, q += Channels) {
      out[q] = large.pixels[p];
      out[q + 1] = large.pixels[p + 1];
      out[q + 2] = large.pixels[p + 2];
    }
    BITMAPINFO target = header(width, height);
    scaled =
        CreateDIBitmap(screen, &target.bmiHeader, CBM_INIT, out.data(), &target, DIB_RGB_COLORS);
  }
  ReleaseDC(nullptr, screen);
  if (scaled == nullptr) return loaded;
  DeleteObject(loaded);
  return scaled;
}

}  // namespace

// The design's picture, a bitmap resource of the program named as the design names it, shown
// by the control (SS_BITMAP) at the screen's resolution; nothing where it cannot be loaded.
void FormWindow::SetPicture(ControlState& control, float twipsPerPixelX, float twipsPerPixelY) {
  const std::wstring name = Widen(control.design->picture);
  control.picture = ScaledToScreen(
      static_cast<HBITMAP>(LoadImageW(ProgramInstance(), name.c_str(), IMAGE_BITMAP, 0, 0, 0)),
      twipsPerPixelX, twipsPerPixelY);
  if (control.picture != nullptr)
    SendMessageW(
        control.window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(control.picture));
}

}  // namespace orv::win32
