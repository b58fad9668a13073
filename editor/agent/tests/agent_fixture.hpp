#pragma once
// A router over a hand-made agent context: an active 8 × 8 document with the palette
// [transparent, red, green, blue], background tabs, a document host that records its calls,
// and a hand-driven scheduler.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/describe_context.hpp"
#include "agent/document_host.hpp"
#include "agent/router/agent_router.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/color/color_value.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "ops/describe.hpp"

namespace zek::test {

inline Document smallDocument() {
  Document doc = newDocument(8, 8);
  doc.palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0), packColor(0, 0, 255)};
  return doc;
}

// Looks tabs up by id; open, save and export record their arguments and answer `answer`.
class FakeHost final : public DocumentHost {
 public:
  std::map<std::string, HostedDocument> tabs;
  AgentOutcome answer = Json{{"done", true}};
  struct Call {
    std::string what;
    std::optional<Json> documentId;
    Json params;
    std::optional<std::uint64_t> touchRevision;
  };
  std::vector<Call> calls;

  std::optional<HostedDocument> getEditorById(const Json& id) override {
    if (!id.is_string()) return std::nullopt;
    auto it = tabs.find(id.get<std::string>());
    if (it == tabs.end()) return std::nullopt;
    return it->second;
  }
  void openDocument(const Json& path, AgentDone done) override {
    calls.push_back({"open", std::nullopt, path, std::nullopt});
    done(answer);
  }
  void saveDocument(const Json* id, std::optional<std::uint64_t> touch, AgentDone done) override {
    calls.push_back({"save", id ? std::optional<Json>(*id) : std::nullopt, nullptr, touch});
    done(answer);
  }
  void exportFile(const Json* id, const Json& params, AgentDone done) override {
    calls.push_back({"export", id ? std::optional<Json>(*id) : std::nullopt, params, std::nullopt});
    done(answer);
  }
};

class AgentFixture : public ::testing::Test {
 protected:
  testing::FakeScheduler scheduler;
  AgentRouterServices services;
  std::unique_ptr<AgentRouter> router = std::make_unique<AgentRouter>(scheduler);
  DocumentEditor active{smallDocument()};
  DocumentEditor background{smallDocument()};
  std::optional<SelectionPixels> selection;
  std::vector<CustomBrush> brushes;
  std::shared_ptr<DescribeContext> describeContext;
  FakeHost host;
  bool withHost = false;
  // The shell's reference placement; empty: none.
  std::function<void(const Json& params, ReferenceDone done)> placeReference;
  int afterChanges = 0;
  int folds = 0;

  // The agent context over the fields above: the active document with its first layer and
  // frame active, fixed colours, no live previews; it counts refreshes and folds.
  class Context final : public AgentContext {
   public:
    explicit Context(AgentFixture& fixture) : f_(fixture) {}
    DocumentEditor& editor() override { return f_.active; }
    void afterChange() override { ++f_.afterChanges; }
    ActiveIds activeIds() override {
      return {f_.active.doc().layers[0].id, f_.active.doc().frames[0].id};
    }
    std::optional<SelectionPixels> selection() override { return f_.selection; }
    std::shared_ptr<const DescribeContext> describeContext() override { return f_.describeContext; }
    std::vector<CustomBrush> customBrushes() override { return f_.brushes; }
    ActiveColors colors() override { return {"#ff0000", "#ffffff"}; }
    void foldMoveSession() override { ++f_.folds; }
    void besidePreviews(const std::function<void()>& edit) override { edit(); }
    bool placesReferences() override { return bool(f_.placeReference); }
    void setReference(const Json& params, ReferenceDone done) override {
      f_.placeReference(params, std::move(done));
    }
    DocumentHost* host() override { return f_.withHost ? &f_.host : nullptr; }

   private:
    AgentFixture& f_;
  };
  Context agent{*this};

  // Rebuilds the router with the services set so far.
  void useServices() { router = std::make_unique<AgentRouter>(scheduler, services); }

  // Registers the active tab as "tab-1" and the background one as "tab-2".
  void addTabs() {
    withHost = true;
    host.tabs["tab-1"] = {&active, true, "/work/a.zek"};
    host.tabs["tab-2"] = {&background, false, std::nullopt};
  }

  AgentContext& context() { return agent; }

  // Runs one method; `atOnce` tells whether it answered before returning.
  AgentOutcome call(const std::string& method, const Json& params = Json::object(),
                    bool* atOnce = nullptr) {
    std::optional<AgentOutcome> out;
    router->route(context(), method, params, [&](AgentOutcome o) { out.emplace(std::move(o)); });
    if (atOnce) *atOnce = out.has_value();
    scheduler.runPosted();
    if (!out) ADD_FAILURE() << method << " never answered";
    return out ? std::move(*out) : AgentOutcome(fail("no answer"));
  }
  // Runs one method whose answer the test does not read.
  void send(const std::string& method, const Json& params = Json::object()) {
    (void)call(method, params);
  }
  Json ok(const std::string& method, const Json& params = Json::object()) {
    auto out = call(method, params);
    EXPECT_TRUE(out.ok()) << method << ": " << out.error();
    return out.ok() ? *out : Json();
  }
  std::string error(const std::string& method, const Json& params = Json::object()) {
    auto out = call(method, params);
    EXPECT_FALSE(out.ok()) << method << " succeeded: " << (out.ok() ? out->dump() : "");
    return out.error();
  }

  const std::string& layer() { return active.doc().layers[0].id; }
  const std::string& frame() { return active.doc().frames[0].id; }
  Json drawPixel(const std::string& color, int x = 0, int y = 0, DocumentEditor* on = nullptr) {
    return {{"op", "drawPixels"},
            {"layerId", (on ? on : &active)->doc().layers[0].id},
            {"pixels", Json::array({Json{{"x", x}, {"y", y}, {"color", color}}})}};
  }
  // Palette index of one pixel of the active document's first cel, by reading it back.
  int indexAt(DocumentEditor& editor, int x, int y) {
    auto read = zek::readPixels(editor.doc(), {});
    return read["pixels"][y][x].get<int>();
  }
};

}  // namespace zek::test
