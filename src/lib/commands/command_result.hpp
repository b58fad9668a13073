#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace zek::host {

// The answer of one native command: a JSON value, or one English message text.
struct CommandResult {
  bool ok = true;
  nlohmann::json value;
  std::string error;

  static CommandResult success(nlohmann::json value = nullptr) {
    return {true, std::move(value), {}};
  }
  static CommandResult failure(std::string message) { return {false, nullptr, std::move(message)}; }
};

// Receives the one answer of a call.
using Reply = std::function<void(CommandResult)>;

}  // namespace zek::host
