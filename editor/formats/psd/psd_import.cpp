// A Photoshop document as a new document: its layers (with the timeline as frames) or its
// composite image.

#include "formats/psd/psd_import.hpp"

#include <array>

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

// The composite as one layer; the composite is read only now, when it is needed.
ImportResult compositeImport(std::span<const std::uint8_t> bytes, const PsdImportOptions& options,
                             ImportReport report) {
  auto read = readPsd(bytes, PsdReadOptions{false, true});
  if (!read) return import::parseFailed(read.error());
  PsdDocument& doc = *read;
  if (!doc.composite || doc.composite->empty()) return import::failed(import::kNoComposite);
  Bytes pixels = std::move(doc.composite->rgba);
  int width = doc.width, height = doc.height;
  if (options.resizeTo && options.resizeTo->width >= 1 && options.resizeTo->height >= 1 &&
      (options.resizeTo->width != width || options.resizeTo->height != height)) {
    // The canvas limits of the file hold for the size asked for as well.
    if (options.resizeTo->width > kMaxFileCanvasSide ||
        options.resizeTo->height > kMaxFileCanvasSide)
      return import::parseFailed("canvas " + std::to_string(options.resizeTo->width) + "x" +
                                 std::to_string(options.resizeTo->height) + " is too large");
    pixels =
        resampleNearest(pixels, width, height, options.resizeTo->width, options.resizeTo->height);
    width = options.resizeTo->width;
    height = options.resizeTo->height;
  }
  ImportNode layer;
  layer.name = options.compositeName.empty() ? "Layer 1" : options.compositeName;
  layer.rgba = canvasPicture(width, height, std::move(pixels));
  ImportBuildOptions build;
  build.quantize = options.quantize;
  build.report = std::move(report);
  return buildImportedDocument(width, height, {layer}, std::move(build));
}

}  // namespace

std::optional<PsdPreflight> preflightPsd(const Bytes& bytes) {
  const std::optional<Bytes> retagged = retaggedTimelineBlock(bytes);
  auto doc = readPsd(retagged ? *retagged : bytes, PsdReadOptions{false, false});
  if (!doc) return std::nullopt;
  auto timeline = psd::psdTimeline(*doc);
  return PsdPreflight{doc->width, doc->height, countLayers(doc->layers),
                      timeline ? static_cast<int>(timeline->frameIds.size()) : 1};
}

namespace {

struct ColorModeName {
  int mode;
  const char* name;
  const char* key;
};

// Photoshop's colour modes by number, as it names them; 3 is RGB, the mode read.
constexpr std::array<ColorModeName, 7> kColorModes{{
    {0, "Bitmap", "notice.psdMode.bitmap"},
    {1, "Grayscale", "notice.psdMode.grayscale"},
    {2, "Indexed", "notice.psdMode.indexed"},
    {4, "CMYK", "notice.psdMode.cmyk"},
    {7, "Multichannel", "notice.psdMode.multichannel"},
    {8, "Duotone", "notice.psdMode.duotone"},
    {9, "Lab", "notice.psdMode.lab"},
}};

}  // namespace

std::string psdColorModeName(int mode) {
  for (const ColorModeName& m : kColorModes)
    if (m.mode == mode) return m.name;
  return "color mode " + std::to_string(mode);
}

std::vector<std::pair<std::string, std::string>> psdUnsupportedDetails() {
  std::vector<std::pair<std::string, std::string>> out{{kPsbDetail, kPsbDetailKey}};
  for (const ColorModeName& m : kColorModes) out.emplace_back(m.name, m.key);
  return out;
}

ImportResult importPsd(const Bytes& original, const PsdImportOptions& options) {
  const std::optional<Bytes> retagged = retaggedTimelineBlock(original);
  const std::span<const std::uint8_t> bytes = retagged ? *retagged : original;
  const bool composite = options.mode == "composite";
  auto read = readPsd(bytes, PsdReadOptions{!composite, false});
  if (!read) return import::parseFailed(read.error());
  PsdDocument& doc = *read;
  if (doc.version != 1) return import::failed(import::kUnsupportedFormat, kPsbDetail);
  if (doc.depth != 8)
    return import::failed(import::kUnsupportedFormat, std::to_string(doc.depth) + "-bit");
  if (doc.colorMode != 3)
    return import::failed(import::kUnsupportedFormat, psdColorModeName(doc.colorMode));
  if (composite) return compositeImport(bytes, options, {});

  psd::Converter converter(doc);
  ImportBuildOptions build;
  build.quantize = options.quantize;
  if (auto timeline = psd::psdTimeline(doc)) {
    auto nodes = converter.animatedLayerTree(doc.layers, *timeline);
    if (converter.overBudget()) return import::parseFailed(psd::kTooManyPixels);
    if (!nodes.empty()) {
      if (options.foldExclusive)
        nodes = psd::foldExclusiveLayers(std::move(nodes), converter.report());
      build.report = std::move(converter.report());
      build.frameDurations = timeline->durationsMs;
      return buildImportedDocument(doc.width, doc.height, nodes, std::move(build));
    }
    converter.report().clear();  // the static conversion notes afresh
  }
  auto nodes = converter.layerTree(doc.layers);
  if (converter.overBudget()) return import::parseFailed(psd::kTooManyPixels);
  if (!holdsLayer(nodes)) {
    ImportResult fromComposite = compositeImport(bytes, options, converter.report());
    if (fromComposite.error != import::kNoComposite) return fromComposite;
  }
  build.report = std::move(converter.report());
  return buildImportedDocument(doc.width, doc.height, nodes, std::move(build));
}

}  // namespace zek
