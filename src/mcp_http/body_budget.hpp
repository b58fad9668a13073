#pragma once
// How much of the server's memory the bodies of large requests may take at once, and the
// storage they are read into.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace zek::mcp_http {

// The bodies longer than a small one share one bound: each takes its length from it before
// it is read and gives it back once it is parsed; a body that does not fit waits, in the order
// they came, until the ones before it are done. Small bodies never wait.
class BodyBudget : public std::enable_shared_from_this<BodyBudget> {
 public:
  // A share of the bound, given back when it is destroyed.
  class Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&& other) noexcept { *this = std::move(other); }
    Ticket& operator=(Ticket&& other) noexcept;
    ~Ticket() { reset(); }
    void reset();
    explicit operator bool() const { return budget_ != nullptr; }

   private:
    friend class BodyBudget;
    Ticket(std::shared_ptr<BodyBudget> budget, std::size_t bytes)
        : budget_(std::move(budget)), bytes_(bytes) {}
    std::shared_ptr<BodyBudget> budget_;
    std::size_t bytes_ = 0;
  };
  using Granted = std::function<void(Ticket)>;

  explicit BodyBudget(std::size_t bound) : bound_(bound) {}

  // Calls `granted` with a ticket for `bytes` (at most the bound) as soon as they fit: at once
  // when nobody waits and they fit now, else from the `reset` of the ticket that makes room.
  // `granted` must not block; a ticket it lets go is given back.
  void take(std::size_t bytes, Granted granted);

  std::size_t held() const;
  std::size_t waiting() const;

 private:
  struct Waiter {
    std::size_t bytes;
    Granted granted;
  };
  void give_back(std::size_t bytes);
  // The waiters that fit now, in order, their bytes counted as held (under the lock).
  std::vector<Waiter> admitted();

  const std::size_t bound_;
  mutable std::mutex mutex_;
  std::size_t held_ = 0;
  std::deque<Waiter> waiters_;
};

// Gives the allocator's free pages back to the system where it keeps them (glibc), after a
// large request: its many small blocks are freed but stay with the process otherwise.
void give_back_free_memory();

// Storage for request bodies: a block of a megabyte or more is mapped from the system for itself
// and unmapped when it is freed, so that bodies read at once leave no large free blocks behind
// in the allocator, which would keep them and take the next ones from its heap.
void* map_block(std::size_t bytes);
void unmap_block(void* block, std::size_t bytes);
inline constexpr std::size_t kMappedBlock = std::size_t{1} << 20;

template <class T>
struct BodyAllocator {
  using value_type = T;
  BodyAllocator() = default;
  template <class U>
  BodyAllocator(const BodyAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n * sizeof(T) < kMappedBlock) return std::allocator<T>().allocate(n);
    return static_cast<T*>(map_block(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept {
    if (n * sizeof(T) < kMappedBlock) return std::allocator<T>().deallocate(block, n);
    unmap_block(block, n * sizeof(T));
  }
  friend bool operator==(const BodyAllocator&, const BodyAllocator&) { return true; }
};

}  // namespace zek::mcp_http
