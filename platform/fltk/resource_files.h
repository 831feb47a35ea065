// The program's picture files, compiled in from app/resources: the icon (.ico) and the two
// calibration pictures (.bmp), under the names the designs use ("ORVELER", "STEP1", "STEP2").
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orv::fltk {

// The file's bytes; empty for a name that is not a resource.
std::span<const std::uint8_t> ResourceFile(std::string_view name);

}  // namespace orv::fltk
