/*
 * Checks the objects inside an op's lists against constant tables of permitted keys. The tables
 * say where lists stand and what shape their entries have; on first use they are expanded into a
 * set of sites for each op in the op table. checkEntryKeys looks up the sites of one op, walks to
 * each list present and checks its entries, going one level down into records such as a pin's
 * points. The first mismatch ends the check and is returned as the refusal.
 */
#include "ops/entry_keys.hpp"

#include <span>
#include <unordered_map>

#include "core/util/json_fields.hpp"
#include "core/util/message_values.hpp"
#include "ops/op_args.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_table.hpp"

namespace zek {
namespace {

enum class Takes {
  Any,     // the handler reads it (a colour)
  Number,  // a number; the handler says which numbers
  Record,  // an object with keys of its own
};

// Declared ahead because a Key may point to a Shape, while a Shape holds a span of Keys.
struct Shape;

struct Key {
  std::string_view name;
  bool required;
  Takes takes;
  // Must be set whenever `takes` is Record, since the check dereferences it without a test.
  const Shape* record = nullptr;  // the keys of a Record
};

// What an entry (or a record inside one) is: its keys, and the same as the messages list them.
struct Shape {
  std::span<const Key> keys;
  // Written by hand, so it has to be changed together with `keys` or the messages will list the
  // wrong ones.
  std::string_view listed;
};

constexpr Key kPointKeys[] = {{"x", true, Takes::Number}, {"y", true, Takes::Number}};
constexpr Shape kPoint{kPointKeys, "x, y"};
// A missing colour paints transparency.
constexpr Key kPixelKeys[] = {
    {"x", true, Takes::Number}, {"y", true, Takes::Number}, {"color", false, Takes::Any}};
constexpr Shape kPixel{kPixelKeys, "x, y, color"};
constexpr Key kPinKeys[] = {{"src", true, Takes::Record, &kPoint},
                            {"dst", true, Takes::Record, &kPoint}};
constexpr Shape kPin{kPinKeys, "src, dst"};
constexpr Key kEdgeKeys[] = {{"h1", true, Takes::Record, &kPoint},
                             {"h2", true, Takes::Record, &kPoint}};
constexpr Shape kEdge{kEdgeKeys, "h1, h2"};

// Where a list stands: its op ("*": every op that accepts the path's first member), the
// members leading to it (each one a record) and the list, and what each entry is.
struct ListRow {
  std::string_view op;
  std::string_view path;
  const Shape* entry;
};

constexpr ListRow kLists[] = {
    {"drawPixels", "pixels", &kPixel},
    {"drawStroke", "points", &kPoint},
    {"shadePixels", "points", &kPoint},
    {"*", "mask.points", &kPoint},
    {"meshWarpLayer", "mesh.points", &kPoint},
    {"bezierMeshWarpLayer", "mesh.anchors", &kPoint},
    {"bezierMeshWarpLayer", "mesh.hEdges", &kEdge},
    {"bezierMeshWarpLayer", "mesh.vEdges", &kEdge},
    {"puppetWarpLayer", "pins", &kPin},
    {"freeTransformLayer", "corners", &kPoint},
    {"freeTransformLayer", "srcCorners", &kPoint},
    {"paintTerrain", "cells", &kPoint},
    {"addTweenSpan", "path.points", &kPoint},
    {"setTweenSpan", "path.points", &kPoint},
};

// The lists of deformer params ({kind:'mesh', points} … {kind:'freeTransform', corners}), and
// where params stand: every op's `params`, and the two poses of applyDeformerTween.
constexpr ListRow kParamsLists[] = {
    {"", "points", &kPoint},     {"", "mesh.anchors", &kPoint}, {"", "mesh.hEdges", &kEdge},
    {"", "mesh.vEdges", &kEdge}, {"", "pins", &kPin},           {"", "corners", &kPoint},
    {"", "srcCorners", &kPoint},
};
struct ParamsRow {
  std::string_view op;
  std::string_view path;
};
constexpr ParamsRow kParamsAt[] = {
    {"*", "params"}, {"applyDeformerTween", "from.params"}, {"applyDeformerTween", "to.params"}};

// One list of an op, its path cut at the dots.
struct Site {
  std::string path;
  std::vector<std::string> members;
  const Shape* entry;
};

// Splits "mesh.points" into "mesh" and "points"; a path without a dot gives one part. There is at
// least one part even for an empty path, which checkEntryKeys needs to take the front.
std::vector<std::string> cut(std::string_view path) {
  std::vector<std::string> out;
  for (std::size_t start = 0;;) {
    const std::size_t dot = path.find('.', start);
    out.emplace_back(path.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) return out;
    start = dot + 1;
  }
}

// A "*" row goes by the path's first member: "mask.points" applies to each op that accepts "mask".
// Other rows must match the op's name exactly.
bool rowApplies(const OpSpec& spec, std::string_view op, std::string_view path) {
  if (op != "*") return op == spec.name;
  return spec.accepts(path.substr(0, path.find('.')));
}

std::vector<Site> sitesOf(const OpSpec& spec) {
  std::vector<Site> sites;
  for (const ListRow& row : kLists) {
    if (rowApplies(spec, row.op, row.path)) sites.push_back({std::string(row.path), {}, row.entry});
  }
  for (const ParamsRow& at : kParamsAt) {
    if (!rowApplies(spec, at.op, at.path)) continue;
    for (const ListRow& row : kParamsLists) {
      // Every params list is joined to every place where params stand, so "to.params" and "pins"
      // make "to.params.pins". The members stay empty until the loop below cuts the finished
      // paths.
      sites.push_back({std::string(at.path) + "." + std::string(row.path), {}, row.entry});
    }
  }
  for (Site& site : sites) site.members = cut(site.path);
  return sites;
}

const std::vector<Site>& sitesFor(const OpSpec& spec) {
  // Built once, at the first call, for the whole op table. The map is keyed by address, so the
  // spec passed in must be the table's own element; a copy of it would find no sites and go
  // unchecked.
  static const auto bySpec = [] {
    std::unordered_map<const OpSpec*, std::vector<Site>> out;
    for (const OpSpec& each : opTable()) {
      auto sites = sitesOf(each);
      if (!sites.empty()) out.emplace(&each, std::move(sites));
    }
    return out;
  }();
  // Gives ops without lists something lasting to return a reference to.
  static const std::vector<Site> none;
  auto it = bySpec.find(&spec);
  return it == bySpec.end() ? none : it->second;
}

// Where an entry stands, as the messages name it: "pixels[3]", "pins[0].src".
struct Place {
  // Both views borrow their text, so a Place must not outlive the site's path or the member name
  // it was made from.
  std::string_view path;
  std::size_t index;
  std::string_view key;  // a record inside the entry, or empty
  std::string text() const {
    std::string out = std::string(path) + "[" + std::to_string(index) + "]";
    if (!key.empty()) out += "." + std::string(key);
    return out;
  }
};

struct EntryCheck {
  const OpSpec& spec;

