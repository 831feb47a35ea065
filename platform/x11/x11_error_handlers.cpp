#include "platform/x11/x11_error_handlers.h"

#include <cstdio>
#include <cstdlib>

namespace orv::x11 {
namespace {

// Errors written out in full; after these only the count goes on (a window gone from under a
// drawing loop can bring the same error many times over).
constexpr std::uint64_t ReportedErrors = 20;
constexpr int ErrorTextBytes = 160;

const char* reportingProgram = "";
ConnectionLostEnding connectionLostEnding = nullptr;
std::uint64_t untrappedErrors = 0;

int ReportError(Display* display, XErrorEvent* error) {
  ++untrappedErrors;
  if (untrappedErrors <= ReportedErrors) {
    char text[ErrorTextBytes] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(
        stderr, "%s: X error ignored: %s (request %u.%u, resource 0x%lx)\n", reportingProgram, text,
        static_cast<unsigned>(error->request_code), static_cast<unsigned>(error->minor_code),
        error->resourceid);
    if (untrappedErrors == ReportedErrors)
      std::fprintf(stderr, "%s: further X errors are ignored without a word\n", reportingProgram);
  }
  return 0;
}

int EndOnLostConnection(Display* display) {
  if (connectionLostEnding != nullptr) connectionLostEnding(DisplayString(display));
  // Xlib ends the process when this returns; an ending that returned is not given that chance.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

void InstallErrorHandlers(const char* programName, ConnectionLostEnding ending) {
  reportingProgram = programName;
  connectionLostEnding = ending;
  XSetErrorHandler(ReportError);
  XSetIOErrorHandler(EndOnLostConnection);
}

std::uint64_t UntrappedErrorCount() { return untrappedErrors; }

}  // namespace orv::x11
