#include "ops/pixel/ink.hpp"

#include "core/color/color_value.hpp"
#include "core/color/palette.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/message_values.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {
using M = OpMessage;
}

Result<PalettePolicy> readPalettePolicy(const Json* value) {
  if (!value) return PalettePolicy::Add;
  const std::string* text = asText(value);
  if (text && *text == "add") return PalettePolicy::Add;
  if (text && *text == "snap") return PalettePolicy::Snap;
  if (text && *text == "reject") return PalettePolicy::Reject;
  return fail(opRefusal(M::PalettePolicyUnknown, {shown(value)}));
}

Result<int> colorToIndex(OpEditor& editor, const std::string& text, PalettePolicy policy) {
  auto read = colorTextValue(text);
  if (!read) return fail(read.failure());
  const ColorValue value = *read;
  if (value == 0) return 0;
  Document& doc = editor.doc();
  switch (policy) {
    case PalettePolicy::Add: {
      if (exactColorIndex(doc.palette, value) < 0) editor.changingInPlace(DocumentPart::Palette);
      const int index = findOrAddColor(doc.palette, value);
      if (index < 0)
        return fail(opRefusal(M::PaletteFull, {std::to_string(kMaxPaletteColors - 1)}));
      return index;
    }
    case PalettePolicy::Snap:
      return nearestColorIndex(doc.palette, value);
    case PalettePolicy::Reject:
      break;
  }
  const int index = exactColorIndex(doc.palette, value);
  if (index < 0) return fail(opRefusal(M::ColorRejected, {quotedText(text)}));
  return index;
}

Result<int> colorToIndex(OpEditor& editor, const Json* color, PalettePolicy policy) {
  if (!color) return 0;
  const std::string* text = asText(color);
  if (!text) return fail(opRefusal(M::ColorNotText, {shown(color)}));
  return colorToIndex(editor, *text, policy);
}

std::optional<std::string> checkDitherParam(const Json* dither) {
  if (!dither) return std::nullopt;
  if (!dither->is_object()) return opMessage(M::DitherNotObject);
  if (const Json* pattern = member(dither, "pattern")) {
    const std::string* id = asText(pattern);
    if (!id || !isDitherPattern(*id)) return opMessage(M::UnknownDitherPattern, {shown(pattern)});
  }
  if (!asText(member(dither, "bg"))) return opMessage(M::DitherBgNotText);
  return std::nullopt;
}

Result<std::optional<Ink>> makeDitherInk(OpEditor& editor, const Json* dither, int colorIndex,
                                         PalettePolicy policy) {
  if (!dither) return std::optional<Ink>{};
  const std::string* id = asText(member(dither, "pattern"));
  Ink ink{ditherMask(id ? *id : std::string(defaultDitherPattern)), colorIndex, -1};
  const std::string& bg = *asText(member(dither, "bg"));
  auto bgValue = colorTextValue(bg);
  if (!bgValue) return fail(bgValue.failure());
  if (*bgValue != 0) {
    auto index = colorToIndex(editor, bg, policy);
    if (!index) return fail(index.failure());
    ink.off = *index;
  }
  return std::optional<Ink>{ink};
}

Result<Symmetry> checkSymmetryAxes(const Json* symmetry, int width, int height) {
  if (!symmetry->is_object()) return fail(opRefusal(M::SymmetryNotObject));
  const Json* ax2 = member(symmetry, "ax2");
  const Json* by2 = member(symmetry, "by2");
  auto x = jsonIntegerIn(ax2, 0, 2LL * width);
  if (!x) return fail(opRefusal(M::SymmetryAx2, {std::to_string(2LL * width), shown(ax2)}));
  auto y = jsonIntegerIn(by2, 0, 2LL * height);
  if (!y) return fail(opRefusal(M::SymmetryBy2, {std::to_string(2LL * height), shown(by2)}));
  return Symmetry{static_cast<int>(*x), static_cast<int>(*y), {}};
}

Result<CompiledSymmetryPtr> checkSymmetryParam(const Json* symmetry, int width, int height) {
  if (!symmetry) return CompiledSymmetryPtr{};
  auto axes = checkSymmetryAxes(symmetry, width, height);
  if (!axes) return fail(axes.failure());
  const Json* mirrors = asList(member(symmetry, "mirrors"));
  if (!mirrors) return fail(opRefusal(M::SymmetryMirrorsList));
  std::vector<std::string> names;
  for (const auto& entry : *mirrors) {
    const std::string* name = asText(&entry);
    bool known = false;
    for (auto m : mirrorNames) known = known || (name && *name == m);
    if (!known) return fail(opRefusal(M::UnknownMirror, {shown(&entry)}));
    names.push_back(*name);
  }
  return compileSymmetry(axes->ax2, axes->by2, names);
}

Result<std::optional<TileMode>> checkWrapParam(const Json* wrap) {
  if (!wrap || wrap->is_null()) return std::optional<TileMode>{};
  const std::string* text = asText(wrap);
  auto mode = text ? parseTileMode(*text) : std::nullopt;
  if (!mode) return fail(opRefusal(M::InvalidWrap, {shownJson(wrap)}));
  return std::optional<TileMode>{mode};
}

}  // namespace zek
