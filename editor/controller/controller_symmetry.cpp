// The document's drawing symmetry (changed in place, not an undo step), its tile mode (set
// through the op setTileMode) and its meta data, whose tile role turns the tile mode on; the
// symmetry and tile toggles switch back on what was last switched off.
#include <algorithm>

#include "controller/actions/action_ops.hpp"
#include "controller/editor_controller.hpp"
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
void EditorController::writeSymmetry(std::optional<Symmetry> symmetry) {
  Document& doc = attached_.doc();
  if (symmetry) *symmetry = normalizeSymmetryParity(std::move(*symmetry), doc.height);
  doc.symmetry = std::move(symmetry);
  editor().touch();
  sync();
}

void EditorController::toggleSymmetry() {
  const Document& doc = attached_.doc();
  if (doc.symmetry) {
    tools_.lastMirrors() = doc.symmetry->mirrors;
    return writeSymmetry(std::nullopt);
  }
  const auto& remembered = tools_.lastMirrors();
  Symmetry on = centredSymmetry(doc.width, doc.height);
  on.mirrors = remembered.empty() ? std::vector<std::string>{"x"} : remembered;
  writeSymmetry(std::move(on));
}

void EditorController::toggleMirror(const std::string& mirror) {
  const Document& doc = attached_.doc();
  Symmetry base = doc.symmetry ? *doc.symmetry : centredSymmetry(doc.width, doc.height);
  std::vector<std::string> mirrors = base.mirrors;
  const auto found = std::find(mirrors.begin(), mirrors.end(), mirror);
  if (found != mirrors.end())
    mirrors.erase(found);
  else
    mirrors.push_back(mirror);
  mirrors = canonicalMirrors(mirrors);
  if (mirrors.empty()) {
    tools_.lastMirrors() = base.mirrors;
    return writeSymmetry(std::nullopt);
  }
  base.mirrors = std::move(mirrors);
  writeSymmetry(std::move(base));
}

void EditorController::moveSymmetryCenter(double ax2, double by2) {
  const Document& doc = attached_.doc();
  if (!doc.symmetry) return;
  Symmetry moved = *doc.symmetry;
  moved.ax2 = roundedWithin(ax2, 2 * doc.width);
  moved.by2 = roundedWithin(by2, 2 * doc.height);
  writeSymmetry(std::move(moved));
}

void EditorController::resetSymmetryCenter() {
  const Document& doc = attached_.doc();
  if (!doc.symmetry) return;
  Symmetry centred = *doc.symmetry;
  centred.ax2 = doc.width;
  centred.by2 = doc.height;
  writeSymmetry(std::move(centred));
}

void EditorController::clearSymmetry() {
  if (attached_.doc().symmetry) writeSymmetry(std::nullopt);
}

// Runs setTileMode; the controller takes the mode only when the op succeeds.
void EditorController::writeTile(std::optional<std::string> mode) {
  Op op{{"op", "setTileMode"}};
  op["tile"] = mode ? Op(*mode) : Op(nullptr);
  if (opOk(applyOp(editor(), op))) sync();
}

void EditorController::toggleTileMode() {
  if (const auto& mode = attached_.doc().tile) {
    tools_.lastTile() = *mode;
    return writeTile(std::nullopt);
  }
  writeTile(tools_.lastTile());
}

void EditorController::toggleTileAxis(const std::string& axis) {
  const auto& current = attached_.doc().tile;
  const auto mode = tileModeOf(current);
  const bool x = wrapsX(mode) != (axis == "x");
  const bool y = wrapsY(mode) != (axis == "y");
  const auto next = tileModeFromAxes(x, y);
  if (!next) {
    if (current) tools_.lastTile() = *current;
    return writeTile(std::nullopt);
  }
  writeTile(std::string(tileModeName(*next)));
}

std::optional<std::string> EditorController::setDocMeta(const Json& meta) {
  const OpResult result = applyOp(editor(), Op{{"op", "setDocMeta"}, {"meta", meta}});
  if (auto error = opErrorText(result)) return error;
  const auto role = meta.find("role");
  const bool tileRole = role != meta.end() && role->is_string() && *role == "tile";
  if (tileRole && !attached_.doc().tile)
    applyOp(editor(), Op{{"op", "setTileMode"}, {"tile", "both"}});
  sync();  // the tile toggles follow the document
  return std::nullopt;
}

}  // namespace zek
