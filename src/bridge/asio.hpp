#pragma once
// Boost 1.74's Asio needs <utility> before it under g++ 12 in C++20 mode; include Asio
// through this header only.
#include <utility>

#include <boost/asio.hpp>
