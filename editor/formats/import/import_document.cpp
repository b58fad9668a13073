// The document an import makes from its layer tree.

#include <algorithm>
#include <unordered_map>

#include "core/model/cels.hpp"
#include "core/model/labels.hpp"
#include "core/util/ids.hpp"
#include "core/util/rounding.hpp"
#include "formats/import/import_report.hpp"
#include "formats/import/import_result.hpp"
#include "formats/import/picture_rows.hpp"

namespace zek {

namespace {

constexpr double kMinFrameMs = 10;
constexpr double kMaxFrameMs = 10000;

using Convert = std::function<IndexBuffer(const ImportPicture&)>;

std::vector<ImportBuffer> frameBuffers(const ImportNode& node, std::size_t frames) {
  if (!node.rgbaFrames) return std::vector<ImportBuffer>(frames, node.rgba);
  std::vector<ImportBuffer> out = *node.rgbaFrames;
  out.resize(frames);
  return out;
}

void collectBuffers(const std::vector<ImportNode>& nodes, std::size_t frames,
                    std::vector<const ImportPicture*>& out) {
  for (const ImportNode& node : nodes) {
    if (node.isGroup()) {
      collectBuffers(*node.children, frames, out);
      continue;
    }
    for (const ImportBuffer& buffer : frameBuffers(node, frames))
      if (buffer && std::find(out.begin(), out.end(), buffer.get()) == out.end())
        out.push_back(buffer.get());
  }
}

struct Assembly {
  Document doc;
  ImportReport report;
  Convert convert;
  // One image per buffer: later uses link to the first.
  std::unordered_map<const ImportPicture*, std::pair<EntityId, IndexBuffer>> images;
  bool anyImageLayer = false;
};

bool isLabelColor(const std::optional<std::string>& label) {
  return label && std::find(layerLabelColors.begin(), layerLabelColors.end(), *label) !=
                      layerLabelColors.end();
}

void addNodes(Assembly& a, const std::vector<ImportNode>& nodes,
              const std::optional<EntityId>& parent) {
  for (const ImportNode& node : nodes) {
    Layer layer;
    layer.id = newId("layer");
    layer.name = node.name;
    layer.visible = node.visible;
    layer.opacity = clampImportOpacity(node.opacity, node.name, a.report);
    if (isLabelColor(node.label)) layer.label = node.label;
    layer.clipped = node.clipped;
    layer.locked = node.locked;
    layer.parentId = parent;
    if (node.isGroup()) {
      layer.kind = LayerKind::Group;
      layer.collapsed = node.collapsed;
      a.doc.layers.push_back(layer);
      addNodes(a, *node.children, layer.id);
      continue;
    }
    a.doc.layers.push_back(layer);
    a.anyImageLayer = true;
    const auto buffers = frameBuffers(node, a.doc.frames.size());
    for (std::size_t f = 0; f < buffers.size(); ++f) {
      if (!buffers[f]) continue;
      auto [it, fresh] = a.images.try_emplace(buffers[f].get());
      if (fresh) it->second = {newId("image"), a.convert(*buffers[f])};
      const EntityId& frameId = a.doc.frames[f].id;
      a.doc.cels.set(celKey(layer.id, frameId),
                     Cel{layer.id, frameId, it->second.first, it->second.second});
    }
  }
}

ImportResult assemble(int width, int height, const std::vector<ImportNode>& nodes, Palette palette,
                      ImportReport report, const std::vector<double>& durations, Convert convert) {
  Assembly a;
  a.report = std::move(report);
  a.convert = std::move(convert);
  a.doc.width = width;
  a.doc.height = height;
  a.doc.palette = std::move(palette);
  for (double ms : durations)
    a.doc.frames.push_back({newId("frame"), std::clamp(roundHalfUp(ms), kMinFrameMs, kMaxFrameMs)});
  if (a.doc.frames.empty()) a.doc.frames.push_back({newId("frame"), 100});
  addNodes(a, nodes, std::nullopt);
  if (!a.anyImageLayer) {
    Layer layer;
    layer.id = newId("layer");
    layer.name = "Layer 1";
    a.doc.layers.push_back(layer);
    for (const Frame& frame : a.doc.frames)
      a.doc.cels.set(celKey(layer.id, frame.id),
                     makeCel(layer.id, frame.id, blankBuffer(width, height)));
  }
  ImportResult result;
  result.doc = std::move(a.doc);
  result.report = std::move(a.report);
  return result;
}

std::size_t pixelCount(int width, int height) {
  return static_cast<std::size_t>(std::max(0, width)) *
         static_cast<std::size_t>(std::max(0, height));
}

}  // namespace

ImportBuffer canvasPicture(int width, int height, Bytes pixels) {
  return placedPicture(0, 0, width, height, std::make_shared<const Bytes>(std::move(pixels)));
}

ImportBuffer placedPicture(int left, int top, int width, int height,
                           std::shared_ptr<const Bytes> pixels) {
  return std::make_shared<const ImportPicture>(
      ImportPicture{left, top, width, height, std::move(pixels)});
}

double clampImportOpacity(double opacity, const std::string& layerName, ImportReport& report) {
  if (!(opacity >= 0.1)) {
    report.push_back(import::clampedOpacity(layerName, opacity));
    return 0.1;
  }
  return std::min(1.0, opacity);
}

ImportResult buildImportedDocument(int width, int height, const std::vector<ImportNode>& nodes,
                                   ImportBuildOptions options) {
  const std::size_t frames = std::max<std::size_t>(1, options.frameDurations.size());
  std::vector<const ImportPicture*> buffers;
  collectBuffers(nodes, frames, buffers);
  auto palette =
      std::make_shared<ImportPalette>(buildImportPalette(buffers, width, height, options.quantize));
  if (!palette->ok) return import::tooManyColors(palette->colorCount);
  ImportReport report = std::move(options.report);
  report.insert(report.end(), palette->report.begin(), palette->report.end());
  return assemble(width, height, nodes, palette->palette, std::move(report), options.frameDurations,
                  [palette, width, height](const ImportPicture& rgba) {
                    return rgbaToIndices(rgba, width, height, *palette);
                  });
}

ImportResult buildIndexedDocument(int width, int height, const std::vector<ImportNode>& nodes,
                                  Palette palette, ImportBuildOptions options) {
  const std::size_t slots = palette.colors.size();
  const std::size_t pixels = pixelCount(width, height);
  return assemble(width, height, nodes, std::move(palette), std::move(options.report),
                  options.frameDurations,
                  [slots, pixels, width, height](const ImportPicture& indices) {
                    auto out = std::make_shared<Bytes>(pixels, 0);
                    import::forEachCanvasRow(indices, width, height, 1,
                                             [&](const std::uint8_t* p, std::size_t count, std::size_t at) {
                                               for (std::size_t i = 0;
                    i < count; ++i)
                                                 if (p[i] < slots) (*out)[at + i] = p[i];
                  });
  return out;
});
}

}  // namespace zek
