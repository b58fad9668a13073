#pragma once
// The answer of a file operation: done with its value, cancelled (the user closed the
// dialog, or there was nothing to take), or failed with the error that was logged.

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "core/util/result.hpp"

namespace zek {

template <class T>
struct FileOutcome {
  enum class Kind { Done, Cancelled, Failed };
  Kind kind = Kind::Cancelled;
  std::optional<T> value;  // set when done
  std::string error;       // set when failed
  // The engine's refusal behind the error when there is one, for the window to show in the
  // user's language.
  std::optional<Failure> refusal;

  static FileOutcome done(T value) { return {Kind::Done, std::move(value), {}, std::nullopt}; }
  static FileOutcome cancelled() { return {}; }
  static FileOutcome failed(std::string error) {
    return {Kind::Failed, std::nullopt, std::move(error), std::nullopt};
  }

  bool isDone() const { return kind == Kind::Done; }
  bool isCancelled() const { return kind == Kind::Cancelled; }
  bool isFailed() const { return kind == Kind::Failed; }
};

// For operations that answer no value.
using FileStatus = FileOutcome<std::monostate>;

}  // namespace zek
