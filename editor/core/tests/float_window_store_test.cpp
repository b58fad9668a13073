#include "core/view/float_window_store.hpp"

#include <gtest/gtest.h>

namespace zek {
namespace {

RgbaImage picture(int w, int h) {
  return {w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255)};
}

int idNumber(const FloatWindow& f) {
  return std::stoi(f.id.substr(6));
}

std::vector<std::string> ids(const FloatWindowStore& store) {
  std::vector<std::string> out;
  for (const FloatWindow& f : store.floats()) out.push_back(f.id);
  return out;
}

TEST(FloatWindowStore, IdsComeFromOneCounterAndRestoredFloatsGetFreshOnes) {
  FloatWindowStore store;
  store.addFloat("tab-1", 10, 20, 4);
  store.addImageFloat("tab-1", "ref", picture(3, 2), 0, 0, 0.5);
  ASSERT_EQ(store.floats().size(), 2u);
  const FloatWindow& doc = store.floats()[0];
  EXPECT_EQ(doc.id.rfind("float-", 0), 0u);
  EXPECT_EQ(idNumber(store.floats()[1]), idNumber(doc) + 1);
  EXPECT_EQ(store.floats()[1].width(), 3);
  EXPECT_TRUE(store.floats()[1].smooth);

  const int last = idNumber(store.floats()[1]);
  store.closeFloat(doc.id);
  std::vector<FloatWindow> saved = store.floats();  // the image float, as a file would keep it
  saved[0].zoom = 99;
  saved[0].tabId = "elsewhere";
  store.restoreFloats("tab-2", saved);
  ASSERT_EQ(store.floats().size(), 2u);
  EXPECT_EQ(idNumber(store.floats()[1]), last + 1);  // never reused, never reset
  EXPECT_EQ(store.floats()[1].tabId, "tab-2");
  EXPECT_EQ(store.floats()[1].zoom, 8);  // into the reference range
  store.restoreFloats("tab-2", {});
  EXPECT_EQ(store.floats().size(), 2u);
}

TEST(FloatWindowStore, ZoomIsRoundedThenKeptInItsKindsRange) {
  struct Case {
    FloatWindow::Kind kind;
    double zoom, stored;
  };
  const Case cases[] = {
      {FloatWindow::Kind::Doc, 25, 20},      {FloatWindow::Kind::Doc, 0.4, 1},
      {FloatWindow::Kind::Doc, 1.234, 1.23}, {FloatWindow::Kind::Image, 0.01, 0.05},
      {FloatWindow::Kind::Image, 9, 8},      {FloatWindow::Kind::Image, 0.456, 0.46},
  };
  for (const Case& c : cases) {
    FloatWindowStore store;
    if (c.kind == FloatWindow::Kind::Doc)
      store.addFloat("t", 0, 0, 2);
    else
      store.addImageFloat("t", "r", picture(1, 1), 0, 0, 1);
    store.setFloatZoom(store.floats()[0].id, c.zoom);
    EXPECT_DOUBLE_EQ(store.floats()[0].zoom, c.stored) << c.zoom;
  }
}

TEST(FloatWindowStore, ActionsOfTheWrongKindOrAnUnknownIdChangeNothing) {
  FloatWindowStore store;
  store.addFloat("t", 0, 0, 2);
  store.addImageFloat("t", "r", picture(1, 1), 0, 0, 1);
  const std::string doc = store.floats()[0].id, image = store.floats()[1].id;
  int heard = 0;  // whoever shows the floats hears only real changes
  store.setOnChanged([&] { ++heard; });
  store.setFloatSmooth(doc, false);
  store.setFloatFrame(image, 3);
  store.setFloatTiled(image, false);
  store.placeFloat(doc, {});
  store.setFloatZoom("float-0", 3);
  store.moveFloat("nope", 5, 5);
  store.closeFloat("nope");
  store.pruneFloats({"t"});
  EXPECT_EQ(heard, 0);
  store.setFloatFrame(doc, -4);
  EXPECT_EQ(store.floats()[0].frameIdx, 0);
  EXPECT_FALSE(store.floats()[0].placed);
  EXPECT_EQ(store.floats()[1].frameIdx, 0);
  EXPECT_FALSE(store.floats()[1].tiled);
  EXPECT_EQ(store.floats()[0].zoom, 2);
  store.setFloatVariant(doc, std::optional<std::string>{});  // the base colours
  ASSERT_TRUE(store.floats()[0].variantId);
  EXPECT_FALSE(*store.floats()[0].variantId);
  store.setFloatVariant(doc, std::nullopt);  // follow the document again
  EXPECT_FALSE(store.floats()[0].variantId);
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(store.revision(), 5u);  // two floats added, three changes
}

TEST(FloatWindowStore, TurnsTheWayTheUserSeesWhateverTheMirrors) {
  struct Case {
    bool flipH, flipV;
    int direction, rot;
  };
  const Case cases[] = {{false, false, 1, 1}, {false, false, -1, 3}, {true, false, 1, 3},
                        {false, true, 1, 3},  {true, true, 1, 1},    {true, false, -1, 1}};
  for (const Case& c : cases) {
    FloatWindowStore store;
    store.addFloat("t", 0, 0, 1);
    const std::string id = store.floats()[0].id;
    if (c.flipH) store.flipFloat(id, "h");
    if (c.flipV) store.flipFloat(id, "v");
    store.rotateFloat(id, c.direction);
    EXPECT_EQ(store.floats()[0].orientation.rot, c.rot) << c.flipH << c.flipV << c.direction;
  }
  FloatWindowStore store;
  store.addFloat("t", 0, 0, 1);
  const std::string id = store.floats()[0].id;
  store.rotateFloat(id, 1);
  store.flipFloat(id, "v");
  store.resetFloatOrient(id);
  EXPECT_EQ(store.floats()[0].orientation, FloatOrientation{});
}

TEST(FloatWindowStore, KeepsOnePlacedPictureATabAndDropsTheAgentsOnReplacement) {
  FloatWindowStore store;
  store.addImageFloat("a", "user", picture(4, 4), 30, 40, 1);
  store.addImageFloat("b", "other tab", picture(4, 4), 0, 0, 1);
  const std::string user = store.floats()[0].id, other = store.floats()[1].id;
  const UnderlayPlacement at{1, 2, 0.5, 0.5, false, false, true};
  store.placeFloat(user, at);
  store.placeFloat(other, at);
  EXPECT_EQ(store.placedReference("a")->id, user);

  // An agent's picture takes the user's back into its window (position kept).
  const std::string agent = store.placeReference("a", "reference", picture(2, 2), at);
  EXPECT_EQ(store.placedReference("a")->id, agent);
  const FloatWindow& made = *store.get(agent);
  EXPECT_TRUE(made.fromAgent);
  EXPECT_EQ(made.x, 0);
  EXPECT_EQ(made.y, 16);
  EXPECT_FALSE(store.get(user)->placed);
  EXPECT_EQ(store.get(user)->x, 30);
  EXPECT_TRUE(store.get(other)->placed);  // other tabs keep theirs

  // A second agent picture replaces the first outright; the user placing one removes it too.
  const std::string second = store.placeReference("a", "again", picture(2, 2), at);
  EXPECT_FALSE(store.get(agent));
  store.placeFloat(user, at);
  EXPECT_FALSE(store.get(second));
  EXPECT_EQ(store.placedReference("a")->id, user);

  store.patchPlacement(user, {.opacity = 0.8, .visible = false});
  EXPECT_EQ(store.get(user)->placed->opacity, 0.8);
  EXPECT_FALSE(store.get(user)->placed->visible);
  EXPECT_EQ(store.get(user)->placed->x, 1);
  store.clearReference("a");
  EXPECT_FALSE(store.placedReference("a"));
  ASSERT_TRUE(store.get(user));                  // the user's picture is a window again
  store.patchPlacement(user, {.opacity = 0.3});  // no placement: nothing to patch
  EXPECT_FALSE(store.get(user)->placed);
}

TEST(FloatWindowStore, FocusRaisesAndPruneDropsTheFloatsOfClosedTabs) {
  FloatWindowStore store;
  store.addFloat("a", 0, 0, 1);
  store.addFloat("b", 0, 0, 1);
  store.addImageFloat("a", "r", picture(1, 1), 0, 0, 1);
  const auto before = ids(store);
  store.focusFloat(before[0]);
  EXPECT_EQ(ids(store), (std::vector<std::string>{before[1], before[2], before[0]}));
  store.focusFloat("unknown");
  store.toggleFloatPin(before[1]);
  EXPECT_TRUE(store.get(before[1])->pinned);
  store.pruneFloats({"b"});
  EXPECT_EQ(ids(store), (std::vector<std::string>{before[1]}));
}

}  // namespace
}  // namespace zek
