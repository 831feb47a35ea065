/*
 * Resamples pictures in two passes, first along the rows and then down the columns. For each axis
 * a table of weights is worked out once per target pixel and reused for every row or column. The
 * rows pass leaves unrounded floats at the target width and the source height; the columns pass
 * blends those and rounds only at the end.
 */
#include "platform/picture_scaling.h"

#include <algorithm>
#include <cmath>

#include "platform/design_geometry.h"

namespace orv {
namespace {

// The source pixels one destination pixel weighs along an axis, with their weights summing to 1.
struct Taps {
  int first = 0;               // the first source index (clamped ones repeat the edge)
  std::vector<float> weights;  // for first, first + 1, ...
};

// Enlarging 2 pixels to 4 gives scale 0.5 and radius 1; target 0 has its centre at -0.25 and
// weighs sources -1 and 0 by 0.25 and 0.75. Indexes may thus lie outside the picture, and the
// reader has to clamp them.
std::vector<Taps> AxisTaps(int sourceLength, int targetLength) {
  const double scale = static_cast<double>(sourceLength) / targetLength;
  const double radius = std::max(1.0, scale);  // shrinking widens the tent over what it covers
  std::vector<Taps> taps(static_cast<std::size_t>(targetLength));
  for (int d = 0; d < targetLength; ++d) {
    const double centre = (d + 0.5) * scale - 0.5;  // pixel centres line up
    // The +1 here and the -1 below leave out sources exactly on the tent's ends, where the weight
    // is zero.
    const int first = static_cast<int>(std::floor(centre - radius)) + 1;
    const int last = static_cast<int>(std::ceil(centre + radius)) - 1;
    Taps& t = taps[static_cast<std::size_t>(d)];
    t.first = first;
    double sum = 0.0;
    for (int s = first; s <= last; ++s) {
      const double w = std::max(0.0, 1.0 - std::abs(s - centre) / radius);
      t.weights.push_back(static_cast<float>(w));
      sum += w;
    }
    // Shrinking 4 to 2, the raw weights 0.25, 0.75, 0.75, 0.25 sum to 2; without this division the
    // picture would come out twice as bright.
    for (float& w : t.weights) w = static_cast<float>(w / sum);
  }
  return taps;
}

int Clamp(int index, int length) { return std::clamp(index, 0, length - 1); }

}  // namespace

// 32 picture pixels are 480 twips, which at 7.5 twips a pixel take 64. The floor of 1 keeps the
// result usable as a size for ScalePicture, which divides by it.
std::int32_t PicturePixels(std::int32_t pictureLength, float twipsPerPixel) {
  return std::max<std::int32_t>(
      1, forms::TwipsToPixels(static_cast<float>(pictureLength) * PictureTwipsPerPixel,
                              twipsPerPixel));
}

PixelPicture ScalePicture(const PixelPicture& from, int width, int height) {
  PixelPicture to{width, height, from.channels, {}};
  const int channels = from.channels;
  const bool alpha = channels == 4;
  const std::vector<Taps> across = AxisTaps(from.width, width);
  const std::vector<Taps> down = AxisTaps(from.height, height);
  // Rows first, into floats (colours premultiplied by alpha), then columns.
  const auto rowLength = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  std::vector<float> rows(rowLength * static_cast<std::size_t>(from.height), 0.0f);
  for (int y = 0; y < from.height; ++y) {
    const std::uint8_t* source =
        from.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width) *
                                 static_cast<std::size_t>(channels);
    float* target = rows.data() + static_cast<std::size_t>(y) * rowLength;
    for (int x = 0; x < width; ++x) {
      const Taps& t = across[static_cast<std::size_t>(x)];
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const std::uint8_t* pixel =
            source + static_cast<std::size_t>(Clamp(t.first + static_cast<int>(k), from.width)) *
                         static_cast<std::size_t>(channels);
        const float opacity = alpha ? pixel[3] / 255.0f : 1.0f;
        for (int c = 0; c < channels; ++c) {
          // Alpha itself (c == 3) is summed unmultiplied, as the columns pass needs it to undo
          // this.
          const float value = alpha && c < 3 ? pixel[c] * opacity : pixel[c];
          target[static_cast<std::size_t>(x * channels + c)] += t.weights[k] * value;
        }
      }
    }
  }
  to.pixels.resize(rowLength * static_cast<std::size_t>(height));
  std::vector<float> sum(static_cast<std::size_t>(channels));
  for (int y = 0; y < height; ++y) {
    const Taps& t = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      std::fill(sum.begin(), sum.end(), 0.0f);
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const float* pixel =
            rows.data() +
            static_cast<std::size_t>(Clamp(t.first + static_cast<int>(k), from.height)) *
                rowLength +
            static_cast<std::size_t>(x * channels);
        for (int c = 0; c < channels; ++c)
          sum[static_cast<std::size_t>(c)] += t.weights[k] * pixel[c];
      }
      // Equal parts of an opaque 200 and a see-through 80 sum to colour 100 and alpha 127.5;
      // dividing by the opacity 0.5 brings back 200.
      const float opacity = alpha ? sum[3] / 255.0f : 1.0f;
      std::uint8_t* out =
          to.pixels.data() + static_cast<std::size_t>(y) * rowLength +
          static_cast<std::size_t>(x * channels);
      for (int c = 0; c < channels; ++c) {
        float value = sum[static_cast<std::size_t>(c)];
        // Where nothing is opaque there is no colour to recover, and zero avoids dividing by zero.
        if (alpha && c < 3) value = opacity > 0.0f ? value / opacity : 0.0f;
        out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
      }
    }
  }
  return to;
}

}  // namespace orv
