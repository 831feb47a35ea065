// The visible top-level X windows, bottom first, for a screen read composed from their own
// contents: under XWayland (and other compositors that keep no picture in the root window) the
// root cannot be read (XGetImage fails with BadMatch, XShmGetImage reads black), while every
// top-level X window's own contents read exactly what the compositor shows of it. And which of
// the two the server offers: the root's picture, or only the windows' own.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/screen_geometry.h"

namespace orv::x11 {

// A viewable InputOutput child of the root: its inside (within its border) in root
// coordinates, and the depth and visual its contents are read in.
struct ShownWindow {
  Window window = None;
  PixelRect inside;
  int depth = 0;
  Visual* visual = nullptr;
};

// XQueryTree of the root gives the stacking order bottom first; each child is kept if it is
// viewable and InputOutput. A child gone between the two requests is left out.
std::vector<ShownWindow> ShownTopLevelWindows(Display* display);

// The shown top-level windows kept between reads: read again only after the server reported a
// change among the root's children (created, destroyed, mapped, unmapped, moved, resized or
// restacked: SubstructureNotify on the root, on a connection of its own so that the form host's
// event loop is left alone). Without that connection, read again every time.
class ShownWindowWatch {
 public:
  explicit ShownWindowWatch(Display* display);
  ~ShownWindowWatch();
  ShownWindowWatch(const ShownWindowWatch&) = delete;
  ShownWindowWatch& operator=(const ShownWindowWatch&) = delete;

  // Bottom first, as ShownTopLevelWindows gives them.
  const std::vector<ShownWindow>& Shown();
  // The next Shown() asks the server again (a read of one of them failed).
  void Forget() { stale_ = true; }

 private:
  Display* display_;
  Display* watch_ = nullptr;
  bool stale_ = true;
  std::vector<ShownWindow> shown_;
};

// Where the screen is read from: the root window's picture, or each shown window's own.
enum class ScreenSource { Root, Windows };

// ORVELER_X11_SCREEN=windows (or =root) forces one; anything else lets the server's answers
// decide. Read once, at the screen's start.
enum class ForcedScreenSource { Unforced, Root, Windows };
ForcedScreenSource ScreenSourceFromEnvironment();

// What the server offers: Windows when a one-pixel read of the root fails, or when the root
// reads black over a sample of a shown window whose own contents are not black; else Root
// (also with no window shown: nothing says otherwise yet).
ScreenSource DecideScreenSource(Display* display);

}  // namespace orv::x11
