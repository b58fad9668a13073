// The picture codecs against small files written by tools/gen-image-fixtures.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../../fuzz/image_decode_check.hpp"
#include "core/util/base64.hpp"
#include "formats/image/exif_orientation.hpp"
#include "formats/image/float_picture.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path imagesDir() {
  return std::filesystem::path(ZEK_TEST_DATA_DIR) / "images";
}

// A file that cannot be opened records a failure with its name but does not stop the test; the
// caller then gets an empty buffer.
Bytes fixture(const std::string& name) {
  std::ifstream in(imagesDir() / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Six pixels of four bytes, row by row. Two of them have alpha 128 and 0, so a decoder that drops
// or flattens alpha would not match.
const Bytes kRgba3x2 = {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                        255, 255, 255, 128, 0, 0,   0, 0,   0, 0, 0,   255};

Bytes gifFirstFrame() {
  // Columns 0 and 4 lie outside the first frame, column 2 is its transparent index; the
  // other two show colour y % 3 of the table red, green, blue.
  const Bytes table[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  Bytes out;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Colours repeat every three rows, so row 4 is green. Rows left in their interlaced order
      // would not match: row 1, stored fourth, would put green where row 3 needs red.
      const Bytes px = (x == 1 || x == 3) ? table[y % 3] : Bytes{0, 0, 0, 0};
      out.insert(out.end(), px.begin(), px.end());
    }
  }
  return out;
}

TEST(ImageDecode, LosslessFilesGiveTheirExactPixels) {
  struct Case {
    const char* file;
    int width, height;
    Bytes rgba;
  };
  const Case cases[] = {
      {"rgba-3x2.png", 3, 2, kRgba3x2},
      {"palette-4x2.png", 4, 2, {0,   0,   0,  0,  10,  20,  30,  255, 200, 100, 50,
                                 255, 10,  20, 30, 255, 200, 100, 50,  255, 200, 100,
                                 50,  255, 0,  0,  0,   0,   10,  20,  30,  255}},
      {"rgba-3x2.webp", 3, 2, kRgba3x2},
      // An animation gives its first frame.
      {"animated-3x2.webp", 3, 2, kRgba3x2},
      // The first of two frames, interlaced, placed on the logical screen.
      {"frames-5x6.gif", 5, 6, gifFirstFrame()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto image = decodeImageBytes(fixture(c.file));
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->rgba, c.rgba);
  }
}

TEST(ImageDecode, JpegColoursComeOutOpaqueAndClose) {
  struct Case {
    const char* file;
    int width, height;
    int x, y;  // a pixel to look at, with the colour expected there
    Bytes rgb;
  };
  // The points lie well inside each half, at columns 2 and 13 of 16, so blur at the middle edge
  // does not reach them.
  const Case cases[] = {
      {"halves-16x8.jpg", 16, 8, 2, 3, {255, 0, 0}},
      {"halves-16x8.jpg", 16, 8, 13, 3, {0, 0, 255}},
      {"green-cmyk-8x8.jpg", 8, 8, 4, 3, {0, 255, 0}},
      // Turned upright by its Exif orientation 6: the red left half is now the top.
      {"halves-exif6-16x8.jpg", 8, 16, 4, 2, {255, 0, 0}},
      {"halves-exif6-16x8.jpg", 8, 16, 4, 13, {0, 0, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    auto image = decodeImageBytes(fixture(c.file));
    ASSERT_TRUE(image) << image.error();
    // These stop the case at a wrong size, because the offset below is worked out from the width
    // and could otherwise leave the buffer.
    ASSERT_EQ(image->width, c.width);
    ASSERT_EQ(image->height, c.height);
    // Four bytes per pixel: column 13 of row 3 in a picture 16 wide starts at byte (3 * 16 + 13) *
    // 4 = 244.
    const std::uint8_t* px = image->rgba.data() + (c.y * image->width + c.x) * 4;
    // JPEG is lossy, so a colour may be off by up to 8 steps.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(px[i], c.rgb[static_cast<std::size_t>(i)], 8) << i;
    EXPECT_EQ(px[3], 255);
  }
}

// Every Exif orientation on a 3 × 2 picture of the pixels 0 … 5 (one byte each shown).
TEST(ExifOrientation, EachOrientationShowsThePictureAsTheCameraSawIt) {
  RgbaImage source{3, 2, {}};
  // Each pixel carries its own number in the red byte, which makes every move visible.
  for (std::uint8_t i = 0; i < 6; ++i) source.rgba.insert(source.rgba.end(), {i, 0, 0, 255});
  // Orientations 5 to 8 swap the sides. With 6 the picture turns clockwise, so its left column,
  // read from the bottom as 3, 0, becomes the top row. The value 9 is outside the known range and
  // leaves the picture as it is.
  struct Case {
    int orientation;
    int width, height;
    std::vector<std::uint8_t> pixels;  // red bytes, row by row
  };
  // 0 1 2
  // 3 4 5
  const Case cases[] = {
      {1, 3, 2, {0, 1, 2, 3, 4, 5}}, {2, 3, 2, {2, 1, 0, 5, 4, 3}}, {3, 3, 2, {5, 4, 3, 2, 1, 0}},
      {4, 3, 2, {3, 4, 5, 0, 1, 2}}, {5, 2, 3, {0, 3, 1, 4, 2, 5}}, {6, 2, 3, {3, 0, 4, 1, 5, 2}},
      {7, 2, 3, {5, 2, 4, 1, 3, 0}}, {8, 2, 3, {2, 5, 1, 4, 0, 3}}, {9, 3, 2, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    RgbaImage shown = applyExifOrientation(source, c.orientation);
    ASSERT_EQ(shown.width, c.width) << c.orientation;
    ASSERT_EQ(shown.height, c.height) << c.orientation;
    std::vector<std::uint8_t> red;
    for (std::size_t i = 0; i < shown.rgba.size(); i += 4) red.push_back(shown.rgba[i]);
    EXPECT_EQ(red, c.pixels) << c.orientation;
  }

  using B = Bytes;
  // The Exif mark, then a TIFF header with the high byte first, whose offset 8 leads to a
  // directory of one entry: tag 0x0112 for the orientation, type 3 for a 16-bit number, count 1,
  // value 6.
  const B big = {'E',  'x',  'i', 'f', 0, 0, 'M', 'M', 0, '*', 0, 0, 0, 8, 0, 1,
                 0x01, 0x12, 0,   3,   0, 0, 0,   1,   0, 6,   0, 0, 0, 0, 0, 0};
  // The same layout with the low byte first and the value 8.
  const B little = {'E',  'x',  'i', 'f', 0, 0, 'I', 'I', '*', 0, 8, 0, 0, 0, 1, 0,
                    0x12, 0x01, 3,   0,   1, 0, 0,   0,   8,   0, 0, 0, 0, 0, 0, 0};
  B outOfRange = big;
  // Byte 25 is the low byte of the value, so the orientation becomes 9.
  outOfRange[25] = 9;
  // Ends after the type of the entry, before its count and value.
  B cut(big.begin(), big.begin() + 20);
  B farOffset = big;
  // Byte 13 is the low byte of the directory offset, which now points 240 bytes in, past the end
  // of the 32-byte block.
  farOffset[13] = 0xf0;
  // A block that is cut, points outside itself or holds an unknown value gives 1, the orientation
  // that changes nothing.
  const std::pair<B, int> blocks[] = {{big, 6}, {little, 8},    {outOfRange, 1},
                                      {cut, 1}, {farOffset, 1}, {B{'E', 'x'}, 1}};
  for (const auto& [block, orientation] : blocks) {
    EXPECT_EQ(exifOrientation(block), orientation) << block.size();
  }
}

TEST(ImageDecode, CorruptOrOversizedFilesAreRefusedWithAClearText) {
  const std::string decode = image_messages::kDecodeFailed;
  struct Case {
    const char* file;
    std::string message;  // the whole text, or its start when it ends in ": "
  };
  // For cut files just the start of the message is fixed, as the text after it depends on the
  // decoder. Oversized files must give the exact message with their dimensions. The last one names
  // its sides as they are after turning, 4098 × 8200: both are under 16384, but the product of
  // 33603600 is over the pixel limit.
  const Case cases[] = {
      {"truncated.png", decode + ": "},
      {"truncated.jpg", decode + ": "},
      {"truncated.gif", decode + ": "},
      {"truncated.webp", decode + ": "},
      {"huge-header.png", image_messages::tooLarge(100000, 100000)},
      {"huge-header.jpg", image_messages::tooLarge(65500, 65500)},
      {"huge-header.gif", image_messages::tooLarge(65535, 65535)},
      {"huge-header.webp", image_messages::tooLarge(40000, 40000)},
      // 450 bytes declaring 33.6 Mpx (and a mirroring Exif orientation): refused by its header,
      // where decoding it took seconds.
      {"declared-8200x4098.jpg", image_messages::tooLarge(4098, 8200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto image = decodeImageBytes(fixture(c.file));
    ASSERT_FALSE(image);
    if (c.message.ends_with(": ")) {
      EXPECT_TRUE(image.error().starts_with(c.message)) << image.error();
    } else {
      EXPECT_EQ(image.error(), c.message);
    }
  }
  // The cases above build their expected text with tooLarge itself and would not notice a change
  // in its wording, so the full text is spelled out here.
  EXPECT_EQ(
      image_messages::tooLarge(100000, 100000),
      "image too large: 100000\u00d7100000 pixels (at most 16384 on a side, 16777216 in all)");
  EXPECT_EQ(image_messages::tooLarge(16385, 1, kMaxEncodePixels),
            "image too large: 16385\u00d71 pixels (at most 16384 on a side, 67108864 in all)");
  // No bytes at all, the start of a format that is not decoded, and a PNG signature cut after four
  // of its eight bytes.
  for (const Bytes& junk : {Bytes{}, Bytes{'B', 'M', 0, 0}, Bytes{0x89, 'P', 'N', 'G'}}) {
    auto image = decodeImageBytes(junk);
    ASSERT_FALSE(image);
    EXPECT_TRUE(image.error().starts_with(decode)) << image.error();
  }
}

TEST(ImageDecode, SizeLimitsAreInclusiveOnBothMeasures) {
  struct Case {
    std::int64_t width, height;
    bool read, written;  // within the limits of pictures read, of PNG files written
  };
  // 4096 × 4096 is exactly the 16777216 pixels allowed for reading, and one more column is
  // refused. Writing allows four times as many, reached by 16384 × 4096. The limit on a side is
  // the same for both, so 16385 × 1 fails either way.
  const Case cases[] = {
      {1, 1, true, true},        {4096, 4096, true, true},     {16384, 1024, true, true},
      {1024, 16384, true, true}, {4097, 4096, false, true},    {16384, 1025, false, true},
      {8200, 4098, false, true}, {16384, 4096, false, true},   {16384, 4097, false, false},
      {16385, 1, false, false},  {1, 16385, false, false},     {0, 5, false, false},
      {5, -1, false, false},     {16384, 16384, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkImageSize(c.width, c.height).ok(), c.read) << c.width << "x" << c.height;
    EXPECT_EQ(checkImageSize(c.width, c.height, kMaxEncodePixels).ok(), c.written)
        << c.width << "x" << c.height;
  }
  // A side of zero has its own message, apart from the one for large pictures.
  EXPECT_EQ(checkImageSize(0, 5).error(), "image has no pixels: 0\u00d75");
}

TEST(PngEncode, RoundTripsEveryByteIncludingAlpha) {
  Bytes rgba(37 * 19 * 4);
  std::uint32_t s = 7;
  // A fixed seed gives the same bytes on every run, and the unsigned arithmetic wraps by design.
  // The top byte is taken because the low bits of such a generator repeat after a short cycle.
  for (auto& b : rgba) b = static_cast<std::uint8_t>((s = s * 1664525 + 1013904223) >> 24);
  auto png = encodePng(rgba, 37, 19);
  ASSERT_TRUE(png) << png.error();
  EXPECT_EQ(sniffImageKind(*png), ImageKind::Png);
  auto back = decodePng(*png);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->width, 37);
  EXPECT_EQ(back->height, 19);
  EXPECT_EQ(back->rgba, rgba);
}

// The dimensions are checked before the buffer length: 4 bytes are also wrong for 16385 × 1, yet
// the size message is the one returned. An empty buffer fits 0 × 0 exactly and is still refused.
TEST(PngEncode, RefusesABufferOfTheWrongLengthOrSize) {
  EXPECT_EQ(encodePng(Bytes(12), 2, 2).error(), "pixel buffer holds 12 bytes, 2\u00d72 needs 16");
  EXPECT_EQ(encodePng(Bytes(), 0, 0).error(), "image has no pixels: 0\u00d70");
  EXPECT_EQ(encodePng(Bytes(4), 16385, 1).error(),
            image_messages::tooLarge(16385, 1, kMaxEncodePixels));
}

TEST(FloatPicture, DecodesItsPngAndRefusesWhatIsNot) {
  FileFloat entry;
  entry.kind = FileFloat::Kind::Image;
  entry.png = bytesToBase64(fixture("rgba-3x2.png"));
  auto image = decodeFloatPicture(entry);
  ASSERT_TRUE(image) << image.error();
  EXPECT_EQ(image->rgba, kRgba3x2);

  struct Case {
    FileFloat::Kind kind;
    std::string png;
    std::string error;
  };
  // An empty error text means only the refusal is checked. The data URL prefix is not Base64 and
  // is not stripped. The last case has a good picture, so its kind alone causes the refusal.
  const Case cases[] = {
      {FileFloat::Kind::Image, bytesToBase64(fixture("huge-header.png")),
       image_messages::tooLarge(100000, 100000)},
      {FileFloat::Kind::Image, "data:image/png;base64,AAAA", "Failed to decode image: not Base64"},
      {FileFloat::Kind::Image, bytesToBase64(fixture("truncated.png")), ""},
      {FileFloat::Kind::Doc, entry.png, "Failed to decode image: no picture"},
  };
  for (const auto& c : cases) {
    // Starts from the good entry each time, so a case differs only in its kind and png.
    FileFloat bad = entry;
    bad.kind = c.kind;
    bad.png = c.png;
    auto refused = decodeFloatPicture(bad);
    ASSERT_FALSE(refused) << c.error;
    if (!c.error.empty()) {
      EXPECT_EQ(refused.error(), c.error);
    }
  }
}

// The fuzz target's checks over every picture fixture, so a fixed crash stays fixed.
TEST(ImageDecode, FixturesPassTheFuzzChecks) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(imagesDir())) {
    SCOPED_TRACE(entry.path().filename().string());
    fuzzcheck::checkImageBytes(fixture(entry.path().filename().string()));
    ++count;
  }
  // The loop would pass without checking anything if the folder were empty, so a minimum number of
  // files is required.
  EXPECT_GT(count, 10);
}

}  // namespace
}  // namespace zek
