// An Aseprite file as a new document.

#include "formats/aseprite/aseprite_import.hpp"

#include <algorithm>
#include <map>

#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/model/labels.hpp"
#include "core/util/ids.hpp"
#include "formats/aseprite/aseprite_file.hpp"
#include "formats/aseprite/aseprite_limits.hpp"
#include "formats/import/import_report.hpp"
#include "formats/import/unique_names.hpp"

namespace zek {

namespace {

struct TreeNode {
  std::size_t index;  // in the file's layer list
  std::vector<TreeNode> children;
};

std::vector<TreeNode> buildLayerTree(const std::vector<AsepriteLayer>& layers) {
  std::vector<TreeNode> roots;
  std::vector<TreeNode*> stack;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    while (static_cast<int>(stack.size()) > layers[i].childLevel) stack.pop_back();
    auto& siblings = stack.empty() ? roots : stack.back()->children;
    siblings.push_back({i, {}});
    stack.push_back(&siblings.back());
  }
  return roots;
}

// The cel of the layer in the frame, following links; none when missing or circular.
const AsepriteCel* resolveCel(const std::vector<AsepriteFrame>& frames, std::size_t layer,
                              std::size_t frame, std::pair<std::size_t, std::size_t>& where) {
  std::vector<bool> visited(frames.size(), false);
  while (frame < frames.size() && !visited[frame]) {
    visited[frame] = true;
    const auto& cels = frames[frame].cels;
    auto it = std::find_if(cels.begin(), cels.end(), [&](const AsepriteCel& c) {
      return static_cast<std::size_t>(c.layerIndex) == layer;
    });
    if (it == cels.end()) return nullptr;
    if (!it->link) {
      where = {frame, static_cast<std::size_t>(it - cels.begin())};
      return &*it;
    }
    frame = static_cast<std::size_t>(*it->link);
  }
  return nullptr;
}

constexpr int kBackgroundFlag = 8;

Palette indexedPalette(const AsepriteFile& file) {
  Palette palette;
  const std::size_t slots = std::min<std::size_t>(file.palette.size(), kMaxPaletteColors);
  palette.colors.assign(std::max<std::size_t>(slots, 1), 0);
  for (std::size_t t = 1; t < slots; ++t) {
    const ColorValue c =
        static_cast<int>(t) == file.transparentIndex ? file.palette[0] : file.palette[t];
    palette.colors[t] = (c & 0xFF) == 0 ? 0 : c;  // a colour of alpha 0 is transparent
  }
  return palette;
}

struct Importing {
  const AsepriteFile& file;
  ImportReport report;
  Palette palette = indexedPalette(file);  // an indexed file's
  std::optional<std::uint8_t> backgroundSlot;
  bool celOpacityNoted = false;
  std::map<std::pair<std::size_t, std::size_t>, ImportBuffer> canvases;  // per resolved cel
  PixelBudget budget;
  bool overBudget = false;

  bool indexed() const { return file.depth == 8; }

  // A Background layer is drawn opaque, so its pixels of the transparent index show the
  // file's colour of that index (its red, green and blue also when the file gives it alpha 0):
  // the slot of that colour made opaque, added on first use (the
  // nearest colour when the palette is full). On other layers the index is transparent.
  std::uint8_t transparentIndexOn(const AsepriteLayer& layer) {
    const auto t = static_cast<std::size_t>(file.transparentIndex);
    if ((layer.flags & kBackgroundFlag) == 0 || t >= file.palette.size()) return 0;
    if (!backgroundSlot) {
      const ColorValue opaque = file.palette[t] | 0xFF;
      int slot = findOrAddColor(palette, opaque);
      if (slot < 0) slot = nearestColorIndex(palette, opaque);
      backgroundSlot = static_cast<std::uint8_t>(slot);
    }
    return *backgroundSlot;
  }

  // The cel's pixels where the cel lies: indices for an indexed file, else RGBA (greys made
  // RGBA, RGBA files' own bytes).
  ImportBuffer celPicture(const AsepriteCel& cel, const AsepriteLayer& layer) {
    if (file.depth == 32) return placedPicture(cel.x, cel.y, cel.width, cel.height, cel.pixels);
    const std::size_t out = indexed() ? 1 : 4;
    const std::size_t in = static_cast<std::size_t>(file.depth / 8);
    const std::size_t n =
        static_cast<std::size_t>(cel.width) * static_cast<std::size_t>(cel.height);
    if (!budget.take(n * out)) {
      overBudget = true;
      return nullptr;
    }
    auto pixels = std::make_shared<Bytes>(n * out);
    const std::uint8_t t = static_cast<std::uint8_t>(file.transparentIndex);
    const std::uint8_t shownT = indexed() ? transparentIndexOn(layer) : 0;
    const std::uint8_t* p = cel.pixels->data();
    std::uint8_t* q = pixels->data();
    for (std::size_t i = 0; i < n; ++i, p += in, q += out) {
      if (file.depth == 8) {
        *q = *p == t ? shownT : *p == 0 ? t : *p;
      } else {
        q[0] = q[1] = q[2] = p[0];
        q[3] = p[1];
      }
    }
    return placedPicture(cel.x, cel.y, cel.width, cel.height, std::move(pixels));
  }

