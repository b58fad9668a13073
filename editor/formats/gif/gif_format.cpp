/*
 * Connects the GIF encoder to the document format description used for saving. The writer reads
 * JSON options into GifExportOptions and passes them on with the document. An option that is
 * missing or of the wrong type keeps its default, so a scale of "4" given as text still exports at
 * 1.
 */
#include "formats/gif/gif_format.hpp"

#include "core/util/json.hpp"
#include "formats/gif/gif_export.hpp"

namespace zek {

namespace {

// GIF options: {frameIds, scale, delayMs, bakeCycles}, each optional.
Result<Bytes> writeGifDocument(const Document& doc, const Json& options) {
  GifExportOptions gif;
  if (options.is_object()) {
    if (auto ids = options.find("frameIds"); ids != options.end() && ids->is_array()) {
      // Set even when the array is empty or holds no strings; the export then includes no frames
      // rather than all of them.
      gif.frameIds.emplace();
      for (const auto& id : *ids)
        if (id.is_string()) gif.frameIds->push_back(id.get<std::string>());
    }
    if (auto scale = options.find("scale"); scale != options.end() && scale->is_number())
      gif.scale = scale->get<double>();
    if (auto delay = options.find("delayMs"); delay != options.end() && delay->is_number())
      gif.delayMs = delay->get<double>();
    if (auto bake = options.find("bakeCycles"); bake != options.end() && bake->is_boolean())
      gif.bakeCycles = bake->get<bool>();
  }
  return encodeDocumentGif(doc, gif);
}

}  // namespace

DocumentFormat gifFormat() {
  return {.id = "gif",
          .saveFilterName = "Animated GIF",
          .exportName = "GIF",
          .saveExtensions = {"gif"},
          .writeDocument = writeGifDocument};
}

}  // namespace zek
