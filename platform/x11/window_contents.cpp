#include "platform/x11/window_contents.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/x11/x11_error_trap.h"

namespace orv::x11 {
namespace {

constexpr unsigned long AllPlanesMask = ~0ul;
// The part of a shown window compared with the root when deciding: enough pixels that a
// painted window is not all black, few enough that the decision costs little.
constexpr int SampleSidePx = 64;

// Whether every pixel of the image has the value 0 (black, whatever the visual).
bool AllZero(XImage* image) {
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x)
      if (XGetPixel(image, x, y) != 0) return false;
  return true;
}

// The children of the root, bottom first.
std::vector<Window> TopLevelWindows(Display* display) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
    return {};
  std::vector<Window> windows(children, children + count);
  if (children != nullptr) XFree(children);
  return windows;
}

// Whether the child is shown: viewable and InputOutput. A child destroyed since the tree was
// read fails here (its error goes to the handler, which ignores it) and is not.
bool Shown(Display* display, Window window, ShownWindow& shown) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  if (attributes.map_state != IsViewable || attributes.c_class != InputOutput) return false;
  const int left = attributes.x + attributes.border_width;
  const int top = attributes.y + attributes.border_width;
  shown = {
      window, PixelRect{left, top, left + attributes.width, top + attributes.height},
      attributes.depth, attributes.visual};
  return true;
}

}  // namespace

std::vector<ShownWindow> ShownTopLevelWindows(Display* display) {
  std::vector<ShownWindow> shown;
  for (const Window window : TopLevelWindows(display)) {
    ShownWindow one;
    if (Shown(display, window, one)) shown.push_back(one);
  }
  return shown;
}

ShownWindowWatch::ShownWindowWatch(Display* display) : display_(display) {
  watch_ = XOpenDisplay(DisplayString(display));
  if (watch_ == nullptr) return;
  XSelectInput(watch_, DefaultRootWindow(watch_), SubstructureNotifyMask);
  XSync(watch_, False);
}

ShownWindowWatch::~ShownWindowWatch() {
  if (watch_ != nullptr) XCloseDisplay(watch_);
}

const std::vector<ShownWindow>& ShownWindowWatch::Shown() {
  // The changes reported so far are taken before the windows are read: one reported after that
  // read marks them for the next.
  if (watch_ == nullptr) stale_ = true;
  while (watch_ != nullptr && XPending(watch_) > 0) {
    XEvent event;
    XNextEvent(watch_, &event);
    stale_ = true;
  }
  if (stale_) {
    shown_ = ShownTopLevelWindows(display_);
    stale_ = false;
  }
  return shown_;
}

ForcedScreenSource ScreenSourceFromEnvironment() {
  const char* value = std::getenv("ORVELER_X11_SCREEN");
  if (value == nullptr) return ForcedScreenSource::Unforced;
  if (std::strcmp(value, "windows") == 0) return ForcedScreenSource::Windows;
  if (std::strcmp(value, "root") == 0) return ForcedScreenSource::Root;
  return ForcedScreenSource::Unforced;
}

ScreenSource DecideScreenSource(Display* display) {
  const Window root = DefaultRootWindow(display);
  const int screen = DefaultScreen(display);
  const PixelRect bounds{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  X11ErrorTrap trap(display);
  XImage* pixel = XGetImage(display, root, 0, 0, 1, 1, AllPlanesMask, ZPixmap);
  if (pixel == nullptr || trap.Check() != Success) {
    if (pixel != nullptr) XDestroyImage(pixel);
    return ScreenSource::Windows;
  }
  XDestroyImage(pixel);

  // From the top down: the first shown window whose own sample is not black says whether the
  // root shows anything where it lies.
  const std::vector<ShownWindow> shown = ShownTopLevelWindows(display);
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    const PixelRect& inside = it->inside;
    const int left = std::max(inside.left, bounds.left), top = std::max(inside.top, bounds.top);
    const int right = std::min(inside.right, bounds.right),
              bottom = std::min(inside.bottom, bounds.bottom);
    if (left >= right || top >= bottom) continue;
    const int width = std::min(right - left, SampleSidePx);
    const int height = std::min(bottom - top, SampleSidePx);
    const int x = left + (right - left - width) / 2, y = top + (bottom - top - height) / 2;
    XImage* own = XGetImage(
        display, it->window, x - inside.left, y - inside.top, static_cast<unsigned>(width),
        static_cast<unsigned>(height), AllPlanesMask, ZPixmap);
    if (own == nullptr) continue;
    const bool ownBlack = AllZero(own);
    XDestroyImage(own);
    if (ownBlack) continue;
    XImage* onRoot = XGetImage(
        display, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
        AllPlanesMask, ZPixmap);
    if (onRoot == nullptr) return ScreenSource::Windows;
    const bool rootBlack = AllZero(onRoot);
    XDestroyImage(onRoot);
    return rootBlack ? ScreenSource::Windows : ScreenSource::Root;
  }
  return ScreenSource::Root;
}

}  // namespace orv::x11
