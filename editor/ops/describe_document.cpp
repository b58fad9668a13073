/*
 * Builds a read-only JSON description of a document. describeDocument walks the palette, layers,
 * frames, tweens and the other parts in turn, and hands the more involved ones to small helpers
 * that each return one JSON value. Helpers take the document as well when they must turn ids into
 * frame numbers or palette indices into colour texts. The layer list has two ways out: as values
 * inside the result, or as ready text in a string given by the caller. Optional parts follow two
 * conventions, an explicit null or a key left out, and a reader of the output sees the difference.
 */
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "core/selection/bounds.hpp"
#include "core/terrain/terrain.hpp"
#include "core/util/json.hpp"
#include "core/util/json_write.hpp"
#include "ops/describe.hpp"

namespace zek {
namespace {

// Index 0 reads as transparent, and so does an index below 0 or past the end, so a stale index
// gives a word instead of a read outside the palette. With 4 colours, 1 to 3 give hex texts while
// 0 and 4 give "transparent".
std::string colorText(const Palette& palette, const PaletteVariant* variant, int index) {
  if (index <= 0 || index >= static_cast<int>(palette.colors.size())) return "transparent";
  return formatHexColor(effectiveColorAt(palette, variant, index));
}

// The result is as long as the palette and in its order, so position i describes index i; position
// 0 is thus "transparent" whatever colour is stored there.
Json colorTexts(const Palette& palette, const PaletteVariant* variant) {
  Json out = Json::array();
  for (int i = 0; i < static_cast<int>(palette.colors.size()); ++i) {
    out.push_back(colorText(palette, variant, i));
  }
  return out;
}

// An empty optional becomes an explicit null, which keeps its key present in the output.
template <class T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json outlineJson(const LayerOutline& o) {
  return {{"color", o.color}, {"width", o.width}, {"shape", o.shape}, {"place", o.place}};
}

// The flags must be those of this very layer; describeDocument pairs the two lists by position.
Json layerJson(const Document& doc, const Layer& layer, const EffectiveLayerFlags& flags) {
  // Indexed by the numeric value of the layer's kind, so the order must follow that enum, and a
  // new kind needs a name here or the lookup runs past the array.
  static const char* kinds[] = {"image", "group", "terrain"};
  // A base is reported just for a clipped layer. clipBaseId is null both for a layer that is not
  // clipped and for a clipped one without a base.
  const Layer* base = layer.clipped ? flags.clipBase : nullptr;
  Json out{{"id", layer.id},
           {"name", layer.name},
           {"visible", layer.visible},
           {"effectiveVisible", flags.visible},
           {"kind", kinds[static_cast<int>(layer.kind)]},
           {"parentId", orNull(layer.parentId)},
           {"collapsed", layer.collapsed},
           {"label", orNull(layer.label)},
           {"locked", layer.locked},
           {"effectiveLocked", flags.locked},
           {"alphaLocked", layer.alphaLocked},
           {"clipped", layer.clipped},
           {"clipBaseId", base ? Json(base->id) : Json(nullptr)},
           {"opacity", layer.opacity},
           {"outline", layer.outline ? outlineJson(*layer.outline) : Json(nullptr)}};
  // describeTerrain dereferences the settings unchecked, so both tests have to come first. Other
  // layers get no "terrain" key at all, not a null one.
  if (isTerrain(layer) && layer.terrain) out["terrain"] = describeTerrain(doc, layer);
  return out;
}

Json pointsJson(const std::vector<Point>& points) {
  Json out = Json::array();
  for (const auto& p : points) out.push_back({{"x", p.x}, {"y", p.y}});
  return out;
}

Json spanJson(const Document& doc, const TweenSpan& span) {
  // Frame numbers in the output count from 1, while frameIndex counts from 0.
  const int from = frameIndex(doc, span.fromFrameId) + 1;
  // The covered frames serve just to find the inclusive end: a span from frame 3 covering 4 frames
  // ends at 3 + 4 - 1 = 6. The "frameIds" below come from a different call, generatedFrameIds, and
  // need not be the same list.
  const auto covered = spanFrameIds(doc, span);
  Json out{{"id", span.id},
           {"layerId", span.layerId},
           {"from", from},
           {"to", from + static_cast<int>(covered.size()) - 1},
           {"frameIds", generatedFrameIds(doc, span)},
           {"kind", std::string(tweenKind(span))},
           {"easing", span.easing}};
  // A span without a path or a wave has no such key, so readers must test for presence.
  if (const TweenPath* path = spanPath(span)) {
    out["path"] = {
        {"points", pointsJson(path->points)}, {"smooth", path->smooth}, {"closed", path->closed}};
  }
  if (const TweenWave* wave = spanWave(span)) {
    Json w{{"axis", wave->axis},
           {"amplitude", wave->amplitude},
           {"wavelength", wave->wavelength},
           {"cycles", wave->cycles}};
    if (wave->anchor) w["anchor"] = *wave->anchor;
    out["wave"] = std::move(w);
  }
  return out;
}

Json tagJson(const Document& doc, const FrameTag& tag) {
  // Numbered as in spanJson: a tag starting at frame 2 with 3 frames runs from 2 to 4, both ends
  // included.
  const int from = frameIndex(doc, tag.fromFrameId) + 1;
  const auto frames = tagFrameIds(doc, tag);
  return {{"id", tag.id},       {"name", tag.name},
          {"from", from},       {"to", from + static_cast<int>(frames.size()) - 1},
          {"frameIds", frames}, {"direction", tag.direction},
          {"color", tag.color}};
}

Json rampJson(const Document& doc, const Ramp& ramp) {
  Json colors = Json::array();
  // Looked up without a variant, so these are the base palette's colours. A bad index still adds
  // "transparent", which keeps "colors" parallel to "indices".
  for (int index : ramp.indices) colors.push_back(colorText(doc.palette, nullptr, index));
  Json cycle = ramp.cycle ? Json{{"stepMs", ramp.cycle->stepMs},
                                 {"direction", ramp.cycle->direction},
                                 {"enabled", ramp.cycle->enabled}}
                          : Json(nullptr);
  return {{"id", ramp.id},
          {"name", ramp.name},
          {"indices", ramp.indices},
          {"colors", colors},
          {"cycle", cycle}};
}

Json metaJson(const DocumentMeta& meta) {
  // Made an object at once, so metadata with no field set is written as {} and not as null.
  Json out = Json::object();
  if (meta.perspective) out["perspective"] = *meta.perspective;
  if (meta.role) out["role"] = *meta.role;
  if (meta.baseSize) out["baseSize"] = *meta.baseSize;
  return out;
}

}  // namespace

// The layer must have terrain settings; the first line dereferences them without a test.
Json describeTerrain(const Document& doc, const Layer& layer) {
  const TerrainSettings& s = *layer.terrain;
  const GridSize grid = terrainGrid(doc, s.tile);
  // The painted cells are counted in the first frame's cel alone. With no frames or no cel there,
  // a null buffer goes to paintedCellCount.
  const Cel* cel = doc.frames.empty() ? nullptr : getCel(doc, layer.id, doc.frames[0].id);
  Json out{{"tile", s.tile},
           {"baseLayerId", s.baseLayerId},
           {"baseX", s.baseX},
           {"baseY", s.baseY},
           {"cols", grid.cols},
           {"rows", grid.rows},
           {"cells", paintedCellCount(cel ? cel->pixels.get() : nullptr)}};
  if (auto error = terrainError(doc, layer)) out["error"] = *error;
  return out;
}

// With layersText given, the layers are written there as a JSON array and the "layers" of the
// returned value stays an empty array, so the caller must take them from the text. With null they
// are in the returned value.
Json describeDocument(const Document& doc, std::string* layersText) {
  Json names = Json::array();
  for (const auto& name : namesOf(doc.palette)) names.push_back(orNull(name));
  Json layers = Json::array(), frames = Json::array(), deformers = Json::array(),
       links = Json::array();
  // Worked out once for the whole document; entry i belongs to doc.layers[i].
  const std::vector<EffectiveLayerFlags> flags = effectiveLayerFlags(doc);
  if (layersText) {
    // One layer's value at a time: a long layer list is never held as values.
    // The first layer's size times the count, and room for the payload around them, is most
    // often all the text takes; it grows beyond as it must.
    std::string& text = *layersText;
    // Assigning drops whatever the string held before. A document without layers ends up as "[]".
    text = "[";
    for (std::size_t i = 0; i < doc.layers.size(); ++i) {
      if (i) text += ',';
      text += dumpJson(layerJson(doc, doc.layers[i], flags[i]));
      // Reserving waits until the first layer's size is known. With 10 layers and a first one of
      // 300 bytes, the text holds 301 with the bracket, so (301 + 16) * 10 + 4096 = 7266 bytes are
      // reserved.
      if (i == 0) text.reserve((text.size() + 16) * doc.layers.size() + 4096);
    }
    text += ']';
  } else {
    layers.get_ref<Json::array_t&>().reserve(doc.layers.size());
    for (std::size_t i = 0; i < doc.layers.size(); ++i) {
      layers.push_back(layerJson(doc, doc.layers[i], flags[i]));
    }
  }
  for (const auto& frame : doc.frames) {
    frames.push_back({{"id", frame.id}, {"durationMs", frame.durationMs}});
  }
  for (const auto& d : doc.deformers) {
    deformers.push_back(
        {{"id", d.id}, {"name", d.name}, {"kind", std::string(deformerKind(d.params))}});
  }
  for (const auto& group : linkGroups(doc)) {
    links.push_back({{"layerId", group.layerId}, {"frameIds", group.frameIds}});
  }
  Json tweens = Json::array(), tags = Json::array(), ramps = Json::array(),
       variants = Json::array();
  for (const auto& span : doc.tweens) tweens.push_back(spanJson(doc, span));
  for (const auto& tag : doc.tags) tags.push_back(tagJson(doc, tag));
  for (const auto& ramp : doc.ramps) ramps.push_back(rampJson(doc, ramp));
  for (const auto& v : variantsOf(doc.palette)) {
    variants.push_back({{"id", v.id}, {"name", v.name}, {"colors", colorTexts(doc.palette, &v)}});
  }
  Json slices = Json::array(), selections = Json::array();
  for (const auto& s : doc.slices) {
    slices.push_back({{"id", s.id},
                      {"name", s.name},
                      {"x", s.x},
                      {"y", s.y},
                      {"w", s.w},
                      {"h", s.h},
                      {"export", s.exported}});
  }
  for (const auto& sel : doc.selections) {
    long long count = 0;
    // Any nonzero mask cell counts as one selected pixel, whatever its value.
    for (auto cell : sel.mask) count += cell != 0 ? 1 : 0;
    const Rect b = maskBounds(sel.mask, doc.width, doc.height);
    selections.push_back({{"id", sel.id},
                          {"name", sel.name},
                          {"pixels", count},
                          {"bounds", {{"x", b.x}, {"y", b.y}, {"w", b.w}, {"h", b.h}}}});
  }
  // The lists are moved into the result, so the local variables must not be read after this.
  Json out{{"width", doc.width},
           {"height", doc.height},
           {"palette", colorTexts(doc.palette, nullptr)},
           {"paletteNames", std::move(names)},
           {"layers", std::move(layers)},
           {"frames", std::move(frames)},
           {"deformers", std::move(deformers)},
           {"links", std::move(links)},
           {"tweens", std::move(tweens)},
           {"tags", std::move(tags)},
           {"ramps", std::move(ramps)},
           {"variants", std::move(variants)},
           {"slices", std::move(slices)},
           {"selections", std::move(selections)},
           {"meta", metaJson(doc.meta)}};
  if (doc.tile) out["tile"] = *doc.tile;
  return out;
}

}  // namespace zek
