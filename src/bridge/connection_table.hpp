#pragma once
#include <chrono>
#include <list>
#include <memory>
#include <mutex>

namespace zek {

// A connection that its server may close to make room for a new one.
class Sheddable {
 public:
  // Ends the connection. Called on the accept loop's executor, which need not be the
  // connection's own.
  virtual void shed() = 0;

 protected:
  ~Sheddable() = default;
};

// The live connections of one server and what each is doing, so that when descriptors run
// out a new connection can take the place of the one that has waited longest.
class ConnectionTable {
 public:
  enum class Phase {
    Idle,     // before its first request or message, or between two
    Reading,  // a request or message has begun and is still coming in
    Busy,     // with the editor, or its answer is being sent
    Gone,     // closed
  };
  struct Entry {
    std::weak_ptr<Sheddable> connection;
    Phase phase = Phase::Idle;
    std::chrono::steady_clock::time_point since;
  };
  using Handle = std::list<Entry>::iterator;

  Handle add(std::weak_ptr<Sheddable> connection);
  void set(Handle handle, Phase phase);
  void remove(Handle handle);
  // The connection idle for the longest time, else the one reading for the longest time,
  // marked gone; null when every connection is busy or gone.
  std::shared_ptr<Sheddable> take_oldest();
  // Sheds the connection take_oldest() names; false when there is none.
  bool shed_oldest();

 private:
  std::mutex mutex_;  // a connection may end on a thread of the relay
  std::list<Entry> entries_;
};

}  // namespace zek
