// Writes the small picture files the formats tests decode, with the real encoders:
//   clang++ -std=c++20 tools/gen-image-fixtures.cpp -o /tmp/gen-image-fixtures \
//     $(pkg-config --cflags --libs libpng libjpeg libwebp libwebpmux) -lgif -lz
//   /tmp/gen-image-fixtures editor/formats/tests/data/images
// The pixels are the ones editor/formats/tests/image_codec_test.cpp expects.

#include <cstdio>  // before jpeglib.h, which uses FILE

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>
#include <webp/mux.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
static std::string dir;

static void save(const std::string& name, const Bytes& bytes) {
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

static Bytes cut(const Bytes& bytes, std::size_t n) {
  return Bytes(bytes.begin(), bytes.begin() + n);
}

// 3 × 2: red, green, blue / half-transparent white, transparent, opaque black.
static const Bytes kRgba3x2 = {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                               255, 255, 255, 128, 0, 0,   0, 0,   0, 0, 0,   255};

static Bytes noise(int w, int h) {
  Bytes px(static_cast<std::size_t>(w) * h * 4);
  std::uint32_t s = 12345;
  for (auto& b : px) b = static_cast<std::uint8_t>((s = s * 1103515245 + 12345) >> 16);
  return px;
}

static Bytes pngOf(const Bytes& rgba, int w, int h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t n = 0;
  png_image_write_to_memory(&image, nullptr, &n, 0, rgba.data(), 0, nullptr);
  Bytes out(n);
  png_image_write_to_memory(&image, out.data(), &n, 0, rgba.data(), 0, nullptr);
  out.resize(n);
  return out;
}

static void chunk(Bytes& out, const char* type, const Bytes& data) {
  auto be = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
  be(static_cast<std::uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  be(static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A well-formed PNG whose header claims 100000 × 100000 RGBA pixels.
static Bytes hugePng() {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes ihdr = {0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0};
  chunk(out, "IHDR", ihdr);
  Bytes raw(100 * 4 + 1, 0);
  Bytes packed(compressBound(raw.size()));
  uLongf n = packed.size();
  compress(packed.data(), &n, raw.data(), raw.size());
  packed.resize(n);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

// 4 × 2 palette picture: slot 0 transparent.
static Bytes palettePng() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 4;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  image.colormap_entries = 3;
  const Bytes colormap = {0, 0, 0, 0, 10, 20, 30, 255, 200, 100, 50, 255};
  const Bytes indices = {0, 1, 2, 1, 2, 2, 0, 1};
  png_alloc_size_t n = 0;
  png_image_write_to_memory(&image, nullptr, &n, 0, indices.data(), 0, colormap.data());
  Bytes out(n);
  png_image_write_to_memory(&image, out.data(), &n, 0, indices.data(), 0, colormap.data());
  out.resize(n);
  return out;
}

static Bytes jpegOf(int w, int h, J_COLOR_SPACE space, int comps, const Bytes& samples,
                    const Bytes& app1 = {}) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = comps;
  c.in_color_space = space;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  if (space == JCS_CMYK) jpeg_set_colorspace(&c, JCS_CMYK);
  jpeg_start_compress(&c, TRUE);
  if (!app1.empty()) {
    jpeg_write_marker(&c, JPEG_APP0 + 1, app1.data(), static_cast<unsigned>(app1.size()));
  }
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + c.next_scanline * w * comps);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  Bytes out(mem, mem + size);
  free(mem);
  jpeg_destroy_compress(&c);
  return out;
}

static Bytes solid(int w, int h, const Bytes& sample) {
  Bytes out;
  for (int i = 0; i < w * h; ++i) out.insert(out.end(), sample.begin(), sample.end());
  return out;
}

// The size fields of the frame header (SOF0) set to 65500 × 65500.
static Bytes hugeJpeg(Bytes jpeg) {
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
      jpeg[i + 5] = jpeg[i + 7] = 0xff;
      jpeg[i + 6] = jpeg[i + 8] = 0xdc;
      break;
    }
  }
  return jpeg;
}

