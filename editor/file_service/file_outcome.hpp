#pragma once
// The answer of a file operation: done with its value, cancelled (the user closed the
// dialog, or there was nothing to take), or failed with the error that was logged.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zek {

template <class T>
struct FileOutcome {
  enum class Kind { Done, Cancelled, Failed };
  Kind kind = Kind::Cancelled;
  std::optional<T> value;  // set when done
  std::string error;       // set when failed

  static FileOutcome done(T value) { return {Kind::Done, std::move(value), {}}; }
  static FileOutcome cancelled() { return {}; }
  static FileOutcome failed(std::string error) {
    return {Kind::Failed, std::nullopt, std::move(error)};
  }

  bool isDone() const { return kind == Kind::Done; }
  bool isCancelled() const { return kind == Kind::Cancelled; }
  bool isFailed() const { return kind == Kind::Failed; }
};

// For operations that answer no value.
using FileStatus = FileOutcome<std::monostate>;

}  // namespace zek
