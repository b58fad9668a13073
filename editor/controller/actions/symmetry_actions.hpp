#pragma once
// The symmetry and tile mode of the attached document: one part of the editor controller,
// reached as `symmetryActions()`. Symmetry is changed in place (not an undo step), the tile
// mode through the op setTileMode; every rebuild of the view re-reads both from the
// document, so an agent's change reaches the tools.
#include <optional>
#include <string>

#include "controller/actions/action_host.hpp"
#include "core/symmetry/symmetry.hpp"

namespace zek {

class SymmetryActions {
 public:
  explicit SymmetryActions(ActionHost& host) : host_(host) {}
  SymmetryActions(const SymmetryActions&) = delete;
  SymmetryActions& operator=(const SymmetryActions&) = delete;

  void toggleSymmetry();
  void toggleMirror(const std::string& mirror);
  void moveSymmetryCenter(double ax2, double by2);
  void resetSymmetryCenter();
  void clearSymmetry();
  void toggleTileMode();
  void toggleTileAxis(const std::string& axis);

 private:
  // The symmetry, normalised, into the document (in place); the tile mode through its op.
  void writeSymmetry(std::optional<Symmetry> symmetry);
  void writeTile(std::optional<std::string> mode);

  ActionHost& host_;
};

}  // namespace zek
