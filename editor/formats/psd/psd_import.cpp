// A Photoshop document as a new document: its layers (with the timeline as frames) or its
// composite image.

#include "formats/psd/psd_import.hpp"

#include "formats/import/import_report.hpp"
#include "formats/psd/psd_convert.hpp"
#include "formats/psd/psd_document.hpp"
#include "formats/psd/psd_read_parts.hpp"
#include "formats/psd/psd_resources.hpp"

namespace zek {

namespace {

bool holdsLayer(const std::vector<ImportNode>& nodes) {
  for (const ImportNode& node : nodes)
    if (!node.isGroup() || holdsLayer(*node.children)) return true;
  return false;
}

int countLayers(const std::vector<PsdLayer>& layers) {
  int n = 0;
  for (const PsdLayer& layer : layers) n += layer.isGroup ? countLayers(layer.children) : 1;
  return n;
}

ImportResult compositeImport(const PsdDocument& doc, const PsdImportOptions& options, ImportReport report) {
  if (!doc.composite || doc.composite->empty()) return import::failed(import::kNoComposite);
  auto pixels = std::make_shared<Bytes>(doc.composite->rgba);
  int width = doc.width, height = doc.height;
  if (options.resizeTo && options.resizeTo->width >= 1 && options.resizeTo->height >= 1 &&
      (options.resizeTo->width != width || options.resizeTo->height != height)) {
    // The canvas limits of the file hold for the size asked for as well.
    if (options.resizeTo->width > kMaxFileCanvasSide || options.resizeTo->height > kMaxFileCanvasSide)
      return import::parseFailed("canvas " + std::to_string(options.resizeTo->width) + "x" +
                                 std::to_string(options.resizeTo->height) + " is too large");
    *pixels = resampleNearest(*pixels, width, height, options.resizeTo->width, options.resizeTo->height);
    width = options.resizeTo->width;
    height = options.resizeTo->height;
  }
  ImportNode layer;
  layer.name = options.compositeName.empty() ? "Layer 1" : options.compositeName;
  layer.rgba = pixels;
  ImportBuildOptions build;
  build.quantize = options.quantize;
  build.report = std::move(report);
  return buildImportedDocument(width, height, {layer}, std::move(build));
}

}  // namespace

std::optional<PsdPreflight> preflightPsd(const Bytes& bytes) {
  auto doc = readPsd(prepareTimelineBlock(bytes), PsdReadOptions{false, false});
  if (!doc) return std::nullopt;
  auto timeline = psd::psdTimeline(*doc);
  return PsdPreflight{doc->width, doc->height, countLayers(doc->layers),
                      timeline ? static_cast<int>(timeline->frameIds.size()) : 1};
}

ImportResult importPsd(const Bytes& bytes, const PsdImportOptions& options) {
  auto read = readPsd(prepareTimelineBlock(bytes));
  if (!read) return import::parseFailed(read.error());
  const PsdDocument& doc = *read;
  if (doc.depth != 8) return import::failed(import::kUnsupportedFormat, std::to_string(doc.depth) + "-bit");
  if (doc.colorMode != 3)
    return import::failed(import::kUnsupportedFormat, "colorMode " + std::to_string(doc.colorMode));
  if (options.mode == "composite") return compositeImport(doc, options, {});

  ImportBuildOptions build;
  build.quantize = options.quantize;
  if (auto timeline = psd::psdTimeline(doc)) {
    psd::Converter animated(doc);
    auto nodes = animated.animatedLayerTree(doc.layers, *timeline);
    if (animated.overBudget()) return import::parseFailed(psd::kTooManyPixels);
    if (!nodes.empty()) {
      if (options.foldExclusive) nodes = psd::foldExclusiveLayers(std::move(nodes), animated.report());
      build.report = std::move(animated.report());
      build.frameDurations = timeline->durationsMs;
      return buildImportedDocument(doc.width, doc.height, nodes, std::move(build));
    }
  }
  psd::Converter converter(doc);
  auto nodes = converter.layerTree(doc.layers);
  if (converter.overBudget()) return import::parseFailed(psd::kTooManyPixels);
  if (!holdsLayer(nodes)) {
    ImportResult composite = compositeImport(doc, options, converter.report());
    if (composite.error != import::kNoComposite) return composite;
  }
  build.report = std::move(converter.report());
  return buildImportedDocument(doc.width, doc.height, nodes, std::move(build));
}

}  // namespace zek
