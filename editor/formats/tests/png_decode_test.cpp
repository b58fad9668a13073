// PNG files of every colour type and bit depth, plain and Adam7-interlaced, written here with
// libpng's own writer, decode to the 8-bit RGBA ImageMagick reads from them: greys and
// palettes expanded, a tRNS colour transparent, 16-bit samples scaled (v · 255 / 65535,
// rounded), no gamma applied.

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/image/image_codec.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 11, kHeight = 9;  // odd sides: every Adam7 pass has pixels

struct PngPicture {
  int colorType = PNG_COLOR_TYPE_GRAY;
  int depth = 8;
  bool interlaced = false;
  std::vector<std::vector<std::uint16_t>> samples;  // per pixel, per channel
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;      // tRNS of a palette
  std::vector<std::uint16_t> transparent;  // tRNS colour of a grey or RGB file
};

int channelsOf(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

void appendOutput(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flushOutput(png_structp) {}

// Packs the samples into rows as the file stores them (big-endian 16-bit, packed low depths).
std::vector<Bytes> packedRows(const PngPicture& p) {
  const int channels = channelsOf(p.colorType);
  std::vector<Bytes> rows(kHeight);
  for (int y = 0; y < kHeight; ++y) {
    Bytes& row = rows[static_cast<std::size_t>(y)];
    row.assign(static_cast<std::size_t>((kWidth * channels * p.depth + 7) / 8), 0);
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < channels; ++c) {
        const std::uint16_t v =
            p.samples[static_cast<std::size_t>(y * kWidth + x)][static_cast<std::size_t>(c)];
        const int bit = (x * channels + c) * p.depth;
        if (p.depth == 16) {
          row[static_cast<std::size_t>(bit / 8)] = static_cast<std::uint8_t>(v >> 8);
          row[static_cast<std::size_t>(bit / 8 + 1)] = static_cast<std::uint8_t>(v);
        } else {
          row[static_cast<std::size_t>(bit / 8)] |=
              static_cast<std::uint8_t>(v << (8 - p.depth - bit % 8));
        }
      }
    }
  }
  return rows;
}

bool writeWithLibpng(png_structp png, png_infop info, const PngPicture& p, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, kWidth, kHeight, p.depth, p.colorType,
               p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!p.palette.empty())
    png_set_PLTE(png, info, p.palette.data(), static_cast<int>(p.palette.size()));
  if (!p.paletteAlpha.empty())
    png_set_tRNS(png, info, p.paletteAlpha.data(), static_cast<int>(p.paletteAlpha.size()),
                 nullptr);
  if (!p.transparent.empty()) {
    png_color_16 colour{};
    if (p.transparent.size() == 1) {
      colour.gray = p.transparent[0];
    } else {
      colour.red = p.transparent[0];
      colour.green = p.transparent[1];
      colour.blue = p.transparent[2];
    }
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

Bytes pngFile(const PngPicture& p) {
  Bytes out;
  std::vector<Bytes> rows = packedRows(p);
  std::vector<png_bytep> pointers;
  for (Bytes& row : rows) pointers.push_back(row.data());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendOutput, flushOutput);
  const bool written = writeWithLibpng(png, info, p, pointers.data());
  png_destroy_write_struct(&png, &info);
  EXPECT_TRUE(written);
  return out;
}

// The 8-bit RGBA ImageMagick hands out (checked with `stream -map rgba -storage-type char`).
Bytes expectedRgba(const PngPicture& p) {
  const int channels = channelsOf(p.colorType);
  const bool colour = channels >= 3;
  const bool alpha = channels == 2 || channels == 4;
  auto eight = [&](std::uint32_t v) {
    if (p.depth == 16) return static_cast<std::uint8_t>((v * 255 + 32767) / 65535);
    return static_cast<std::uint8_t>(v * 255 / ((1u << p.depth) - 1));
  };
  Bytes out;
  for (const auto& s : p.samples) {
    if (p.colorType == PNG_COLOR_TYPE_PALETTE) {
      const png_color& c = p.palette[s[0]];
      const std::uint8_t a = s[0] < p.paletteAlpha.size() ? p.paletteAlpha[s[0]] : 255;
      out.insert(out.end(), {c.red, c.green, c.blue, a});
      continue;
    }
    const std::vector<std::uint16_t> colourSamples(s.begin(), s.begin() + (colour ? 3 : 1));
    for (int c = 0; c < 3; ++c) out.push_back(eight(colourSamples[colour ? c : 0]));
    if (alpha)
      out.push_back(eight(s.back()));
    else
      out.push_back(colourSamples == p.transparent ? 0 : 255);
  }
  return out;
}

