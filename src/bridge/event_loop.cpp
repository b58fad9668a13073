#include "bridge/event_loop.hpp"

namespace zek {
namespace asio = boost::asio;

namespace {

struct Loop {
  Loop() : context(1), work(asio::make_work_guard(context)) {}
  asio::io_context context;
  asio::executor_work_guard<asio::io_context::executor_type> work;  // each slice waits its time
};

// One slice on a thread of the pool, then the next one queued behind the pool's other work.
void drive(asio::thread_pool& pool, std::shared_ptr<Loop> loop, std::chrono::milliseconds slice) {
  asio::post(pool, [&pool, loop = std::move(loop), slice]() mutable {
    loop->context.run_for(slice);
    drive(pool, std::move(loop), slice);
  });
}

}  // namespace

std::shared_ptr<asio::io_context> start_event_loop(asio::thread_pool& pool,
                                                   std::chrono::milliseconds slice) {
  auto loop = std::make_shared<Loop>();
  drive(pool, loop, slice);
  return std::shared_ptr<asio::io_context>(loop, &loop->context);
}

}  // namespace zek
