#pragma once
// Reference pictures from outside (agents, document files): decoded from Base64 PNG text,
// with the size read from the header before any pixels are made, and reduced to at most
// 2048 pixels on the longer side.
#include <QImage>
#include <optional>
#include <string_view>

#include "core/raster/rgba_image.hpp"
#include "core/util/result.hpp"

namespace zek {

// Strict Base64 of a PNG file (no "data:" prefix). Fails with the codec's "image too large: …"
// (the size and the limits) for a picture its header makes too large to decode, else with
// kReferencePngUndecodable when it does not decode or is empty.
Result<RgbaImage> decodeBase64Png(std::string_view base64);
// The picture itself when its longer side is at most 2048 px, else scaled down smoothly so that
// it is, each side round(side × factor) and at least 1.
RgbaImage downscalePicture(RgbaImage picture);
// The picture as premultiplied ARGB32 for drawing.
QImage toQImage(const RgbaImage& picture);

}  // namespace zek
