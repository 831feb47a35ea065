#include "platform/x11/x11_screen.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/x11/x11_error_trap.h"

namespace orv::x11 {
namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr int FallbackDotsPerInch = 96;
// A screen claiming fewer or more dots per inch than these reports its size wrongly.
constexpr int FewestPlausibleDotsPerInch = 48;
constexpr int MostPlausibleDotsPerInch = 480;
constexpr unsigned long AllPlanesMask = ~0ul;
constexpr int HostByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

int DotsPerInch(int pixels, int millimetres) {
  if (pixels <= 0 || millimetres <= 0) return FallbackDotsPerInch;
  const double dots =
      static_cast<double>(pixels) * MillimetresPerInch / static_cast<double>(millimetres);
  const int whole = static_cast<int>(std::lround(dots));
  if (whole < FewestPlausibleDotsPerInch || whole > MostPlausibleDotsPerInch)
    return FallbackDotsPerInch;
  return whole;
}

// The capture's conversion is bound by reading what the server has just written into the
// segment, which comes from another processor's cache. On x86-64 it is built twice, for AVX2
// and for any x86-64, and the loader picks the one the processor runs: the wider loads keep
// more of those lines in flight, and it then costs what a memcpy out of the segment costs.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define ORV_ALSO_FOR_AVX2 __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef ORV_ALSO_FOR_AVX2
#define ORV_ALSO_FOR_AVX2
#endif

// 0x00RRGGBB pixels of a 24- or 32-bit screen become 0x00BBGGRR; the padding byte is dropped.
// Read straight from the segment (rows of 32-bit pixels, 4-byte aligned) in one pass: copying
// them out first and converting the copy would read and write every byte twice.
ORV_ALSO_FOR_AVX2 void SwapRedAndBlue(
    const Colorref* __restrict source, Colorref* __restrict target, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Colorref pixel = source[i];
    target[i] = ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
  }
}

}  // namespace

X11Screen::X11Screen(Display* display)
    : display_(display),
      root_(DefaultRootWindow(display)),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      depth_(DefaultDepth(display, DefaultScreen(display))),
      format_(visual_->red_mask, visual_->green_mask, visual_->blue_mask),
      forced_(ScreenSourceFromEnvironment()) {
  sharedMemoryOffered_ = XShmQueryExtension(display_) == True;
  decideAgain_ = true;
  Source();
}

X11Screen::~X11Screen() {
  DestroySharedImage();
  DetachSegment();
}

