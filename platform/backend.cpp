/*
 * Holds the one backend pointer without owning it; CurrentBackend aborts with a message while none
 * is set.
 */
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace orv {
namespace {
Backend* current = nullptr;
}

Backend& CurrentBackend() {
  if (current == nullptr) {
    std::fputs("Orveler: no platform backend was set at start-up\n", stderr);
    std::abort();
  }
  return *current;
}

void SetBackend(Backend* backend) { current = backend; }

}  // namespace orv
