#include "controller/seams/scheduler.hpp"

namespace zek {

void FrameCoalescer::request() {
  pending_ = true;
  if (queued_) return;
  queued_ = true;
  scheduler_.onNextFrame([this, alive = alive_] {
    if (!*alive) return;
    queued_ = false;
    if (!pending_) return;
    pending_ = false;
    work_();
  });
}

}  // namespace zek
