#pragma once
#include <chrono>
#include <memory>

#include "bridge/asio.hpp"

namespace zek {

// How long one task of the pool drives an event loop before it hands the loop back to the pool.
inline constexpr std::chrono::milliseconds kEventLoopSlice{20};

// An I/O context whose handlers all run on one thread at a time: one task of `pool` drives
// it for a slice, then posts the next slice, for as long as the pool runs. A completion is
// handled by the thread that waited for it, with no other thread woken to take over the
// waiting, so a request on a quiet connection costs no hand-off between threads. The loop
// stops with the pool (its `join` waits at most one slice) and goes with the pool's work;
// work posted to it from other threads runs in the next slice at the latest.
std::shared_ptr<boost::asio::io_context> start_event_loop(
    boost::asio::thread_pool& pool, std::chrono::milliseconds slice = kEventLoopSlice);

}  // namespace zek
