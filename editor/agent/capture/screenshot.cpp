#include <algorithm>
#include <cmath>

#include "agent/capture/agent_capture.hpp"
#include "core/composite/flatten.hpp"
#include "core/export/rgba_scale.hpp"
#include "core/util/base64.hpp"
#include "core/util/json.hpp"
#include "formats/image/image_codec.hpp"

namespace zek {

int screenshotScale(int width, int height, double requested) {
  const int longer = std::max({width, height, 1});
  const int cap = std::max(1, kScreenshotMaxSide / longer);
  if (!std::isfinite(requested)) return 1;
  const double wanted = std::floor(requested);
  return static_cast<int>(std::max(1.0, std::min(wanted, static_cast<double>(cap))));
}

Result<Json> renderScreenshot(const DocumentEditor& editor, const std::string& frameId,
                              double scale) {
  const Document& doc = editor.doc();
  const int s = screenshotScale(doc.width, doc.height, scale);
  const RgbaImage image = enlargeRgba(flattenFrame(doc, frameId), doc.width, doc.height, s);
  auto png = encodePng(image);
  if (!png) return fail(png.error());
  return Json{
      {"png", bytesToBase64(*png)}, {"width", image.width}, {"height", image.height}, {"scale", s}};
}

}  // namespace zek
