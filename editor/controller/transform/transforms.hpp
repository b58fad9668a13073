#pragma once
// The open transform session and its own undo checkpoints.
#include <optional>

#include "controller/state/transform_session.hpp"

namespace zek {

class Transforms {
 public:
  const std::optional<TransformSession>& session() const { return session_; }
  const WarpHistory& history() const { return history_; }
  bool open() const { return session_.has_value(); }

  // Undo (forward false) or redo inside the open session: steps between its checkpoints; an
  // undo with no checkpoint left closes the session without applying it. A redo with nothing
  // to redo does nothing.
  void step(bool forward);
  // Another document was attached: the session goes, the checkpoints stay until the next
  // session opens.
  void close() { session_.reset(); }
  // The canvas was resized: the session and its checkpoints go.
  void dropForResize() {
    session_.reset();
    history_.reset();
  }

 private:
  std::optional<TransformSession> session_;
  WarpHistory history_;

  friend struct ControllerTestAccess;
};

}  // namespace zek
