// Reads the screen from the root window, as COLORREF values: one pixel at a time through
// XGetImage, and whole rectangles in one XShmGetImage into a shared-memory segment that is
// kept for the next read (plain XGetImage when the server offers no MIT-SHM, as over a
// network). Points off the screen read CLR_INVALID.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

#include "platform/screen_capture.h"
#include "platform/x11/pixel_format.h"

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
  // Converts the image's pixels into out, row by row, starting at (column, row) of out.
  void ConvertImage(const XImage& image, ScreenCapture& out, int column, int row) const;

  Display* display_;
  Window root_;
  Visual* visual_;
  int depth_;
  PixelFormat format_;
  bool sharedMemoryOffered_ = false;
  XShmSegmentInfo segment_{};
  std::size_t segmentBytes_ = 0;   // 0: no segment attached
  XImage* sharedImage_ = nullptr;  // header only; its data is the segment
};

}  // namespace orv::x11
