#pragma once
// A controller attached to a document and the layer commands over it, recording the notices
// ("error: " before an engine refusal); the panel tests build their widgets on it.
#include "controller/tests/controller_fixture.hpp"
#include "panels/layers/layer_commands.hpp"
#include "panels/tests/panel_test_support.hpp"

namespace zek {

class LayerCommandsTest : public ControllerTest {
 protected:
  // The window's part: every notice recorded, no terrain-layer dialog, no shortcuts.
  class Shell final : public LayerShell {
   public:
    explicit Shell(std::vector<std::string>& notices) : notices_(notices) {}
    void showNotice(const std::string& text, bool) override { notices_.push_back(text); }
    void showOpError(const Failure& refusal) override {
      notices_.push_back("error: " + refusal.message);
    }
    void addTerrainLayer() override {}
    std::string shortcutText(KeymapCommand) const override { return {}; }

   private:
    std::vector<std::string>& notices_;
  };

  // One layer "a" over 512 frames of 1024 × 1024 (one cel made): the whole pixel budget, so
  // that a new layer is refused.
  static Document documentAtPixelBudget() {
    Document d = makeDocument(1024, 1024, {imageLayer("a")});
    for (int i = 2; i <= 512; ++i) d.frames.push_back({"f" + std::to_string(i), 100});
    return d;
  }
  static constexpr const char* kAddLayerRefusal =
      "error: op 'addLayer' would take the document past its pixel budget: 1073741824 bytes "
      "(2 layers \u00d7 512 frames of 1024x1024), at most 536870912 (512 MiB) in one document, "
      "the most a file may plan";

  // Attaches a new document; the widgets made before must be gone.
  void attachDocument(Document d) {
    tab = std::make_unique<DocumentEditor>(std::move(d));
    c = make();
    c->attachEditor(*tab, std::nullopt);
    commands = std::make_shared<LayerCommands>(LayerPanelServices{
        .document = *c, .strings = testing::en(), .shell = std::make_unique<Shell>(notices)});
  }

  std::unique_ptr<DocumentEditor> tab;
  std::unique_ptr<EditorController> c;
  std::shared_ptr<LayerCommands> commands;
  std::vector<std::string> notices;
};

}  // namespace zek
