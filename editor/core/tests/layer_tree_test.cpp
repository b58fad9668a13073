#include <gtest/gtest.h>

#include "core/model/layer_tree.hpp"
#include "core/model/new_document.hpp"

namespace zek {
namespace {

Layer layer(std::string id, std::optional<std::string> parent = std::nullopt,
            LayerKind kind = LayerKind::Image) {
  Layer l;
  l.id = std::move(id);
  l.name = l.id;
  l.parentId = std::move(parent);
  l.kind = kind;
  return l;
}

// Bottom to top: bg, group G {a, sub-group S {b}, c}, top.
struct TreeFixture : ::testing::Test {
  Document doc = newDocument(4, 4);
  void SetUp() override {
    doc.layers = {layer("bg"),     layer("G", {}, LayerKind::Group),
                  layer("a", "G"), layer("S", "G", LayerKind::Group),
                  layer("b", "S"), layer("c", "G"),
                  layer("top")};
  }
  Layer& L(const std::string& id) { return *findLayer(doc, id); }
  static std::vector<std::string> ids(const std::vector<const Layer*>& ls) {
    std::vector<std::string> out;
    for (auto* l : ls) out.push_back(l->id);
    return out;
  }
};

TEST_F(TreeFixture, ChildrenDescendantsAndAncestors) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ids(childLayers(doc, "G")), (V{"a", "S", "c"}));
  EXPECT_EQ(ids(descendantLayers(doc, "G")), (V{"a", "S", "b", "c"}));
  EXPECT_EQ(ids(ancestorGroups(doc, L("b"))), (V{"S", "G"}));
  EXPECT_TRUE(ancestorGroups(doc, L("top")).empty());
}

TEST_F(TreeFixture, VisibilityAndLocksAreInherited) {
  L("G").visible = false;
  L("S").locked = true;
  EXPECT_FALSE(isEffectivelyVisible(doc, L("b")));
  EXPECT_TRUE(isEffectivelyVisible(doc, L("top")));
  EXPECT_TRUE(isEffectivelyLocked(doc, L("b")));
  EXPECT_FALSE(isEffectivelyLocked(doc, L("a")));
}

TEST_F(TreeFixture, ParentCyclesEndTheWalks) {
  L("G").parentId = "b";  // G -> b -> S -> G
  L("G").locked = false;
  EXPECT_EQ(ancestorGroups(doc, L("b")).size(), 2u);
  EXPECT_FALSE(isEffectivelyLocked(doc, L("b")));
  L("S").visible = false;
  EXPECT_FALSE(isEffectivelyVisible(doc, L("b")));
}

TEST_F(TreeFixture, ClipBaseIsTheNearestUnclippedLowerSibling) {
  L("c").clipped = true;
  EXPECT_EQ(clipBaseOf(doc, L("c")), &L("S"));  // b (another parent) is skipped
  L("S").clipped = true;
  EXPECT_EQ(clipBaseOf(doc, L("c")), &L("a"));
  L("a").clipped = true;
  EXPECT_EQ(clipBaseOf(doc, L("c")), nullptr);    // every lower sibling is clipped
  EXPECT_EQ(clipBaseOf(doc, L("a")), nullptr);    // the lowest sibling
  EXPECT_EQ(clipBaseOf(doc, L("top")), nullptr);  // not clipped
  EXPECT_TRUE(hasClipBase(doc, L("top")));        // G is below it at the root
  EXPECT_FALSE(hasClipBase(doc, L("bg")));
}

TEST_F(TreeFixture, TreeRowsRunTopMostFirstAndFoldCollapsedGroups) {
  auto rows = [&] {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& r : layerTreeRows(doc.layers)) out.emplace_back(r.layer->id, r.depth);
    return out;
  };
  using R = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(rows(), (R{{"top", 0}, {"G", 0}, {"c", 1}, {"S", 1}, {"b", 2}, {"a", 1}, {"bg", 0}}));
  L("S").collapsed = true;
  L("top").parentId = "nowhere";
  EXPECT_EQ(rows(), (R{{"G", 0}, {"c", 1}, {"S", 1}, {"a", 1}, {"bg", 0}}));
}

}  // namespace
}  // namespace zek
