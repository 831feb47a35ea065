// The program's pictures at the screen's resolution. The pictures (the icon, the two
// calibration pictures) are drawn for 96 dots per inch, 15 twips to a pixel, as the designs'
// picture boxes are; at another resolution they are scaled with the rest of the window, and
// smoothly: every pixel of the result weighs the source pixels under it with a tent filter
// (bilinear when enlarging, an average over the pixels it covers when shrinking), so that a 2x
// picture shows no doubled pixels and a shrunk one drops none.
#pragma once

#include <cstdint>
#include <vector>

namespace orv {

// The twips one pixel of the program's pictures spans.
constexpr float PictureTwipsPerPixel = 15.0f;

// How many screen pixels `pictureLength` picture pixels take at twipsPerPixel (at least 1).
std::int32_t PicturePixels(std::int32_t pictureLength, float twipsPerPixel);

// Interleaved 8-bit pixels, rows top first, no padding. channels 3 is RGB (or BGR: the order of
// the colours does not matter); 4 has alpha last, and colours are weighed by their alpha, so
// that what is see-through lends no colour to its neighbours.
struct PixelPicture {
  int width = 0;
  int height = 0;
  int channels = 3;
  std::vector<std::uint8_t> pixels;
};

// `from` at width x height (each at least 1).
PixelPicture ScalePicture(const PixelPicture& from, int width, int height);

}  // namespace orv
