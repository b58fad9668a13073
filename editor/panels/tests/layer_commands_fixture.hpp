#pragma once
// A controller attached to a document and the layer commands over it, recording the notices
// ("error: " before an engine refusal); the panel tests build their widgets on it.
#include "controller/tests/controller_fixture.hpp"
#include "panels/layers/layer_commands.hpp"
#include "panels/tests/panel_test_support.hpp"

namespace zek {

class LayerCommandsTest : public ControllerTest {
 protected:
  // Attaches a new document; the widgets made before must be gone.
  void attachDocument(Document d) {
    tab = std::make_unique<DocumentEditor>(std::move(d));
    c = make();
    c->attachEditor(*tab, std::nullopt);
    commands = std::make_shared<LayerCommands>(LayerPanelServices{
        .document = *c,
        .controller = *c,
        .strings = testing::en(),
        .notice = [this](const std::string& t, bool) { notices.push_back(t); },
        .opError = [this](const Failure& t) { notices.push_back("error: " + t.message); }});
  }

  std::unique_ptr<DocumentEditor> tab;
  std::unique_ptr<EditorController> c;
  std::shared_ptr<LayerCommands> commands;
  std::vector<std::string> notices;
};

}  // namespace zek
