#include "platform/x11/x11_error_trap.h"

namespace orv::x11 {
namespace {

// The trap that is set; traps do not nest (each is set and checked within one call).
int firstErrorCode = Success;
bool trapSet = false;

int RecordError(Display*, XErrorEvent* error) {
  if (firstErrorCode == Success) firstErrorCode = error->error_code;
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display) {
  XSync(display_, False);  // errors of earlier requests belong to the previous handler
  firstErrorCode = Success;
  trapSet = true;
  previous_ = XSetErrorHandler(RecordError);
}

X11ErrorTrap::~X11ErrorTrap() {
  XSync(display_, False);
  XSetErrorHandler(previous_);
  trapSet = false;
}

int X11ErrorTrap::Check() {
  XSync(display_, False);
  return trapSet ? firstErrorCode : Success;
}

}  // namespace orv::x11
