#pragma once
#include <chrono>
#include <list>
#include <memory>
#include <mutex>

namespace zek::mcp_http {

class Session;

// The live connections of one MCP server and what each is doing, so that when descriptors run
// out a new connection can take the place of the one that has waited longest.
class SessionTable {
 public:
  enum class Phase {
    Idle,     // before its first request or between two
    Reading,  // a request has begun and is still coming in
    Busy,     // with the editor, or its answer is being sent
    Gone,     // closed
  };
  struct Entry {
    std::weak_ptr<Session> session;
    Phase phase = Phase::Idle;
    std::chrono::steady_clock::time_point since;
  };
  using Handle = std::list<Entry>::iterator;

  Handle add(std::weak_ptr<Session> session);
  void set(Handle handle, Phase phase);
  void remove(Handle handle);
  // The connection idle for the longest time, else the one reading its request for the
  // longest time, marked gone; null when every connection is busy or gone.
  std::shared_ptr<Session> take_oldest();

 private:
  std::mutex mutex_;  // a session may end on a thread of the relay
  std::list<Entry> entries_;
};

}  // namespace zek::mcp_http