PngPicture picture(int colorType, int depth, std::uint32_t seed) {
  PngPicture p;
  p.colorType = colorType;
  p.depth = depth;
  const int channels = channelsOf(colorType);
  const std::uint32_t top = depth == 16 ? 65535 : (1u << depth) - 1;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    std::vector<std::uint16_t> px;
    for (int c = 0; c < channels; ++c) {
      seed = seed * 1664525 + 1013904223;
      px.push_back(static_cast<std::uint16_t>((seed >> 8) % (top + 1)));
    }
    p.samples.push_back(std::move(px));
  }
  return p;
}

// A tRNS colour that some pixels carry: the samples of pixel 0, given to every fifth pixel.
PngPicture withTransparentColour(PngPicture p) {
  p.transparent = p.samples[0];
  for (std::size_t i = 0; i < p.samples.size(); i += 5) p.samples[i] = p.transparent;
  return p;
}

PngPicture palettePicture() {
  PngPicture p = picture(PNG_COLOR_TYPE_PALETTE, 2, 5);
  p.palette = {{10, 20, 30}, {200, 100, 50}, {0, 0, 0}, {255, 255, 255}};
  p.paletteAlpha = {0, 128};
  return p;
}

TEST(PngDecode, EveryColourTypeAndDepthPlainOrInterlacedDecodesAsImageMagickReadsIt) {
  struct Case {
    const char* name;
    PngPicture picture;
  };
  const Case cases[] = {
      {"grey 1-bit", picture(PNG_COLOR_TYPE_GRAY, 1, 1)},
      {"grey 2-bit", picture(PNG_COLOR_TYPE_GRAY, 2, 2)},
      {"grey 4-bit", picture(PNG_COLOR_TYPE_GRAY, 4, 3)},
      {"grey 4-bit tRNS", withTransparentColour(picture(PNG_COLOR_TYPE_GRAY, 4, 4))},
      {"grey 8-bit", picture(PNG_COLOR_TYPE_GRAY, 8, 6)},
      {"palette 2-bit tRNS", palettePicture()},
      {"RGB 8-bit tRNS", withTransparentColour(picture(PNG_COLOR_TYPE_RGB, 8, 7))},
      {"RGBA 8-bit", picture(PNG_COLOR_TYPE_RGB_ALPHA, 8, 8)},
      {"grey 16-bit", picture(PNG_COLOR_TYPE_GRAY, 16, 9)},
      {"grey+alpha 16-bit", picture(PNG_COLOR_TYPE_GRAY_ALPHA, 16, 10)},
      {"RGB 16-bit", picture(PNG_COLOR_TYPE_RGB, 16, 11)},
      {"RGBA 16-bit", picture(PNG_COLOR_TYPE_RGB_ALPHA, 16, 12)},
      {"grey 16-bit tRNS", withTransparentColour(picture(PNG_COLOR_TYPE_GRAY, 16, 13))},
      {"RGB 16-bit tRNS", withTransparentColour(picture(PNG_COLOR_TYPE_RGB, 16, 14))},
  };
  for (const Case& c : cases) {
    for (bool interlaced : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (interlaced ? " Adam7" : ""));
      PngPicture p = c.picture;
      p.interlaced = interlaced;
      auto image = decodeImageBytes(pngFile(p));
      ASSERT_TRUE(image) << image.error();
      EXPECT_EQ(image->width, kWidth);
      EXPECT_EQ(image->height, kHeight);
      EXPECT_EQ(image->rgba, expectedRgba(p));
    }
  }
}

// Files ImageMagick wrote, 16 bits of noise in each colour type, plain and interlaced:
//   convert -size 13x11 -seed 3 xc: +noise Random -depth 16 rgb16.png  (then -alpha set
//   -channel A -fx 'i/w', -colorspace Gray), each written with -strip -define png:bit-depth=16,
//   once more with -interlace PNG.
TEST(PngDecode, ImageMagicksInterlaced16BitFilesDecodeAsTheirPlainTwins) {
  auto read = [](const std::string& name) {
    std::ifstream in(std::filesystem::path(ZEK_TEST_DATA_DIR) / "images" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  for (const char* kind : {"grey16", "grey-alpha16", "rgb16", "rgba16"}) {
    SCOPED_TRACE(kind);
    auto plain = decodeImageBytes(read(std::string(kind) + "-13x11.png"));
    auto interlaced = decodeImageBytes(read(std::string(kind) + "-adam7-13x11.png"));
    ASSERT_TRUE(plain && interlaced);
    EXPECT_EQ(interlaced->width, 13);
    EXPECT_EQ(interlaced->height, 11);
    EXPECT_EQ(interlaced->rgba, plain->rgba);
  }
}

}  // namespace
}  // namespace zek
