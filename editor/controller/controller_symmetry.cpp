// The document's drawing symmetry (changed in place, not an undo step) and its tile mode (set
// through the op setTileMode); the toggles switch back on what was last switched off.
#include <algorithm>

#include "controller/actions/action_ops.hpp"
#include "controller/actions/symmetry_actions.hpp"
#include "core/symmetry/symmetry.hpp"
#include "core/util/rounding.hpp"
#include "ops/apply_op.hpp"

namespace zek {

namespace {

int roundedWithin(double v, int high) {
  return static_cast<int>(std::clamp(roundHalfUp(v), 0.0, static_cast<double>(high)));
}

}  // namespace

// Writes the symmetry into the document (none removes it) and raises its revision.
void SymmetryActions::writeSymmetry(std::optional<Symmetry> symmetry) {
  Document& doc = host_.attached().doc();
  if (symmetry) *symmetry = normalizeSymmetryParity(std::move(*symmetry), doc.height);
  doc.symmetry = std::move(symmetry);
  host_.editor().touch();
  host_.sync();
}

void SymmetryActions::toggleSymmetry() {
  const Document& doc = host_.attached().doc();
  if (doc.symmetry) {
    host_.tools().lastMirrors() = doc.symmetry->mirrors;
    return writeSymmetry(std::nullopt);
  }
  const auto& remembered = host_.tools().lastMirrors();
  Symmetry on = centredSymmetry(doc.width, doc.height);
  on.mirrors = remembered.empty() ? std::vector<std::string>{"x"} : remembered;
  writeSymmetry(std::move(on));
}

void SymmetryActions::toggleMirror(const std::string& mirror) {
  const Document& doc = host_.attached().doc();
  Symmetry base = doc.symmetry ? *doc.symmetry : centredSymmetry(doc.width, doc.height);
  std::vector<std::string> mirrors = base.mirrors;
  const auto found = std::find(mirrors.begin(), mirrors.end(), mirror);
  if (found != mirrors.end())
    mirrors.erase(found);
  else
    mirrors.push_back(mirror);
  mirrors = canonicalMirrors(mirrors);
  if (mirrors.empty()) {
    host_.tools().lastMirrors() = base.mirrors;
    return writeSymmetry(std::nullopt);
  }
  base.mirrors = std::move(mirrors);
  writeSymmetry(std::move(base));
}

void SymmetryActions::moveSymmetryCenter(double ax2, double by2) {
  const Document& doc = host_.attached().doc();
  if (!doc.symmetry) return;
  Symmetry moved = *doc.symmetry;
  moved.ax2 = roundedWithin(ax2, 2 * doc.width);
  moved.by2 = roundedWithin(by2, 2 * doc.height);
  writeSymmetry(std::move(moved));
}

void SymmetryActions::resetSymmetryCenter() {
  const Document& doc = host_.attached().doc();
  if (!doc.symmetry) return;
  Symmetry centred = *doc.symmetry;
  centred.ax2 = doc.width;
  centred.by2 = doc.height;
  writeSymmetry(std::move(centred));
}

void SymmetryActions::clearSymmetry() {
  if (host_.attached().doc().symmetry) writeSymmetry(std::nullopt);
}

// Runs setTileMode; the controller takes the mode only when the op succeeds.
void SymmetryActions::writeTile(std::optional<std::string> mode) {
  Op op{{"op", "setTileMode"}};
  op["tile"] = mode ? Op(*mode) : Op(nullptr);
  if (opOk(applyOp(host_.editor(), op))) host_.sync();
}

void SymmetryActions::toggleTileMode() {
  if (const auto& mode = host_.attached().doc().tile) {
    host_.tools().lastTile() = *mode;
    return writeTile(std::nullopt);
  }
  writeTile(host_.tools().lastTile());
}

void SymmetryActions::toggleTileAxis(const std::string& axis) {
  const auto& current = host_.attached().doc().tile;
  const auto mode = tileModeOf(current);
  const bool x = wrapsX(mode) != (axis == "x");
  const bool y = wrapsY(mode) != (axis == "y");
  const auto next = tileModeFromAxes(x, y);
  if (!next) {
    if (current) host_.tools().lastTile() = *current;
    return writeTile(std::nullopt);
  }
  writeTile(std::string(tileModeName(*next)));
}

}  // namespace zek