  void walk(const std::vector<TreeNode>& nodes, std::vector<ImportNode>& out) {
    for (const TreeNode& tree : nodes) {
      const AsepriteLayer& layer = file.layers[tree.index];
      ImportNode node;
      node.name = layer.name;
      node.visible = (layer.flags & 1) != 0;
      node.locked = (layer.flags & 2) == 0;
      node.opacity = file.layerOpacityValid ? layer.opacity : 1;
      if (layer.userColor)
        node.label =
            nearestLabelColor((*layer.userColor)[0], (*layer.userColor)[1], (*layer.userColor)[2]);
      const bool image = layer.type == 0 && (layer.flags & 64) == 0;
      if (layer.type != 1 && !image) {
        if (layer.type == 0) report.push_back(import::skippedLayer(layer.name));
        walk(tree.children, out);  // under this layer's parent
        continue;
      }
      if (layer.blendMode != 0)
        report.push_back(
            import::normalizedBlend(layer.name, asepriteBlendModeName(layer.blendMode)));
      if (layer.type == 1) {
        node.collapsed = (layer.flags & 32) != 0;
        node.children.emplace();
        walk(tree.children, *node.children);
        out.push_back(std::move(node));
        continue;
      }
      node.rgbaFrames.emplace();
      for (std::size_t f = 0; f < file.frames.size(); ++f) {
        std::pair<std::size_t, std::size_t> where;
        const AsepriteCel* cel = resolveCel(file.frames, tree.index, f, where);
        if (!cel || !cel->pixels) {
          node.rgbaFrames->push_back(nullptr);
          continue;
        }
        if (cel->opacity != 255 && !celOpacityNoted) {
          celOpacityNoted = true;
          report.push_back(import::skippedData("celOpacity"));
        }
        auto& canvas = canvases[where];
        if (!canvas) canvas = celPicture(*cel, layer);
        node.rgbaFrames->push_back(canvas);
      }
      out.push_back(std::move(node));
    }
  }
};

std::string tagDirection(int direction) {
  if (direction == 1) return "reverse";
  if (direction == 2 || direction == 3) return "pingpong";
  return "forward";
}

std::string hexRgb(const std::array<int, 3>& rgb) {
  return formatHexColor(packColor(rgb[0], rgb[1], rgb[2])).substr(0, 7);
}

void addTags(Document& doc, const AsepriteFile& file, ImportReport& report) {
  UniqueNames names;
  const int last = static_cast<int>(doc.frames.size()) - 1;
  for (std::size_t k = 0; k < file.tags.size(); ++k) {
    const AsepriteTag& t = file.tags[k];
    FrameTag tag;
    tag.id = newId("tag");
    tag.name = names.claim(t.name.empty() ? "Tag " + std::to_string(k + 1) : t.name);
    tag.direction = tagDirection(t.direction);
    if (t.direction == 3) report.push_back(import::normalizedTagDirection(tag.name));
    tag.color = t.rgb != std::array<int, 3>{0, 0, 0}
                    ? hexRgb(t.rgb)
                    : std::string(tagColorCycle[doc.tags.size() % tagColorCycle.size()]);
    tag.fromFrameId = doc.frames[static_cast<std::size_t>(std::clamp(t.from, 0, last))].id;
    tag.toFrameId = doc.frames[static_cast<std::size_t>(std::clamp(t.to, 0, last))].id;
    doc.tags.push_back(std::move(tag));
  }
}

void addSlices(Document& doc, const AsepriteFile& file) {
  UniqueNames names;
  auto toInt = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  for (std::size_t k = 0; k < file.slices.size(); ++k) {
    const AsepriteSlice& s = file.slices[k];
    Slice slice;
    slice.id = newId("slice");
    slice.name = names.claim(s.name.empty() ? "slice-" + std::to_string(k + 1) : s.name);
    slice.x = toInt(s.x);
    slice.y = toInt(s.y);
    slice.w = std::max(1, toInt(s.w));
    slice.h = std::max(1, toInt(s.h));
    doc.slices.push_back(std::move(slice));
  }
}

}  // namespace

ImportResult importAseprite(const Bytes& bytes, std::optional<QuantizeOptions> quantize) {
  auto parsed = parseAseprite(bytes);
  if (!parsed) return import::parseFailed(parsed.error());
  const AsepriteFile& file = *parsed;
  Importing importing{file, file.report};
  std::vector<ImportNode> nodes;
  importing.walk(buildLayerTree(file.layers), nodes);
  if (importing.overBudget) return import::parseFailed(aseprite::kTooManyPixels);

  ImportBuildOptions options;
  options.quantize = quantize;
  options.report = std::move(importing.report);
  for (const AsepriteFrame& frame : file.frames) options.frameDurations.push_back(frame.durationMs);
  ImportResult result;
  if (file.depth == 8) {
    if (file.palette.empty()) return import::parseFailed(aseprite::kNoPalette);
    result = buildIndexedDocument(file.width, file.height, nodes, std::move(importing.palette),
                                  std::move(options));
  } else {
    result = buildImportedDocument(file.width, file.height, nodes, std::move(options));
  }
  if (!result.ok()) return result;
  addTags(result.doc, file, result.report);
  addSlices(result.doc, file);
  return result;
}

void importAseprite(const Bytes& bytes, std::optional<QuantizeOptions> quantize,
                    std::function<void(ImportResult)> done) {
  done(importAseprite(bytes, std::move(quantize)));
}

}  // namespace zek