PixelRect X11Screen::Bounds() const {
  const int screen = DefaultScreen(display_);
  return PixelRect{0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

int X11Screen::DotsPerInchX() const {
  const int screen = DefaultScreen(display_);
  return DotsPerInch(DisplayWidth(display_, screen), DisplayWidthMM(display_, screen));
}

int X11Screen::DotsPerInchY() const {
  const int screen = DefaultScreen(display_);
  return DotsPerInch(DisplayHeight(display_, screen), DisplayHeightMM(display_, screen));
}

ScreenSource X11Screen::Source() {
  if (forced_ != ForcedScreenSource::Unforced) {
    source_ = forced_ == ForcedScreenSource::Windows ? ScreenSource::Windows : ScreenSource::Root;
  } else if (decideAgain_) {
    source_ = DecideScreenSource(display_);
  }
  decideAgain_ = false;
  return source_;
}

Colorref X11Screen::PixelAt(std::int32_t x, std::int32_t y) {
  const PixelRect bounds = Bounds();
  if (x < bounds.left || y < bounds.top || x >= bounds.right || y >= bounds.bottom)
    return CLR_INVALID;
  if (Source() == ScreenSource::Windows) return WindowPixelAt(x, y);
  XImage* image = XGetImage(display_, root_, x, y, 1, 1, AllPlanesMask, ZPixmap);
  if (image == nullptr) {
    decideAgain_ = true;
    if (Source() == ScreenSource::Windows) return WindowPixelAt(x, y);
    return CLR_INVALID;
  }
  const Colorref colour = format_.ToColorref(XGetPixel(image, 0, 0));
  XDestroyImage(image);
  return colour;
}

// The topmost shown window whose inside holds the point gives its colour; none gives none.
Colorref X11Screen::WindowPixelAt(std::int32_t x, std::int32_t y) {
  const std::vector<ShownWindow>& shown = Windows().Shown();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    const PixelRect& inside = it->inside;
    if (x < inside.left || y < inside.top || x >= inside.right || y >= inside.bottom) continue;
    XImage* image = XGetImage(
        display_, it->window, x - inside.left, y - inside.top, 1, 1, AllPlanesMask, ZPixmap);
    if (image == nullptr) {
      decideAgain_ = true;
      Windows().Forget();
      return CLR_INVALID;
    }
    const Colorref colour = FormatOf(*it).ToColorref(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return colour;
  }
  return CLR_INVALID;
}

ShownWindowWatch& X11Screen::Windows() {
  if (!shownWindows_) shownWindows_.emplace(display_);
  return *shownWindows_;
}

const PixelFormat& X11Screen::FormatOf(const ShownWindow& window) {
  if (window.visual == nullptr || window.visual == visual_ ||
      (window.visual->red_mask == visual_->red_mask &&
       window.visual->green_mask == visual_->green_mask &&
       window.visual->blue_mask == visual_->blue_mask))
    return format_;
  if (!otherFormat_ || otherVisual_ != window.visual->visualid) {
    otherFormat_.emplace(
        window.visual->red_mask, window.visual->green_mask, window.visual->blue_mask);
    otherVisual_ = window.visual->visualid;
  }
  return *otherFormat_;
}

void X11Screen::Capture(const PixelRect& rect, ScreenCapture& out) {
  out.rect = rect;
  const int width = std::max(rect.Width(), 0);
  const int height = std::max(rect.Height(), 0);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const PixelRect bounds = Bounds();
  const int left = std::max(rect.left, bounds.left), top = std::max(rect.top, bounds.top);
  const int right = std::min(rect.right, bounds.right),
            bottom = std::min(rect.bottom, bounds.bottom);
  const bool wholeOnScreen =
      left == rect.left && top == rect.top && right == rect.right && bottom == rect.bottom;
  const PixelRect clipped{left, top, right, bottom};
  if (Source() == ScreenSource::Windows) {
    out.pixels.assign(count, CLR_INVALID);
    if (left < right && top < bottom) ComposeFromWindows(clipped, out);
    return;
  }
  if (wholeOnScreen) {
    out.pixels.resize(count);  // every pixel is written below
  } else {
    out.pixels.assign(count, CLR_INVALID);
  }
  if (left >= right || top >= bottom) return;
  const bool read = ReadInto(
      root_, depth_, format_, left, top, right - left, bottom - top, out, left - rect.left,
      top - rect.top);
  // A failed read, or a root that reads black all over, may be a server that keeps no picture
  // in the root: asked again, and read from the windows if so.
  // A run of black captures is judged once: a dark scene on a root that shows the screen does
  // not ask the server on every read.
  const bool black = read && std::all_of(out.pixels.begin(), out.pixels.end(),
                                         [](Colorref pixel) { return pixel == 0; });
  const bool blackJudgedAlready = black && blackJudged_;
  blackJudged_ = black;
  if (!read || (black && !blackJudgedAlready)) {
    decideAgain_ = true;
    if (Source() == ScreenSource::Windows) {
      std::fill(out.pixels.begin(), out.pixels.end(), CLR_INVALID);
      ComposeFromWindows(clipped, out);
      return;
    }
  }
  if (!read && wholeOnScreen) std::fill(out.pixels.begin(), out.pixels.end(), CLR_INVALID);
}

bool X11Screen::ReadInto(
    Drawable drawable, int depth, const PixelFormat& format, int x, int y, int width,
    int height, ScreenCapture& out, int column, int row) {
  if (depth == depth_) {
    if (XImage* shared = SharedImage(width, height)) {
      if (!XShmGetImage(display_, drawable, shared, x, y, AllPlanesMask)) return false;
      ConvertImage(*shared, format, out, column, row);
      return true;
    }
  }
  XImage* image = XGetImage(
      display_, drawable, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
      AllPlanesMask, ZPixmap);
  if (image == nullptr) return false;
  ConvertImage(*image, format, out, column, row);
  XDestroyImage(image);
  return true;
}

void X11Screen::ComposeFromWindows(const PixelRect& clipped, ScreenCapture& out) {
  bool failed = false;
  for (const ShownWindow& shown : Windows().Shown()) {
    const PixelRect& inside = shown.inside;
    const int left = std::max(clipped.left, inside.left), top = std::max(clipped.top, inside.top);
    const int right = std::min(clipped.right, inside.right),
              bottom = std::min(clipped.bottom, inside.bottom);
    if (left >= right || top >= bottom) continue;
    // A window gone since the tree was read leaves what lies below it; the next read asks the
    // server again.
    if (!ReadInto(
            shown.window, shown.depth, FormatOf(shown), left - inside.left, top - inside.top,
            right - left, bottom - top, out, left - out.rect.left, top - out.rect.top))
      failed = true;
  }
  if (failed) {
    decideAgain_ = true;
    Windows().Forget();
  }
}

XImage* X11Screen::SharedImage(int width, int height) {
  if (!sharedMemoryOffered_) return nullptr;
  if (sharedImage_ != nullptr && sharedImage_->width == width && sharedImage_->height == height)
    return sharedImage_;
  DestroySharedImage();
  XImage* image = XShmCreateImage(
      display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
      static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image == nullptr) return nullptr;
  const std::size_t bytes =
      static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
  if (bytes > segmentBytes_) {
    // One segment the size of the whole screen serves every later read.
    DetachSegment();
    if (!AttachSegment(std::max(bytes, WholeScreenImageBytes()))) {
      XDestroyImage(image);          // no data attached yet
      sharedMemoryOffered_ = false;  // from now on plain XGetImage
      return nullptr;
    }
  }
  image->data = segment_.shmaddr;
  sharedImage_ = image;
  return sharedImage_;
}

// Frees the image's header only: its data is the segment, which DetachSegment gives back.
void X11Screen::DestroySharedImage() {
  if (sharedImage_ == nullptr) return;
  sharedImage_->data = nullptr;
  XDestroyImage(sharedImage_);
  sharedImage_ = nullptr;
}

std::size_t X11Screen::WholeScreenImageBytes() {
  const PixelRect bounds = Bounds();
  XImage* whole = XShmCreateImage(
      display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
      static_cast<unsigned>(bounds.Width()), static_cast<unsigned>(bounds.Height()));
  if (whole == nullptr) return 0;
  const std::size_t bytes =
      static_cast<std::size_t>(whole->bytes_per_line) * static_cast<std::size_t>(bounds.Height());
  XDestroyImage(whole);
  return bytes;
}

bool X11Screen::AttachSegment(std::size_t bytes) {
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* address = shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  segment_.shmid = id;
  segment_.shmaddr = static_cast<char*>(address);
  segment_.readOnly = False;
  int attachError = Success;
  {
    X11ErrorTrap trap(display_);
    XShmAttach(display_, &segment_);
    attachError = trap.Check();
  }
  // Marked for removal at once: the system frees it when both the server and this process
  // have detached, also when the program is killed.
  shmctl(id, IPC_RMID, nullptr);
  if (attachError != Success) {
    shmdt(address);
    segment_ = XShmSegmentInfo{};
    return false;
  }
  segmentBytes_ = bytes;
  return true;
}

void X11Screen::DetachSegment() {
  if (segmentBytes_ == 0) return;
  XShmDetach(display_, &segment_);
  XSync(display_, False);
  shmdt(segment_.shmaddr);
  segment_ = XShmSegmentInfo{};
  segmentBytes_ = 0;
}

void X11Screen::ConvertImage(
    const XImage& image, const PixelFormat& format, ScreenCapture& out, int column,
    int row) const {
  const auto outWidth = static_cast<std::size_t>(out.rect.Width());
  const bool hostOrder = image.byte_order == HostByteOrder;
  const bool eightBitRgb =
      hostOrder && image.bits_per_pixel == 32 && format.IsEightBitsPerChannelRgb();
  const bool sixteenBit =
      hostOrder && image.bits_per_pixel == 16 && !format.SixteenBitTable().empty();
  const Colorref* table = sixteenBit ? format.SixteenBitTable().data() : nullptr;
  for (int y = 0; y < image.height; ++y) {
    const char* source =
        image.data + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.bytes_per_line);
    Colorref* target = out.pixels.data() + static_cast<std::size_t>(row + y) * outWidth +
                       static_cast<std::size_t>(column);
    if (eightBitRgb) {
      SwapRedAndBlue(
          reinterpret_cast<const Colorref*>(source), target, static_cast<std::size_t>(image.width));
    } else if (sixteenBit) {
      for (int x = 0; x < image.width; ++x) {
        std::uint16_t pixel;
        std::memcpy(&pixel, source + 2 * x, sizeof pixel);
        target[x] = table[pixel];
      }
    } else {
      auto* anyImage = const_cast<XImage*>(&image);  // XGetPixel takes no const image
      for (int x = 0; x < image.width; ++x)
        target[x] = format.ToColorref(XGetPixel(anyImage, x, y));
    }
  }
}

}  // namespace orv::x11
