/*
 * Keeps the program's desktop and form host as plain pointers that it does not own. SetPlatform
 * must store them before either accessor is called, since an accessor that finds null prints a
 * message and aborts.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace orv {
namespace {
Desktop* currentDesktop = nullptr;
FormHost* currentFormHost = nullptr;

[[noreturn]] void NoPlatform(const char* what) {
  std::fprintf(stderr, "Orveler: no %s was set at start-up\n", what);
  std::abort();
}
}  // namespace

Desktop& CurrentDesktop() {
  if (currentDesktop == nullptr) NoPlatform("desktop");
  return *currentDesktop;
}

FormHost& CurrentFormHost() {
  if (currentFormHost == nullptr) NoPlatform("form host");
  return *currentFormHost;
}

void SetPlatform(Desktop* desktop, FormHost* formHost) {
  currentDesktop = desktop;
  currentFormHost = formHost;
}

}  // namespace orv
