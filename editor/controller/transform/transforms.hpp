#pragma once
// The open transform session and its own undo checkpoints. Every edit keeps to the session's
// kind and is absorbed (does nothing) for another kind or out-of-range indices; the answer of
// each editing member says whether the parameters changed, so the caller knows when the
// preview needs a new picture.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "controller/state/transform_session.hpp"

namespace zek {

struct AnchorMove {
  int index = 0;
  double x = 0, y = 0;
};

// The grid the mesh overlays draw: anchors row by row, the Bézier edges only for a Bézier mesh.
struct MeshData {
  int cols = 0, rows = 0;
  std::vector<Point> anchors;
  std::optional<std::vector<HandlePair>> hEdges, vEdges;
};

class Transforms {
 public:
  const std::optional<TransformSession>& session() const { return session_; }
  const WarpHistory& history() const { return history_; }
  bool open() const { return session_.has_value(); }
  // Grows with every change of the session or its parameters.
  std::uint64_t version() const { return version_; }
  // Grows with every session opened.
  std::uint64_t serial() const { return serial_; }

  // A new session: the checkpoints of the last one go.
  void begin(TransformSession session);
  // Closes the session without applying it; the checkpoints stay until the next session.
  void close() {
    session_.reset();
    ++version_;
  }
  // The canvas was resized: the session and its checkpoints go.
  void dropForResize() {
    close();
    history_.reset();
  }

  // Undo (forward false) or redo inside the open session: steps between its checkpoints; an
  // undo with no checkpoint left closes the session without applying it. A redo with nothing
  // to redo does nothing.
  void step(bool forward);
  void arm() { history_.armed = true; }

  // The canvas size is what lines absent from a mesh stand for.
  bool setCorners(const std::vector<Point>& corners);
  bool addPin(double x, double y);
  bool movePin(int index, double x, double y);
  bool moveMeshAnchors(const std::vector<AnchorMove>& moves);
  bool setMeshDivisions(int cols, int rows, int width, int height);
  bool setMeshHandles(bool on);
  bool splitMeshEdge(std::string_view edge, int index, double t, int width, int height);
  bool deleteMeshLine(std::string_view edge, int index, int width, int height);
  bool moveMeshHandle(std::string_view edge, int index, std::string_view handle, double x,
                      double y);
  void setPivot(double x, double y);

  std::optional<MeshData> meshData() const;

 private:
  // A forced checkpoint always saves the parameters; an armed one only when armed.
  void checkpoint(bool forced);
  // Forced checkpoint, then the new parameters.
  bool replace(std::optional<DeformerParams> next);
  template <class Kind>
  Kind* params() {
    return session_ ? std::get_if<Kind>(&session_->params) : nullptr;
  }

  std::optional<TransformSession> session_;
  WarpHistory history_;
  std::uint64_t version_ = 0;
  std::uint64_t serial_ = 0;

  friend struct ControllerTestAccess;
};

}  // namespace zek
