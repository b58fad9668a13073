#include "bridge/bridge_state.hpp"

namespace zek {

void BridgeState::insert(std::uint64_t id, ReplySlot slot) {
  std::lock_guard lock(mutex_);
  pending_[id] = std::move(slot);
}

std::optional<BridgeState::ReplySlot> BridgeState::take(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(id);
  if (it == pending_.end()) return std::nullopt;
  ReplySlot slot = std::move(it->second);
  pending_.erase(it);
  return slot;
}

void BridgeState::remove(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  pending_.erase(id);
}

std::size_t BridgeState::pending_count() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void mcp_respond(BridgeState& state, std::uint64_t id, nlohmann::json response) {
  if (auto slot = state.take(id)) (*slot)(std::move(response));
}

}  // namespace zek
