#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zek {

// The failure half of a Result: one English message, lower-case start. A message made from an
// area's table of messages also carries the id of its template there and the values filled
// into it, by which the interface shows it in the user's language; the id is empty for a
// message made without the table.
struct Failure {
  std::string message;
  std::string_view id;
  std::vector<std::string> args;

  bool operator==(const Failure&) const = default;
};

inline Failure fail(std::string message) {
  return Failure{std::move(message), {}, {}};
}
inline Failure fail(Failure failure) {
  return failure;
}

// A value or an English error text. Engine APIs answer this instead of throwing.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : v_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // The message of a failed result; empty for a successful one.
  const std::string& error() const { return failure().message; }
  // The whole failure, with its message's id; an empty one for a successful result.
  const Failure& failure() const {
    static const Failure none;
    return ok() ? none : std::get<1>(v_);
  }

 private:
  std::variant<T, Failure> v_;
};

// Success without a value, or a failure.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return failure_.message; }
  const Failure& failure() const { return failure_; }

 private:
  bool failed_ = false;
  Failure failure_;
};

using Status = Result<void>;

}  // namespace zek
