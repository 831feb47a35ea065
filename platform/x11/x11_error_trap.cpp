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

// Waits until the server has answered every request sent so far, so that their errors have all
// reached the handler that is set. When the last request sent has been answered already (it had a
// reply), every error before it has come too, since the server answers in order: no round trip.
void Settle(Display* display) {
  if (LastKnownRequestProcessed(display) + 1 == NextRequest(display)) return;
  XSync(display, False);
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display) {
  Settle(display_);  // errors of earlier requests belong to the previous handler
  firstErrorCode = Success;
  trapSet = true;
  previous_ = XSetErrorHandler(RecordError);
}

X11ErrorTrap::~X11ErrorTrap() {
  Settle(display_);
  XSetErrorHandler(previous_);
  trapSet = false;
}

int X11ErrorTrap::Check() {
  Settle(display_);
  return trapSet ? firstErrorCode : Success;
}

}  // namespace orv::x11
