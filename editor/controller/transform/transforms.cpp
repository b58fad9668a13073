/*
 * Applies edits to the open session while keeping its undo history in step. Grid edits get
 * complete new parameters from the mesh functions and pass through replace, which forces a
 * checkpoint. Moves of corners, pins, anchors and handles write in place and save a checkpoint
 * only if arm() was called before, so a drag that arms once becomes a single undo step. A
 * checkpoint must precede the write, since it saves the parameters as they stand.
 */
#include "controller/transform/transforms.hpp"

#include <algorithm>

#include "controller/transform/mesh_edits.hpp"

namespace zek {

void Transforms::begin(TransformSession session) {
  history_.reset();
  session_ = std::move(session);
  ++version_;
  ++serial_;
}

// With A in the past and B current, an undo makes A current and puts B in the future; a redo
// reverses that. A further undo from A finds the past empty and closes the session, dropping the
// redo steps too.
void Transforms::step(bool forward) {
  if (!session_) return;
  if (forward) {
    if (history_.future.empty()) return;
    history_.pushPast(session_->params);
    session_->params = std::move(history_.future.back());
    history_.future.pop_back();
  } else if (history_.past.empty()) {
    history_.reset();
    session_.reset();
  } else {
    history_.future.push_back(session_->params);
    session_->params = std::move(history_.past.back());
    history_.past.pop_back();
  }
  ++version_;
}

void Transforms::checkpoint(bool forced) {
  if (!session_) return;
  if (!forced && !history_.armed) return;
  // Disarming here makes the following moves of the same drag skip the checkpoint.
  history_.armed = false;
  history_.pushPast(session_->params);
  // The redo steps followed from the parameters about to be changed, so a new edit ends them.
  history_.future.clear();
}

bool Transforms::replace(std::optional<DeformerParams> next) {
  // Equal parameters are turned away before the checkpoint, so an edit without effect adds no undo
  // step and keeps the redo steps.
  if (!session_ || !next || *next == session_->params) return false;
  checkpoint(true);
  session_->params = std::move(*next);
  ++version_;
  return true;
}

bool Transforms::setCorners(const std::vector<Point>& corners) {
  if (!session_) return false;
  checkpoint(false);
  auto* ft = params<FreeTransformParams>();
  if (!ft || corners.size() != 4) return false;
  std::copy(corners.begin(), corners.end(), ft->corners.begin());
  ++version_;
  return true;
}

bool Transforms::addPin(double x, double y) {
  if (!params<PuppetParams>()) return false;
  checkpoint(true);
  // Both points of the pin start at the same place; movePin later changes only dst, and the
  // distance between the two is the pull.
  params<PuppetParams>()->pins.push_back({{x, y}, {x, y}});
  ++version_;
  return true;
}

bool Transforms::movePin(int index, double x, double y) {
  if (!session_) return false;
  checkpoint(false);
  auto* puppet = params<PuppetParams>();
  if (!puppet || index < 0 || index >= static_cast<int>(puppet->pins.size())) return false;
  puppet->pins[static_cast<std::size_t>(index)].dst = {x, y};
  ++version_;
  return true;
}

bool Transforms::moveMeshAnchors(const std::vector<AnchorMove>& moves) {
  if (!session_ || moves.empty()) return false;
  checkpoint(false);
  std::vector<Point>* points = nullptr;
  // At most one of these two lookups succeeds, as the parameters hold one kind at a time; both
  // kinds then share the loop below.
  if (auto* mesh = params<MeshParams>()) points = &mesh->points;
  if (auto* bezier = params<BezierMeshParams>()) points = &bezier->mesh.anchors;
  if (!points) return false;
  // Moves with an index outside the grid are skipped one by one, and the rest still apply.
  for (const AnchorMove& m : moves)
    if (m.index >= 0 && m.index < static_cast<int>(points->size()))
      (*points)[static_cast<std::size_t>(m.index)] = {m.x, m.y};
  ++version_;
  return true;
}

bool Transforms::setMeshDivisions(int cols, int rows, int width, int height) {
  if (!session_) return false;
  return replace(meshWithDivisions(session_->params, cols, rows, width, height));
}

bool Transforms::setMeshHandles(bool on) {
  if (!session_) return false;
  return replace(meshWithHandles(session_->params, on));
}

bool Transforms::splitMeshEdge(std::string_view edge, int index, double t, int width, int height) {
  if (!session_) return false;
  return replace(meshSplitAtEdge(session_->params, edge, index, t, width, height));
}

bool Transforms::deleteMeshLine(std::string_view edge, int index, int width, int height) {
  if (!session_) return false;
  return replace(meshWithoutLine(session_->params, edge, index, width, height));
}

bool Transforms::moveMeshHandle(std::string_view edge, int index, std::string_view handle, double x,
                                double y) {
  if (!session_) return false;
  checkpoint(false);
  auto* bezier = params<BezierMeshParams>();
  if (!bezier || (handle != "h1" && handle != "h2")) return false;
  // Any edge name but "h" selects vEdges for the moment; the check below turns away names other
  // than "h" and "v" before anything is written.
  auto& edges = edge == "h" ? bezier->mesh.hEdges : bezier->mesh.vEdges;
  if ((edge != "h" && edge != "v") || index < 0 || index >= static_cast<int>(edges.size()))
    return false;
  HandlePair& pair = edges[static_cast<std::size_t>(index)];
  (handle == "h1" ? pair.h1 : pair.h2) = {x, y};
  ++version_;
  return true;
}

void Transforms::setPivot(double x, double y) {
  if (!session_) return;
  // The pivot lies outside the parameters, so moving it saves no checkpoint and step does not
  // bring it back.
  session_->pivot = {x, y};
  ++version_;
}

std::optional<MeshData> Transforms::meshData() const {
  if (!session_) return std::nullopt;
  if (const auto* mesh = std::get_if<MeshParams>(&session_->params))
    return MeshData{mesh->cols, mesh->rows, mesh->points, std::nullopt, std::nullopt};
  if (const auto* bezier = std::get_if<BezierMeshParams>(&session_->params)) {
    const BezierMesh& m = bezier->mesh;
    return MeshData{m.cols, m.rows, m.anchors, m.hEdges, m.vEdges};
  }
  return std::nullopt;
}

}  // namespace zek
