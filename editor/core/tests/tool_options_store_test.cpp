#include "core/tools/tool_options_store.hpp"

#include <gtest/gtest.h>

#include "core/tools/resolve_brush.hpp"
#include "core/tools/shape_tools.hpp"

namespace zek {
namespace {

// A store that holds nothing and refuses every write, like one that is full.
class BrokenStore final : public KeyValueStore {
 public:
  std::optional<std::string> get(std::string_view) override { return std::nullopt; }
  bool set(std::string_view, std::string_view) override { return false; }
  bool remove(std::string_view) override { return false; }
};

ToolBrush roundTool(int size) {
  return {"round", size, "", "colors"};
}
ToolBrush squareTool(int size) {
  return {"square", size, "", "colors"};
}
ToolBrush custom(std::string id, std::string mode) {
  return {"custom", 1, std::move(id), mode};
}

TEST(ToolOptionsStore, GivesDefaultsForAnEmptyAMissingOrABrokenStore) {
  MemoryKeyValueStore empty;
  BrokenStore broken;
  for (KeyValueStore* kv :
       {static_cast<KeyValueStore*>(&empty), static_cast<KeyValueStore*>(&broken),
        static_cast<KeyValueStore*>(nullptr)}) {
    ToolOptionsStore store(kv);
    if (kv != &empty) {
      store.saveMoveScope("all");  // dropped without a word
      store.saveSwitch(kPixelPerfectKey, true);
    }
    EXPECT_EQ(store.loadToolBrushes(), (ToolBrushes{roundTool(1), roundTool(1)}));
    EXPECT_TRUE(store.loadCustomBrushes().empty());
    EXPECT_EQ(store.loadInks(), InkOptions{});
    EXPECT_EQ(store.loadGradientOptions(), GradientOptions{});
    EXPECT_EQ(store.loadMoveScope(), "auto");
    EXPECT_TRUE(store.loadSwitch(kWandContiguousKey, true));
    EXPECT_FALSE(store.loadSwitch(kPixelPerfectKey, false));
    EXPECT_FALSE(store.loadFillSampleAllLayers());
  }
}

TEST(ToolOptionsStore, ReadsStoredBrushesByTheReadingRules) {
  struct Case {
    const char* stored;
    ToolBrushes expected;
  };
  const Case cases[] = {
      {R"({"pen": {"kind": "square", "size": 100}})", {squareTool(64), roundTool(1)}},
      {R"({"pen": {"kind": "round", "size": 2.5}, "eraser": {"kind": "square", "size": -4}})",
       {roundTool(3), squareTool(1)}},
      {R"({"pen": {"kind": "round", "size": "7"}, "eraser": {"kind": "diamond", "size": 5}})",
       {roundTool(1), roundTool(5)}},
      {R"({"pen": {"kind": "custom", "brushId": "brush-1", "mode": "mask"}})",
       {custom("brush-1", "mask"), roundTool(1)}},
      {R"({"pen": {"kind": "custom", "brushId": "brush-1", "mode": "MASK"}})",
       {custom("brush-1", "colors"), roundTool(1)}},
      {R"({"pen": {"kind": "custom", "brushId": 5}})", {roundTool(1), roundTool(1)}},
      {R"({"eraser": {"kind": "custom", "brushId": "brush-1", "mode": "mask"}})",
       {roundTool(1), roundTool(1)}},
      {R"({"pen": {"kind": "square", "size": 4)", {roundTool(1), roundTool(1)}},
      {R"([{"kind": "square", "size": 4}])", {roundTool(1), roundTool(1)}},
  };
  for (const auto& c : cases) {
    MemoryKeyValueStore kv;
    kv.set(kBrushesKey, c.stored);
    EXPECT_EQ(ToolOptionsStore(&kv).loadToolBrushes(), c.expected) << c.stored;
  }
}

TEST(ToolOptionsStore, KeepsOnlyWellFormedLibraryBrushesInOrder) {
  MemoryKeyValueStore kv;
  kv.set(
      kCustomBrushesKey, R"([
    {"id": "brush-a", "name": "A", "w": 2, "h": 1, "cells": ["#ff0000", 3]},
    {"id": "brush-b", "name": "B", "w": 2, "h": 2, "cells": ["#ff0000", null, null]},
    {"id": "brush-c", "name": "C", "w": 0, "h": 1, "cells": []},
    {"id": "brush-d", "name": "D", "w": 65, "h": 1, "cells": [)" +
                             [] {
                               std::string cells;
                               for (int i = 0; i < 65; ++i) cells += i ? ",null" : "null";
                               return cells;
                             }() +
                             R"(]},
    {"id": "brush-e", "name": "E", "w": 1.5, "h": 2, "cells": [null, null, null]},
    {"id": 7, "name": "F", "w": 1, "h": 1, "cells": [null]},
    "not a brush",
    {"id": "brush-g", "name": "G", "w": 1.0, "h": 1, "cells": ["transparent"]}
  ])");
  const std::vector<CustomBrush> expected = {
      {"brush-a", "A", 2, 1, {"#ff0000", std::nullopt}},
      {"brush-g", "G", 1, 1, {"transparent"}},
  };
  EXPECT_EQ(ToolOptionsStore(&kv).loadCustomBrushes(), expected);

  for (const char* unreadable : {"{\"id\": \"x\"}", "nope", "null"}) {
    kv.set(kCustomBrushesKey, unreadable);
    EXPECT_TRUE(ToolOptionsStore(&kv).loadCustomBrushes().empty()) << unreadable;
  }
}

TEST(ToolOptionsStore, ReadsInksGradientAndMoveScopeByTheirChoices) {
  struct InkCase {
    const char* stored;
    InkOptions expected;
  };
  const InkCase inks[] = {
      {R"({"pen": "blend", "fill": "shade", "shape": "dither", "pattern": "d78", "ditherBg": "bg"})",
       {{"blend", "solid", "dither"}, "d78", "bg"}},
      {R"({"pen": "shade", "fill": "dither", "pattern": "d99", "ditherBg": "BG"})",
       {{"shade", "dither", "solid"}, "d12", "transparent"}},
      {R"({"pen": "smear", "pattern": 12})", {}},
      {"solid", {}},
  };
  for (const auto& c : inks) {
    MemoryKeyValueStore kv;
    kv.set(kInksKey, c.stored);
    EXPECT_EQ(ToolOptionsStore(&kv).loadInks(), c.expected) << c.stored;
  }

  struct GradientCase {
    const char* stored;
    GradientOptions expected;
  };
  const GradientCase gradients[] = {
      {R"({"source": "ramp", "bands": true, "reverse": true})", {"ramp", true, true}},
      {R"({"source": "palette", "bands": "true", "reverse": 1})", {"fgbg", false, false}},
      {"{", {}},
  };
  for (const auto& c : gradients) {
    MemoryKeyValueStore kv;
    kv.set(kGradientKey, c.stored);
    EXPECT_EQ(ToolOptionsStore(&kv).loadGradientOptions(), c.expected) << c.stored;
  }

  const std::pair<const char*, const char*> scopes[] = {
      {"active", "active"}, {"all", "all"}, {"auto", "auto"}, {"ALL", "auto"}, {"\"all\"", "auto"}};
  for (const auto& [stored, expected] : scopes) {
    MemoryKeyValueStore kv;
    kv.set(kMoveScopeKey, stored);
    EXPECT_EQ(ToolOptionsStore(&kv).loadMoveScope(), expected) << stored;
  }
}

TEST(ToolOptionsStore, ReadsSwitchesAsOneOrAnythingElse) {
  const std::string_view keys[] = {kWandContiguousKey, kWandSampleAllLayersKey,
                                   kFillSampleAllLayersKey, kPixelPerfectKey};
  for (auto key : keys) {
    MemoryKeyValueStore kv;
    ToolOptionsStore store(&kv);
    EXPECT_TRUE(store.loadSwitch(key, true));
    EXPECT_FALSE(store.loadSwitch(key, false));
    for (const char* falsy : {"true", "0", "", " 1"}) {
      kv.set(key, falsy);
      EXPECT_FALSE(store.loadSwitch(key, true)) << key << " " << falsy;
    }
    store.saveSwitch(key, true);
    EXPECT_EQ(kv.get(key), "1");
    EXPECT_TRUE(store.loadSwitch(key, false));
    store.saveSwitch(key, false);
    EXPECT_EQ(kv.get(key), "0");
  }
  MemoryKeyValueStore kv;
  kv.set(kFillSampleAllLayersKey, "1");
  EXPECT_TRUE(ToolOptionsStore(&kv).loadFillSampleAllLayers());
}

TEST(ToolOptionsStore, WritesEveryKeySoThatItReadsBack) {
  MemoryKeyValueStore kv;
  ToolOptionsStore store(&kv);

  const ToolBrushes brushes{custom("brush-9", "mask"), squareTool(12)};
  store.saveToolBrushes(brushes);
  EXPECT_EQ(kv.get(kBrushesKey), R"({"pen":{"kind":"custom","brushId":"brush-9","mode":"mask"},)"
                                 R"("eraser":{"kind":"square","size":12}})");
  EXPECT_EQ(store.loadToolBrushes(), brushes);

  const std::vector<CustomBrush> library = {
      {"brush-1", "Brush 1", 1, 2, {"#112233", std::nullopt}},
      {"brush-2", "日本語", 1, 1, {"#11223380"}},
  };
  store.saveCustomBrushes(library);
  EXPECT_EQ(store.loadCustomBrushes(), library);

  store.saveInks({"dither", "dither", "solid"}, "d34", "bg");
  EXPECT_EQ(kv.get(kInksKey),
            R"({"pen":"dither","fill":"dither","shape":"solid","pattern":"d34","ditherBg":"bg"})");
  EXPECT_EQ(store.loadInks(), (InkOptions{{"dither", "dither", "solid"}, "d34", "bg"}));

  store.saveGradientOptions({"ramp", true, false});
  EXPECT_EQ(kv.get(kGradientKey), R"({"source":"ramp","bands":true,"reverse":false})");
  EXPECT_EQ(store.loadGradientOptions(), (GradientOptions{"ramp", true, false}));

  store.saveMoveScope("active");
  EXPECT_EQ(kv.get(kMoveScopeKey), "active");
  EXPECT_EQ(store.loadMoveScope(), "active");
}

TEST(ShapeTools, NameTheFiveShapeToolsAndTheBrushTools) {
  const std::tuple<const char*, const char*, bool> shapes[] = {{"line", "line", false},
                                                               {"rect", "rect", false},
                                                               {"rect-fill", "rect", true},
                                                               {"ellipse", "ellipse", false},
                                                               {"ellipse-fill", "ellipse", true}};
  for (const auto& [tool, shape, filled] : shapes) {
    auto entry = shapeToolFor(tool);
    ASSERT_TRUE(entry) << tool;
    EXPECT_EQ(entry->shape, shape);
    EXPECT_EQ(entry->filled, filled);
    EXPECT_TRUE(isShapeTool(tool));
    EXPECT_FALSE(toolHasBrush(tool));
  }
  for (const char* tool : {"pen", "eraser", "fill", "gradient", "move"}) {
    EXPECT_FALSE(isShapeTool(tool)) << tool;
  }
  EXPECT_TRUE(toolHasBrush("pen"));
  EXPECT_TRUE(toolHasBrush("eraser"));
  EXPECT_FALSE(toolHasBrush("fill"));
}

}  // namespace
}  // namespace zek

