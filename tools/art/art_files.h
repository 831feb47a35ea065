// The program's picture files as they are committed under app/resources and compiled into the
// executable: the icon and the two calibration pictures, encoded byte for byte.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orv::art {

constexpr std::string_view IconFileName = "orveler.ico";
constexpr std::string_view StepOneFileName = "step1.bmp";
constexpr std::string_view StepTwoFileName = "step2.bmp";

struct ArtFile {
  std::string_view name;
  std::vector<std::uint8_t> bytes;
};

// Draws and encodes all three files; the same bytes on every call.
std::vector<ArtFile> MakeArtFiles();

}  // namespace orv::art
