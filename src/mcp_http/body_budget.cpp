/*
 * Shares a fixed number of bytes among large request bodies and provides the system calls behind
 * their storage. A take is granted at once or queued, and a ticket that is reset or destroyed
 * gives its bytes back and admits waiters from the front of the queue. Counts and queue change
 * under the mutex; the callbacks run after it is released.
 */
#include "mcp_http/body_budget.hpp"

#include <sys/mman.h>

#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zek::mcp_http {

BodyBudget::Ticket& BodyBudget::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    reset();
    budget_ = std::move(other.budget_);
    bytes_ = other.bytes_;
    other.budget_ = nullptr;
  }
  return *this;
}

void BodyBudget::Ticket::reset() {
  if (auto budget = std::move(budget_)) budget->give_back(bytes_);
  budget_ = nullptr;
}

void BodyBudget::take(std::size_t bytes, Granted granted) {
  // A body larger than the bound takes all of it; otherwise it could never fit and would block the
  // queue.
  if (bytes > bound_) bytes = bound_;
  {
    std::lock_guard lock(mutex_);
    // Anyone already waiting goes first, even if this body would fit now.
    if (!waiters_.empty() || held_ + bytes > bound_) {
      waiters_.push_back({bytes, std::move(granted)});
      return;
    }
    held_ += bytes;
  }
  // Called without the lock, because a callback that drops its ticket comes straight back into
  // give_back, which locks the same mutex.
  granted(Ticket(shared_from_this(), bytes));
}

std::vector<BodyBudget::Waiter> BodyBudget::admitted() {
  std::vector<Waiter> in;
  while (!waiters_.empty() && held_ + waiters_.front().bytes <= bound_) {
    held_ += waiters_.front().bytes;
    in.push_back(std::move(waiters_.front()));
    waiters_.pop_front();
  }
  return in;
}

void BodyBudget::give_back(std::size_t bytes) {
  std::vector<Waiter> in;
  {
    std::lock_guard lock(mutex_);
    held_ -= bytes;
    in = admitted();
  }
  for (auto& waiter : in) waiter.granted(Ticket(shared_from_this(), waiter.bytes));
}

std::size_t BodyBudget::held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

std::size_t BodyBudget::waiting() const {
  std::lock_guard lock(mutex_);
  return waiters_.size();
}

void give_back_free_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void* map_block(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}

void unmap_block(void* block, std::size_t bytes) {
  ::munmap(block, bytes);
}

}  // namespace zek::mcp_http
