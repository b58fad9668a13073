#pragma once
// The editor's one road to the native host: its named commands ("agent_read_zek",
// "mcp_respond" …) and its named events ("mcp:request"). The program's main file provides
// the implementation over the host's application handle; tests hand in a fake.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

class NativeHost {
 public:
  using Reply = std::function<void(Result<nlohmann::json>)>;
  // Events carry their payload in the editor's own JSON, handed over by move.
  using Listener = std::function<void(Json payload)>;

  virtual ~NativeHost() = default;
  // Calls a command with one object of camelCase arguments; the answer arrives on the UI
  // thread, possibly before this returns.
  virtual void invoke(const std::string& name, const nlohmann::json& args, Reply reply) = 0;
  // Listens to a named event on the UI thread; the id removes the listener.
  virtual std::uint64_t listen(const std::string& event, Listener listener) = 0;
  virtual void unlisten(std::uint64_t id) = 0;
};

}  // namespace zek