namespace zek {
namespace {

TEST(ResolveBrush, TurnsLibraryReferencesIntoTheirBrushes) {
  const std::vector<CustomBrush> library = {{"brush-1", "Dot", 1, 2, {"#ff0000", std::nullopt}}};
  BrushSpec square = resolveBrush({"square", 7, "", "colors"}, library);
  EXPECT_EQ(square.kind, BrushKind::Square);
  EXPECT_EQ(square.size, 7);

  BrushSpec custom = resolveBrush({"custom", 1, "brush-1", "mask"}, library);
  EXPECT_EQ(custom.kind, BrushKind::Custom);
  EXPECT_EQ(custom.w, 1);
  EXPECT_EQ(custom.h, 2);
  EXPECT_EQ(custom.cells, library[0].cells);
  EXPECT_EQ(custom.mode, BrushMode::Mask);
  EXPECT_EQ(resolveBrush({"custom", 1, "brush-1", "colors"}, library).mode, BrushMode::Colors);

  BrushSpec gone = resolveBrush({"custom", 1, "brush-deleted", "mask"}, library);
  EXPECT_EQ(gone, (BrushSpec{}));
  EXPECT_EQ(gone.kind, BrushKind::Round);
  EXPECT_EQ(gone.size, 1);
}

}  // namespace
}  // namespace zek