  Failure wrongType(const std::string& where, std::string_view expected, const Json& value) const {
    return opRefusal(OpMessage::EntryWrongType,
                     {where, std::string(spec.name), std::string(expected), shownJson(&value)});
  }

  static std::string anObject(const Shape& shape) {
    return "an object {" + std::string(shape.listed) + "}";
  }

  // Runs in two passes: first over the members present, for unknown keys and wrong types, then
  // over the shape, for missing keys. A misspelt key is therefore named itself: {"x": 1, "yy": 2}
  // is refused for "yy", not for the missing "y".
  std::optional<Failure> entry(const Json& value, const Shape& shape, const Place& place) const {
    if (!value.is_object()) return wrongType(place.text(), anObject(shape), value);
    // Bit k stands for shape.keys[k], so a shape may have no more keys than an unsigned has bits.
    // A point holding just "y" sets bit 1, and the second pass finds bit 0 clear and reports "x".
    unsigned seen = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::string& name = it.key();
      std::size_t k = 0;
      while (k < shape.keys.size() && shape.keys[k].name != name) ++k;
      if (k == shape.keys.size()) {
        return opRefusal(
            OpMessage::EntryUnknownKey,
            {quotedText(name), place.text(), std::string(spec.name), std::string(shape.listed)});
      }
      seen |= 1u << k;
      const Key& key = shape.keys[k];
      if (key.takes == Takes::Number && !isFiniteNumber(&it.value())) {
        return wrongType(place.text() + "." + name, "a number", it.value());
      }
      if (key.takes == Takes::Record) {
        // The nested record keeps the outer path and index and adds its own key, giving
        // "pins[0].src". A Place has room for one such key, which suits tables whose records hold
        // only numbers.
        if (auto refused = entry(it.value(), *key.record, {place.path, place.index, name})) {
          return refused;
        }
      }
    }
    // Goes in the order of the shape, so an empty pixel is refused for "x" first; "color" is not
    // required and is passed over.
    for (std::size_t k = 0; k < shape.keys.size(); ++k) {
      if (!shape.keys[k].required || (seen & (1u << k))) continue;
      return opRefusal(OpMessage::EntryMissingKey,
                       {std::string(shape.keys[k].name), place.text(), std::string(spec.name),
                        std::string(shape.listed)});
    }
    return std::nullopt;
  }

  std::optional<Failure> site(const Json& op, const Site& at) const {
    const Json* value = &op;
    // Follows the path down from the op. A step that is absent or not an object ends the check
    // without a refusal.
    for (std::string_view name : at.members) {
      if (!value->is_object()) return std::nullopt;
      value = jsonMember(value, name);
      if (!value) return std::nullopt;
    }
    if (!value->is_array()) return std::nullopt;
    std::size_t i = 0;
    for (const Json& each : *value) {
      if (auto refused = entry(each, *at.entry, {at.path, i, {}})) return refused;
      ++i;
    }
    return std::nullopt;
  }
};

}  // namespace

std::optional<Failure> checkEntryKeys(const OpSpec& spec, const Json& op) {
  const std::vector<Site>& sites = sitesFor(spec);
  if (sites.empty()) return std::nullopt;
  const EntryCheck check{spec};
  // The outer loop follows the op's own members, which sets the order in which faults are
  // reported. Sites sharing a first member, such as "mesh.anchors" and "mesh.hEdges", follow in
  // table order. The op must be an object, as its iterator is asked for keys.
  for (auto it = op.begin(); it != op.end(); ++it) {
    for (const Site& site : sites) {
      if (site.members.front() != it.key()) continue;
      if (auto refused = check.site(op, site)) return refused;
    }
  }
  return std::nullopt;
}

}  // namespace zek
