#include "fake_editor.hpp"
#include "core/util/json.hpp"

namespace zek::testing {

using nlohmann::json;

FakeEditor::FakeEditor(BridgeState& state, Script script)
    : state_(state), script_(std::move(script)), thread_([this] { run(); }) {}

FakeEditor::~FakeEditor() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    changed_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

EditorSink FakeEditor::sink() {
  return [this](Json request, RelayDeadline) -> std::optional<std::string> {
    {
      std::lock_guard lock(mutex_);
      inbox_.push_back(json(std::move(request)));
      changed_ = true;
    }
    wake_.notify_all();
    return std::nullopt;
  };
}

void FakeEditor::set_script(Script script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
}

void FakeEditor::respond(std::uint64_t id, json envelope) {
  {
    std::lock_guard lock(mutex_);
    due_.emplace(std::chrono::steady_clock::now(), std::make_pair(id, std::move(envelope)));
    changed_ = true;
  }
  wake_.notify_all();
}

std::vector<json> FakeEditor::wait_for(std::size_t n, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, limit, [&] { return received_.size() >= n; });
  return received_;
}

std::vector<json> FakeEditor::received() {
  std::lock_guard lock(mutex_);
  return received_;
}

std::size_t FakeEditor::answered() {
  std::lock_guard lock(mutex_);
  return answered_;
}

std::size_t FakeEditor::forget_received() {
  std::lock_guard lock(mutex_);
  const std::size_t n = received_.size();
  received_ = {};
  return n;
}

void FakeEditor::run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    changed_ = false;
    for (json& request : inbox_) {
      received_.push_back(request);
      if (auto reply = script_(request)) {
        due_.emplace(std::chrono::steady_clock::now() + reply->delay,
                     std::make_pair(request["id"].get<std::uint64_t>(), reply->envelope));
      }
    }
    if (!inbox_.empty()) {
      inbox_.clear();
      wake_.notify_all();
    }
    const auto now = std::chrono::steady_clock::now();
    while (!due_.empty() && due_.begin()->first <= now) {
      auto [id, envelope] = std::move(due_.begin()->second);
      due_.erase(due_.begin());
      lock.unlock();
      mcp_respond(state_, id, std::move(envelope));
      lock.lock();
      ++answered_;
    }
    // Every producer sets `changed_` under the lock, so no wake-up is missed.
    const auto woken = [this] { return stop_ || changed_; };
    if (due_.empty()) {
      wake_.wait(lock, woken);
    } else {
      wake_.wait_until(lock, due_.begin()->first, woken);
    }
  }
}

FakeEditor::Script FakeEditor::default_script() {
  return [](const json& request) -> std::optional<Reply> {
    const std::string method = request.value("method", "");
    const json& params = request["params"];
    if (method == "listTools") {
      return Reply{json{{"ok", true},
                        {"result", json::array({{{"name", "zek_describe"},
                                                 {"description", "Describe the open documents"},
                                                 {"inputSchema", {{"type", "object"}}}},
                                                {{"name", "zek_undo"},
                                                 {"description", "Undo the last edit"},
                                                 {"inputSchema", {{"type", "object"}}}}})}}};
    }
    if (method == "callTool") {
      const std::string name = params.value("name", "");
      if (name != "zek_describe") return Reply{failure_envelope("unknown tool: " + name)};
      return Reply{json{
          {"ok", true},
          {"result",
           {{"content", json::array({{{"type", "text"}, {"text", params["args"].dump()}}})}}}}};
    }
    if (method == "undo") return Reply{json{{"ok", true}, {"result", {{"undone", true}}}}};
    if (method == "echo") return Reply{json{{"ok", true}, {"result", params}}};
    return Reply{failure_envelope("unknown method: " + method)};
  };
}

}  // namespace zek::testing
