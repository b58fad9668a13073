/*
 * Converts deformer parameters from JSON to typed values and back. Reading validates the whole
 * input first, then the small readers fetch members without checks of their own. Size limits are
 * applied in between, because validation accepts any whole count from 1 up. Writing visits the
 * variant and leaves out absent optional members, which reading turns back into absent ones.
 */
#include "core/deformer/deformer_params_json.hpp"

#include <cmath>

#include "core/util/json.hpp"

namespace zek {
namespace {

// The readers below run after validation, so every member they touch exists
// and has the type the rules asked for.
Point pointOf(const Json& v) {
  return {v.at("x").get<double>(), v.at("y").get<double>()};
}

std::vector<Point> pointsOf(const Json& list) {
  std::vector<Point> out;
  out.reserve(list.size());
  for (const auto& v : list) out.push_back(pointOf(v));
  return out;
}

// A missing member and an explicit null both mean no lines, the same rule checkLines uses.
std::optional<std::vector<double>> linesOf(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return std::nullopt;
  return it->get<std::vector<double>>();
}

// Indexes four entries directly, which isFourPoints has guaranteed.
std::array<Point, 4> cornersOf(const Json& list) {
  return {pointOf(list[0]), pointOf(list[1]), pointOf(list[2]), pointOf(list[3])};
}

std::vector<HandlePair> edgesOf(const Json& list) {
  std::vector<HandlePair> out;
  out.reserve(list.size());
  for (const auto& v : list) out.push_back({pointOf(v.at("h1")), pointOf(v.at("h2"))});
  return out;
}

// The cast is only defined for values that fit an int, so tooManyCells must have turned down large
// counts beforehand.
int countOf(const Json& v) {
  return static_cast<int>(v.get<double>());
}

// The limit holds for each side, not for the number of cells: at 32, a 32x32 mesh passes and a
// 33x1 mesh does not. Comparing as double avoids converting a huge count first.
bool tooManyCells(double cols, double rows) {
  return cols > kMaxMeshCells || rows > kMaxMeshCells;
}

Result<DeformerParams> bezierFromJson(const Json& p) {
  const Json& m = p.at("mesh");
  if (tooManyCells(m.at("cols").get<double>(), m.at("rows").get<double>()))
    return fail("bezier mesh size must be at most 32x32");
  BezierMeshParams out;
  out.mesh.cols = countOf(m.at("cols"));
  out.mesh.rows = countOf(m.at("rows"));
  out.mesh.anchors = pointsOf(m.at("anchors"));
  out.mesh.hEdges = edgesOf(m.at("hEdges"));
  out.mesh.vEdges = edgesOf(m.at("vEdges"));
  out.mesh.xs = linesOf(m, "xs");
  out.mesh.ys = linesOf(m, "ys");
  auto subdiv = p.find("subdiv");
  // Validation does not look at subdiv. A value that is not a number is ignored, and the field
  // keeps its default.
  if (subdiv != p.end() && subdiv->is_number()) {
    double s = std::floor(subdiv->get<double>());
    // Written as a negation so that a NaN is refused as well. Rounding down comes first, so 64.9
    // counts as 64 and passes.
    if (!(s <= kMaxBezierSubdiv)) return fail("bezier mesh subdiv must be at most 64");
    // Anything below 1 is raised to 1: 0.5 is floored to 0 and then becomes 1, while 7.9 gives 7.
    out.subdiv = static_cast<int>(std::max(1.0, s));
  }
  return DeformerParams(std::move(out));
}

Json pointJson(const Point& p) {
  return Json{{"x", p.x}, {"y", p.y}};
}

// A template because it serves both the point vectors of the meshes and the fixed arrays of four
// corners.
template <class List>
Json pointsJson(const List& points) {
  Json out = Json::array();
  for (const auto& p : points) out.push_back(pointJson(p));
  return out;
}

Json edgesJson(const std::vector<HandlePair>& edges) {
  Json out = Json::array();
  for (const auto& e : edges) out.push_back(Json{{"h1", pointJson(e.h1)}, {"h2", pointJson(e.h2)}});
  return out;
}

// Absent lines add no member at all, so linesOf reads them back as absent.
void putLines(Json& out, const char* name, const std::optional<std::vector<double>>& lines) {
  if (lines) out[name] = *lines;
}

// One overload per kind. std::visit does not compile if an alternative of the variant has none,
// but the kind strings are not checked that way and must agree with the names used for reading.
struct ToJson {
  Json operator()(const RotateParams& p) const {
    return Json{{"kind", "rotate"}, {"degrees", p.degrees}};
  }
  Json operator()(const MeshParams& p) const {
    Json out{
        {"kind", "mesh"}, {"cols", p.cols}, {"rows", p.rows}, {"points", pointsJson(p.points)}};
    putLines(out, "xs", p.xs);
    putLines(out, "ys", p.ys);
    return out;
  }
  Json operator()(const BezierMeshParams& p) const {
    Json mesh{{"cols", p.mesh.cols},
              {"rows", p.mesh.rows},
              {"anchors", pointsJson(p.mesh.anchors)},
              {"hEdges", edgesJson(p.mesh.hEdges)},
              {"vEdges", edgesJson(p.mesh.vEdges)}};
    putLines(mesh, "xs", p.mesh.xs);
    putLines(mesh, "ys", p.mesh.ys);
    Json out{{"kind", "bezierMesh"}, {"mesh", std::move(mesh)}};
    // subdiv sits beside the mesh, not inside it, which is where bezierFromJson looks for it.
    if (p.subdiv) out["subdiv"] = *p.subdiv;
    return out;
  }
  Json operator()(const PuppetParams& p) const {
    Json pins = Json::array();
    for (const auto& pin : p.pins) {
      pins.push_back(Json{{"src", pointJson(pin.src)}, {"dst", pointJson(pin.dst)}});
    }
    return Json{{"kind", "puppet"}, {"pins", std::move(pins)}};
  }
  Json operator()(const FreeTransformParams& p) const {
    Json out{{"kind", "freeTransform"}, {"corners", pointsJson(p.corners)}};
    if (p.srcCorners) out["srcCorners"] = pointsJson(*p.srcCorners);
    return out;
  }
};

}  // namespace

Result<DeformerParams> deformerParamsFromJson(const Json* params) {
  // Everything below relies on this check: kind is known to be a string from the rule table, and
  // the members read for it exist with the right types.
  if (auto message = validateDeformerParams(params)) return fail(*message);
  const Json& p = *params;
  const std::string& kind = p.at("kind").get_ref<const std::string&>();
  if (kind == "rotate") return DeformerParams(RotateParams{p.at("degrees").get<double>()});
  if (kind == "mesh") {
    // Must come before countOf. By now the point count is known to match cols and rows, so
    // limiting the two sides limits the list as well.
    if (tooManyCells(p.at("cols").get<double>(), p.at("rows").get<double>()))
      return fail("mesh size must be at most 32x32");
    MeshParams out;
    out.cols = countOf(p.at("cols"));
    out.rows = countOf(p.at("rows"));
    out.points = pointsOf(p.at("points"));
    out.xs = linesOf(p, "xs");
    out.ys = linesOf(p, "ys");
    return DeformerParams(std::move(out));
  }
  if (kind == "bezierMesh") return bezierFromJson(p);
  if (kind == "puppet") {
    PuppetParams out;
    for (const auto& pin : p.at("pins")) {
      out.pins.push_back({pointOf(pin.at("src")), pointOf(pin.at("dst"))});
    }
    return DeformerParams(std::move(out));
  }
  // freeTransform is the one kind left and is not tested for. A kind added to the rule table
  // without a branch above would end up here and be read as corners.
  FreeTransformParams out;
  out.corners = cornersOf(p.at("corners"));
  // The corners are optional, and null counts as not given, in line with checkFreeTransform.
  if (auto src = p.find("srcCorners"); src != p.end() && !src->is_null()) {
    out.srcCorners = cornersOf(*src);
  }
  return DeformerParams(std::move(out));
}

Json deformerParamsToJson(const DeformerParams& params) {
  return std::visit(ToJson{}, params);
}

}  // namespace zek
