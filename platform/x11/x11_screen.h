// Reads the screen as COLORREF values: one pixel at a time through XGetImage, and whole
// rectangles in one XShmGetImage into a shared-memory segment that is kept for the next read
// (plain XGetImage when the server offers no MIT-SHM, as over a network). Points off the screen
// read CLR_INVALID.
//
// It reads from the root window where the server keeps the screen's picture there. Where it
// does not (XWayland: the root's reads fail or come back black; window_contents.h), it reads
// from the visible top-level X windows' own contents in stacking order, each clipped to itself,
// and a point where no X window lies reads CLR_INVALID: a pixel and a capture of it read the
// same either way. Which of the two is decided at the start, and again after a read fails (or
// when a capture of the root comes back all black after one that was not); ORVELER_X11_SCREEN=
// windows or =root forces one.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <optional>

#include "platform/screen_capture.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/window_contents.h"

namespace orv::x11 {

class X11Screen {
 public:
  explicit X11Screen(Display* display);
  ~X11Screen();  // detaches the shared segment; it was marked for removal when attached
  X11Screen(const X11Screen&) = delete;
  X11Screen& operator=(const X11Screen&) = delete;

  PixelRect Bounds() const;
  Colorref PixelAt(std::int32_t x, std::int32_t y);
  void Capture(const PixelRect& rect, ScreenCapture& out);
  bool SharesMemory() const { return sharedMemoryOffered_; }
  // Whether reads come from the windows' own contents (else from the root window).
  bool ReadsWindowContents() const { return source_ == ScreenSource::Windows; }
  // The screen's dots per inch, from its size in millimetres, to the nearest whole dot.
  int DotsPerInchX() const;
  int DotsPerInchY() const;

 private:
  // A shared image of exactly width × height, in a segment big enough for it.
  XImage* SharedImage(int width, int height);
  void DestroySharedImage();
  std::size_t WholeScreenImageBytes();
  bool AttachSegment(std::size_t bytes);
  void DetachSegment();
  // The source for the next read: decided again when the last read failed, unless forced.
  ScreenSource Source();
  // Reads width × height at (x, y) of the drawable (of the given depth, in the given pixel
  // format) into out at (column, row); false when the read failed.
  bool ReadInto(
      Drawable drawable, int depth, const PixelFormat& format, int x, int y, int width,
      int height, ScreenCapture& out, int column, int row);
  // The clipped rectangle from the shown windows, bottom first, each clipped to its inside;
  // pixels where no window lies are left as they are.
  void ComposeFromWindows(const PixelRect& clipped, ScreenCapture& out);
  Colorref WindowPixelAt(std::int32_t x, std::int32_t y);
  ShownWindowWatch& Windows();
  const PixelFormat& FormatOf(const ShownWindow& window);
  // Converts the image's pixels into out, row by row, starting at (column, row) of out.
  void ConvertImage(
      const XImage& image, const PixelFormat& format, ScreenCapture& out, int column,
      int row) const;

  Display* display_;
  Window root_;
  Visual* visual_;
  int depth_;
  PixelFormat format_;
  ForcedScreenSource forced_;
  ScreenSource source_ = ScreenSource::Root;
  bool decideAgain_ = false;  // a read failed: the next one asks the server again
  bool blackJudged_ = false;  // the last capture of the root read black and was judged
  // The pixel format of a shown window whose visual is not the screen's own (a 32-bit one).
  VisualID otherVisual_ = 0;
  std::optional<PixelFormat> otherFormat_;
  std::optional<ShownWindowWatch> shownWindows_;  // made on the first read from the windows
  bool sharedMemoryOffered_ = false;
  XShmSegmentInfo segment_{};
  std::size_t segmentBytes_ = 0;   // 0: no segment attached
  XImage* sharedImage_ = nullptr;  // header only; its data is the segment
};

}  // namespace orv::x11
