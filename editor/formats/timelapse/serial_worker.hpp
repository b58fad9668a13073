#pragma once
// One background thread of the engine that runs jobs in the order given. The queue is bounded:
// a job that finds it full is refused at once (the caller decides what that means), so the
// thread that posts never waits. The destructor runs what is queued, then ends the thread.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zek {

class SerialWorker {
 public:
  explicit SerialWorker(std::size_t limit);
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // False, and the job dropped, when `limit` jobs are already waiting.
  bool post(std::function<void()> job);
  // Queues the job whatever the queue holds, for the few jobs that must not be lost.
  void postAlways(std::function<void()> job);
  // Waits until every job posted so far has run.
  void drain();

 private:
  void run();

  std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zek