static int gifWrite(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

// Screen 5 × 6 with a blue background; the first frame is 3 × 6 at x = 1, interlaced, with
// index 3 transparent; a second frame paints everything green.
static Bytes framesGif(int screenW = 5, int screenH = 6) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, gifWrite, &error);
  GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  ColorMapObject* map = GifMakeMapObject(4, colors);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, screenW, screenH, 2, 2, map);
  GraphicsControlBlock gcb{};
  gcb.TransparentColor = 3;
  gcb.DelayTime = 10;
  GifByteType ext[4];
  int n = EGifGCBToExtension(&gcb, ext);
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, n, ext);
  EGifPutImageDesc(gif, 1, 0, 3, 6, true, nullptr);
  // Rows in interlaced order: 0, 4, 2, 1, 3, 5; row y holds y % 3 and a transparent pixel.
  for (int y : {0, 4, 2, 1, 3, 5}) {
    GifPixelType line[3] = {static_cast<GifPixelType>(y % 3), 3, static_cast<GifPixelType>(y % 3)};
    EGifPutLine(gif, line, 3);
  }
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  n = EGifGCBToExtension(&gcb, ext);
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, n, ext);
  EGifPutImageDesc(gif, 0, 0, 5, 6, false, nullptr);
  for (int y = 0; y < 6; ++y) {
    GifPixelType line[5] = {1, 1, 1, 1, 1};
    EGifPutLine(gif, line, 5);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

static Bytes losslessWebp(const Bytes& rgba, int w, int h) {
  std::uint8_t* mem = nullptr;
  std::size_t n = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &mem);
  Bytes out(mem, mem + n);
  WebPFree(mem);
  return out;
}

// Two lossless frames on a 3 × 2 canvas: the first is kRgba3x2, the second solid white.
static Bytes animatedWebp() {
  WebPAnimEncoderOptions options;
  WebPAnimEncoderOptionsInit(&options);
  WebPAnimEncoder* enc = WebPAnimEncoderNew(3, 2, &options);
  WebPConfig config;
  WebPConfigInit(&config);
  config.lossless = 1;
  auto add = [&](const Bytes& rgba, int t) {
    WebPPicture pic;
    WebPPictureInit(&pic);
    pic.use_argb = 1;
    pic.width = 3;
    pic.height = 2;
    WebPPictureImportRGBA(&pic, rgba.data(), 12);
    WebPAnimEncoderAdd(enc, &pic, t, &config);
    WebPPictureFree(&pic);
  };
  add(kRgba3x2, 0);
  add(solid(3, 2, {255, 255, 255, 255}), 100);
  WebPAnimEncoderAdd(enc, nullptr, 200, nullptr);
  WebPData data;
  WebPDataInit(&data);
  WebPAnimEncoderAssemble(enc, &data);
  Bytes out(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  WebPAnimEncoderDelete(enc);
  return out;
}

// The animation with its extended-format header claiming a 40000 × 40000 canvas (a still
// WebP cannot: its bitstream must match the canvas, and holds at most 16383 a side).
static Bytes hugeWebp(Bytes animated) {
  for (int i = 0; i < 2; ++i) {
    const std::uint32_t v = 40000 - 1;
    for (int b = 0; b < 3; ++b) animated[24 + i * 3 + b] = static_cast<std::uint8_t>(v >> (8 * b));
  }
  return animated;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  dir = argv[1];
  save("rgba-3x2.png", pngOf(kRgba3x2, 3, 2));
  save("palette-4x2.png", palettePng());
  save("truncated.png", cut(pngOf(noise(64, 64), 64, 64), 2000));
  save("huge-header.png", hugePng());
  // Left half red, right half blue, 16 × 8, so that the block edges fall between colours.
  Bytes halves;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      Bytes s = x < 8 ? Bytes{255, 0, 0} : Bytes{0, 0, 255};
      halves.insert(halves.end(), s.begin(), s.end());
    }
  Bytes rgbJpeg = jpegOf(16, 8, JCS_RGB, 3, halves);
  save("halves-16x8.jpg", rgbJpeg);
  // The same picture taken with the camera turned: Exif orientation 6 (shown turned 90°
  // clockwise), in a big-endian TIFF block.
  const Bytes exif6 = {'E',  'x',  'i', 'f', 0, 0, 'M', 'M', 0, '*', 0, 0, 0, 8, 0, 1,
                       0x01, 0x12, 0,   3,   0, 0, 0,   1,   0, 6,   0, 0, 0, 0, 0, 0};
  save("halves-exif6-16x8.jpg", jpegOf(16, 8, JCS_RGB, 3, halves, exif6));
  // libjpeg stores CMYK as written; a decoder reads them as Adobe-inverted (255 = no ink),
  // so these samples mean pure green.
  save("green-cmyk-8x8.jpg", jpegOf(8, 8, JCS_CMYK, 4, solid(8, 8, {0, 255, 0, 255})));
  save("truncated.jpg", cut(jpegOf(64, 64, JCS_RGB, 3, cut(noise(64, 64), 64 * 64 * 3)), 900));
  save("huge-header.jpg", hugeJpeg(rgbJpeg));
  Bytes gif = framesGif();
  save("frames-5x6.gif", gif);
  save("truncated.gif", cut(gif, 48));
  save("huge-header.gif", framesGif(65535, 65535));
  save("rgba-3x2.webp", losslessWebp(kRgba3x2, 3, 2));
  Bytes anim = animatedWebp();
  save("animated-3x2.webp", anim);
  save("truncated.webp", cut(losslessWebp(noise(32, 32), 32, 32), 200));
  save("huge-header.webp", hugeWebp(anim));
  return 0;
}
