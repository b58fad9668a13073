#pragma once
// The editor's one road to the native host: its named commands and platform operations
// ("agent_read_zek", "dialog:save", "mcp_respond" …) and its named events ("mcp:request").
// The program's main file builds it over the host's application handle; tests build it over
// a host made for the test.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "shell/files/native_file_platform.hpp"

namespace zek {

struct NativeHost {
  using Listener = std::function<void(const nlohmann::json& payload)>;

  // Calls a command with one object of camelCase arguments; the answer arrives once, on the
  // UI thread, possibly before the call returns.
  NativeInvoke invoke;
  // Listens to a named event on the UI thread; the id removes the listener.
  std::function<std::uint64_t(const std::string& event, Listener listener)> listen;
  std::function<void(std::uint64_t id)> unlisten;
};

}  // namespace zek
