/*
 * Checks deformer parameters in JSON form before they are turned into typed values.
 * validateDeformerParams looks up the kind in a table and runs its one checker, which returns
 * nullopt when all is well or a message for the first problem found. Members are fetched as
 * pointers, and a missing one fails its check unless it is optional. Sizes stay double throughout,
 * so the expected list lengths can be computed from large counts without integer overflow.
 */
#include <cmath>

#include "core/deformer/deformer_params_json.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/json_integer.hpp"
#include "core/util/json_number.hpp"
#include "core/util/message_values.hpp"

namespace zek {
namespace {

using Check = std::optional<std::string>;

// Absent, or given as null.
bool isAbsent(const Json* v) {
  return !v || v->is_null();
}

bool isFinite(const Json* v) {
  return isFiniteNumber(v);
}

bool isFinitePoint(const Json* v) {
  return isFinite(jsonMember(v, "x")) && isFinite(jsonMember(v, "y"));
}

// There is no upper bound here; deformerParamsFromJson limits the size after validation.
bool isCount(const Json* v) {
  return v && isJsonInteger(*v) && v->get<double>() >= 1;
}

bool isListOf(const Json* v, double n) {
  return v && v->is_array() && static_cast<double>(v->size()) == n;
}

// Gives the "got" part of a message; anything but an array has no length to report.
std::string lengthText(const Json* v) {
  return v && v->is_array() ? std::to_string(v->size()) : "undefined";
}

// Grid lines are optional, but when given there must be one more than there are cells on that
// axis. For 2 columns, 0, 8, 16 passes, while 0, 8, 8.5 fails because the last step is under 1.
Check checkLines(const Json* lines, const char* name, double n) {
  if (isAbsent(lines)) return std::nullopt;
  if (!isListOf(lines, n)) return std::string(name) + " needs " + formatNumber(n) + " values";
  double previous = 0;
  bool first = true;
  for (const auto& value : *lines) {
    if (!isFinite(&value)) return std::string("invalid ") + name + " value";
    double d = value.get<double>();
    // The first value has no predecessor and may be any finite number, even a negative one.
    // Without the flag it would be measured against the initial 0.
    if (!first && d < previous + 1) return std::string(name) + " must ascend by at least 1px";
    previous = d;
    first = false;
  }
  return std::nullopt;
}

Check checkMesh(const Json* p) {
  const Json* cols = jsonMember(p, "cols");
  const Json* rows = jsonMember(p, "rows");
  if (!isCount(cols) || !isCount(rows)) {
    return "invalid mesh size: " + valueAsText(cols) + "x" + valueAsText(rows);
  }
  double c = cols->get<double>(), r = rows->get<double>();
  // Points sit on cell corners: 2 columns and 3 rows need 3 × 4 = 12.
  double n = (c + 1) * (r + 1);
  const Json* points = jsonMember(p, "points");
  if (!isListOf(points, n)) {
    return "mesh needs " + formatNumber(n) + " points, got " + lengthText(points);
  }
  for (const auto& point : *points) {
    if (!isFinitePoint(&point)) return "invalid mesh point";
  }
  if (auto m = checkLines(jsonMember(p, "xs"), "xs", c + 1)) return m;
  return checkLines(jsonMember(p, "ys"), "ys", r + 1);
}

// Dereferences edges at once, so the caller must already have established that it is an array.
Check checkEdges(const Json* edges, const char* message) {
  for (const auto& edge : *edges) {
    if (!isFinitePoint(jsonMember(&edge, "h1")) || !isFinitePoint(jsonMember(&edge, "h2")))
      return message;
  }
  return std::nullopt;
}

Check checkPuppet(const Json* p) {
  const Json* pins = jsonMember(p, "pins");
  if (!pins || !pins->is_array() || pins->empty()) return "puppet needs at least one pin";
  for (const auto& pin : *pins) {
    if (!isFinitePoint(jsonMember(&pin, "src")) || !isFinitePoint(jsonMember(&pin, "dst"))) {
      return "invalid pin (needs finite src/dst x,y)";
    }
  }
  return std::nullopt;
}

bool isFourPoints(const Json* v) {
  if (!isListOf(v, 4)) return false;
  for (const auto& point : *v) {
    if (!isFinitePoint(&point)) return false;
  }
  return true;
}

Check checkFreeTransform(const Json* p) {
  if (!isFourPoints(jsonMember(p, "corners"))) return "freeTransform needs 4 finite corners";
  const Json* src = jsonMember(p, "srcCorners");
  // A null srcCorners is treated like a missing one, as the reader does.
  if (!isAbsent(src) && !isFourPoints(src)) return "srcCorners must be 4 finite points";
  return std::nullopt;
}

Check checkRotate(const Json* p) {
  const Json* degrees = jsonMember(p, "degrees");
  if (!isFinite(degrees)) return "invalid angle: " + valueAsText(degrees);
  return std::nullopt;
}

Check checkBezier(const Json* p) {
  // Only the mesh is checked here; subdiv is handled while the parameters are read.
  return validateBezierMesh(jsonMember(p, "mesh"));
}

struct KindRule {
  const char* kind;
  Check (*check)(const Json*);
};

// The names must match those that deformerParamsFromJson compares and ToJson writes. A new kind
// needs an entry here and a branch there.
constexpr KindRule kKindRules[] = {
    {"rotate", checkRotate},
    {"mesh", checkMesh},
    {"bezierMesh", checkBezier},
    {"puppet", checkPuppet},
    {"freeTransform", checkFreeTransform},
};

}  // namespace

Check validateBezierMesh(const Json* m) {
  const Json* cols = jsonMember(m, "cols");
  const Json* rows = jsonMember(m, "rows");
  if (!isCount(cols) || !isCount(rows)) {
    return "invalid bezier mesh size: " + valueAsText(cols) + "x" + valueAsText(rows);
  }
  double c = cols->get<double>(), r = rows->get<double>();
  struct ListRule {
    const char* name;
    double n;
  };
  // Horizontal edges run along each row of anchors, vertical ones along each column. With 2
  // columns and 3 rows that makes 12 anchors, 2 × 4 = 8 hEdges and 3 × 3 = 9 vEdges.
  const ListRule lists[] = {
      {"anchors", (c + 1) * (r + 1)}, {"hEdges", c * (r + 1)}, {"vEdges", (c + 1) * r}};
  // This loop has to come first: the steps after it dereference these members without testing for
  // null.
  for (const auto& list : lists) {
    if (!isListOf(jsonMember(m, list.name), list.n)) {
      return "bezier mesh needs " + formatNumber(list.n) + " " + list.name;
    }
  }
  for (const auto& anchor : *jsonMember(m, "anchors")) {
    if (!isFinitePoint(&anchor)) return "invalid anchor";
  }
  if (auto e = checkEdges(jsonMember(m, "hEdges"), "invalid horizontal edge handle")) return e;
  if (auto e = checkEdges(jsonMember(m, "vEdges"), "invalid vertical edge handle")) return e;
  if (auto e = checkLines(jsonMember(m, "xs"), "xs", c + 1)) return e;
  return checkLines(jsonMember(m, "ys"), "ys", r + 1);
}

Check validateDeformerParams(const Json* p) {
  if (!p || !p->is_object()) return "invalid deformer params";
  const Json* kind = jsonMember(p, "kind");
  // A missing kind, or one that is not a string, ends in the same message as an unknown name.
  if (kind && kind->is_string()) {
    for (const auto& rule : kKindRules) {
      if (kind->get_ref<const std::string&>() == rule.kind) return rule.check(p);
    }
  }
  return "unknown deformer kind: " + valueAsText(kind);
}

}  // namespace zek
