#include "bridge/bridge_state.hpp"

#include "bridge/value_budget.hpp"

namespace zek {

void BridgeState::insert(std::uint64_t id, ReplySlot slot) {
  std::lock_guard lock(mutex_);
  pending_[id] = Waiting{std::move(slot), false};
}

std::optional<BridgeState::ReplySlot> BridgeState::take(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(id);
  if (it == pending_.end()) return std::nullopt;
  ReplySlot slot = std::move(it->second.slot);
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

bool BridgeState::begin_run(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(id);
  if (it == pending_.end()) return false;
  it->second.taken = true;
  running_ = id;
  return true;
}

void BridgeState::end_run(std::uint64_t id) {
  std::uint64_t expected = id;
  running_.compare_exchange_strong(expected, 0);
}

BridgeState::Unanswered BridgeState::give_up(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(id);
  const bool taken = it != pending_.end() && it->second.taken;
  if (it != pending_.end()) pending_.erase(it);
  if (taken) return Unanswered::Taken;
  bool busy = running_ != 0;
  for (const auto& [other, waiting] : pending_) busy = busy || waiting.taken;
  return busy ? Unanswered::NotTakenWhileBusy : Unanswered::NotTaken;
}

void mcp_respond(BridgeState& state, std::uint64_t id, nlohmann::json response) {
  if (auto slot = state.take(id)) (*slot)(std::move(response));
}

std::size_t BridgeState::value_budget() const {
  return agentValueBudget(largest_pixel_bytes());
}

}  // namespace zek
