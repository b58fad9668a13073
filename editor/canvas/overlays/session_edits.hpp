#pragma once
// What the canvas's vector overlays change of the open session: the free-transform frame, its
// commit, the puppet pins, the mesh and the motion path (document pixels). `ControllerEdits`
// (canvas/host/controller_edits.hpp) makes each one a call on the controller's transform and
// tween sessions; every member does nothing here.
#include <string_view>
#include <vector>

#include "controller/transform/transforms.hpp"
#include "core/model/geometry.hpp"
#include "core/warp/warp.hpp"

namespace zek {

class SessionEdits {
 public:
  virtual ~SessionEdits() = default;

  // The free-transform frame's corners (clockwise from the top-left) and pivot; the next
  // change after a gesture starts saves a checkpoint.
  virtual void setCorners(const Quad& /*corners*/) {}
  virtual void setPivot(Point /*pivot*/) {}
  virtual void startGesture() {}
  // A press beside the active frame, Enter, or the shell's commit.
  virtual void commitTransform() {}
  // The dormant move frame's handle becomes a transform; false when none started.
  virtual bool activateMoveFrame() { return false; }

  // Puppet pins.
  virtual void addPin(Point /*at*/) {}
  virtual void movePin(int /*index*/, Point /*to*/) {}
  // The mesh: edge "h" or "v", handle "h1" or "h2".
  virtual void moveAnchors(const std::vector<AnchorMove>& /*moves*/) {}
  virtual void moveHandle(std::string_view /*edge*/, int /*index*/, std::string_view /*handle*/,
                          Point /*to*/) {}
  virtual void splitEdge(std::string_view /*edge*/, int /*index*/, double /*t*/) {}
  virtual void deleteLine(std::string_view /*edge*/, int /*index*/) {}
  // The motion path, in whole pixels.
  virtual void addPathPoint(int /*x*/, int /*y*/) {}
  virtual void movePathPoint(int /*index*/, int /*x*/, int /*y*/) {}
  virtual void removeLastPathPoint() {}
};

// What a canvas nobody binds calls: nothing happens.
inline SessionEdits& ignoredSessionEdits() {
  static SessionEdits none;
  return none;
}

}  // namespace zek
