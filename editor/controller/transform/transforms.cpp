#include "controller/transform/transforms.hpp"

namespace zek {

void Transforms::step(bool forward) {
  if (!session_) return;
  if (forward) {
    if (history_.future.empty()) return;
    history_.pushPast(session_->params);
    session_->params = std::move(history_.future.back());
    history_.future.pop_back();
    return;
  }
  if (history_.past.empty()) {
    history_.reset();
    session_.reset();
    return;
  }
  history_.future.push_back(session_->params);
  session_->params = std::move(history_.past.back());
  history_.past.pop_back();
}

}  // namespace zek
