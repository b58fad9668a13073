#pragma once
// A controller over fake seams, and small documents to attach to it.
#include <gtest/gtest.h>

#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/new_document.hpp"

namespace zek {

// Reaches the state that the later groups (move, transform) set.
struct ControllerTestAccess {
  static std::optional<LiftedMove>& liftedMove(EditorController& c) { return c.selection_.lifted_; }
  static std::optional<FloatingPixels>& floating(EditorController& c) {
    return c.selection_.floating_;
  }
  static std::optional<TransformSession>& transform(EditorController& c) {
    return c.transforms_.session_;
  }
  static WarpHistory& warpHistory(EditorController& c) { return c.transforms_.history_; }
};

inline Layer imageLayer(std::string id) {
  Layer l;
  l.name = id;
  l.id = std::move(id);
  return l;
}

// width × height, layers "a" (bottom) … listed, frames "f1" … "f<frames>", blank cels.
inline Document makeDocument(int width, int height, std::vector<Layer> layers, int frames = 1) {
  Document doc = newDocument(width, height);
  doc.layers = std::move(layers);
  doc.frames.clear();
  doc.cels = {};
  for (int i = 1; i <= frames; ++i) doc.frames.push_back({"f" + std::to_string(i), 100});
  for (const auto& l : doc.layers)
    if (!isGroup(l))
      for (const auto& f : doc.frames)
        doc.cels.set(celKey(l.id, f.id), makeCel(l.id, f.id, blankBuffer(width, height)));
  return doc;
}

class ControllerTest : public ::testing::Test {
 protected:
  std::unique_ptr<EditorController> make(ControllerSetup setup = {}) {
    setup.onEditFeedback = log.channels().onEdit;
    setup.onInkFeedback = log.channels().onInk;
    return std::make_unique<EditorController>(std::move(setup),
                                              ControllerServices{scheduler, &store});
  }

  testing::FakeScheduler scheduler;
  testing::FeedbackLog log;
  MemoryKeyValueStore store;
};

}  // namespace zek
