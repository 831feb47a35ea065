#include "platform/x11/display_dpi.h"

#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>

namespace orv::x11 {
namespace {

// What a screen can plausibly have; a value outside is a typo in someone's resources.
constexpr float FewestPlausibleDpi = 48.0f;
constexpr float MostPlausibleDpi = 480.0f;

}  // namespace

std::optional<float> ResourceDotsPerInch(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return std::nullopt;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return std::nullopt;
  std::optional<float> dpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) == True &&
      value.addr != nullptr && type != nullptr && std::strcmp(type, "String") == 0) {
    char* end = nullptr;
    const float read = std::strtof(value.addr, &end);
    if (end != value.addr && read >= FewestPlausibleDpi && read <= MostPlausibleDpi) dpi = read;
  }
  XrmDestroyDatabase(database);
  return dpi;
}

DotsPerInch ReadDotsPerInch(Display* display, DotsPerInch fromMillimetres) {
  if (const std::optional<float> resource = ResourceDotsPerInch(display))
    return DotsPerInch{*resource, *resource};
  return fromMillimetres;
}

}  // namespace orv::x11
