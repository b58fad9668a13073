// Scripted path, wave and keyframe sessions and the saved-deformer library.
#include "controller/tests/controller_fixture.hpp"
#include "core/model/spans.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

// 8 × 6, layers "a" and "b", six frames; palette 1 red.
class TweenSessionTest : public ControllerTest {
 protected:
  void SetUp() override {
    tab.doc().palette.colors = {0, 0xff0000ff};
    c = make();
    c->attachEditor(tab, CapturedDocView{"a", "f1", std::nullopt});
  }
  void dot(const char* frame, int x, int y, const char* layer = "a") {
    (*getCel(tab.doc(), layer, frame)->pixels)[static_cast<std::size_t>(y * 8 + x)] = 1;
    c->afterChange();
  }
  const TweenSpan& span(std::size_t i = 0) { return tab.doc().tweens.at(i); }

  DocumentEditor tab{makeDocument(8, 6, {imageLayer("a"), imageLayer("b")}, 6)};
  std::unique_ptr<EditorController> c;
};

TEST_F(TweenSessionTest, APathSessionStartsAtTheSourceCentreOfTheEarlierFrame) {
  for (int x = 2; x <= 5; ++x) dot("f2", x, 0);
  c->setActiveLayer("b");
  EXPECT_FALSE(c->tweenSessionActions().beginTweenPathSession("a", "f2", "f2")) << "equal frames";
  EXPECT_FALSE(c->tweenSessionActions().beginTweenPathSession("a", "f5", "f1"))
      << "empty source at f1";
  ASSERT_TRUE(c->tweenSessionActions().beginTweenPathSession("a", "f5", "f2"));
  const PathSession& s = *c->tweenSessions().path;
  EXPECT_EQ(s.fromFrameId, "f2");
  EXPECT_EQ(s.toFrameId, "f5");
  EXPECT_EQ(s.steps, 3);
  EXPECT_EQ(s.points, (std::vector<Point>{{4, 1}}));
  EXPECT_EQ(c->activeLayerId(), "a");
  EXPECT_EQ(c->activeFrameId(), "f2");

  auto refused = c->tweenSessionActions().applyPathSession();
  ASSERT_TRUE(refused) << "one point is too few for the op";
  EXPECT_TRUE(c->tweenSessions().path);
  c->tweenSessionActions().addPathPoint(6, 1);
  c->tweenSessionActions().addPathPoint(7, 2);
  c->tweenSessionActions().removeLastPathPoint();
  c->tweenSessionActions().movePathPoint(1, 7, 1);
  c->tweenSessionActions().setPathSmooth(false);
  EXPECT_EQ(c->tweenSessionActions().applyPathSession(), std::nullopt);
  EXPECT_FALSE(c->tweenSessions().path);
  EXPECT_EQ(tab.undoDepth(), 1u);
  EXPECT_EQ(std::get<TweenPath>(span().motion), (TweenPath{{{4, 1}, {7, 1}}, false, false}));
}

TEST_F(TweenSessionTest, EachPathEditPublishesAViewForTheCanvasToRedraw) {
  dot("f1", 1, 1);
  int views = 0;
  const ViewSubscription id = c->subscribe([&](const DocumentViewPtr&) { ++views; });
  const std::vector<std::pair<const char*, std::function<void()>>> edits{
      {"add", [&] { c->tweenSessionActions().addPathPoint(5, 5); }},
      {"move", [&] { c->tweenSessionActions().movePathPoint(0, 3, 3); }},
      {"remove", [&] { c->tweenSessionActions().removeLastPathPoint(); }},
      {"smooth", [&] { c->tweenSessionActions().setPathSmooth(false); }},
      {"closed", [&] { c->tweenSessionActions().setPathClosed(true); }},
      {"cancel", [&] { c->tweenSessionActions().cancelPathSession(); }},
  };
  for (const auto& [name, edit] : edits) {
    edit();
    EXPECT_EQ(views, 0) << name << " without a session publishes nothing";
  }
  ASSERT_TRUE(c->tweenSessionActions().beginTweenPathSession("a", "f1", "f3"));
  for (const auto& [name, edit] : edits) {
    views = 0;
    edit();
    EXPECT_EQ(views, 1) << name;
  }
  EXPECT_FALSE(c->tweenSessions().path);
  c->unsubscribe(id);
}

TEST_F(TweenSessionTest, AWaveSessionStartsFromTheDocumentHeightAndTakesPatches) {
  dot("f1", 1, 1);
  ASSERT_TRUE(c->tweenSessionActions().beginTweenWaveSession("a", "f1", "f3"));
  EXPECT_EQ(c->tweenSessions().wave->wave, (TweenWave{"x", 2, 6, 1, std::nullopt}));
  c->tweenSessionActions().updateWaveSession({.anchor = std::optional<std::string>("low")});
  c->tweenSessionActions().updateWaveSession({.amplitude = 3});
  EXPECT_EQ(c->tweenSessions().wave->wave, (TweenWave{"x", 3, 6, 1, "low"}));
  c->tweenSessionActions().updateWaveSession({.anchor = std::optional<std::string>()});
  EXPECT_FALSE(c->tweenSessions().wave->wave.anchor);
  EXPECT_EQ(c->tweenSessionActions().applyWaveSession(), std::nullopt);
  EXPECT_EQ(std::get<TweenWave>(span().motion).amplitude, 3);

  for (auto [height, wavelength] : {std::pair{600, 512}, std::pair{1, 2}}) {
    DocumentEditor other{makeDocument(4, height, {imageLayer("a")}, 2)};
    (*getCel(other.doc(), "a", "f1")->pixels)[0] = 1;
    c->attachEditor(other, std::nullopt);
    ASSERT_TRUE(c->tweenSessionActions().beginTweenWaveSession("a", "f1", "f2"));
    EXPECT_EQ(c->tweenSessions().wave->wave.wavelength, wavelength) << height;
    c->attachEditor(tab, std::nullopt);
    EXPECT_FALSE(c->tweenSessions().wave) << "another document closes the session";
  }
}

TEST_F(TweenSessionTest, OpeningASpanEditsItInPlace) {
  dot("f2", 1, 1);
  ASSERT_TRUE(c->tweenSessionActions().beginTweenWaveSession("a", "f2", "f6"));
  ASSERT_EQ(c->tweenSessionActions().applyWaveSession(), std::nullopt);
  const EntityId id = span().id;
  c->setActiveFrame("f4");
  ASSERT_TRUE(c->transformActions().openTweenSpan(id));
  EXPECT_EQ(c->tweenSessions().wave->steps, 4);
  EXPECT_EQ(c->tweenSessions().wave->tweenId, id);
  EXPECT_EQ(c->activeFrameId(), "f2");
  c->tweenSessionActions().updateWaveSession({.cycles = 2});
  EXPECT_EQ(c->tweenSessionActions().applyWaveSession(), std::nullopt);
  ASSERT_EQ(tab.doc().tweens.size(), 1u) << "updated, not added";
  EXPECT_EQ(std::get<TweenWave>(span().motion).cycles, 2);

  EXPECT_FALSE(c->transformActions().openTweenSpan("no-such-span"));
  ASSERT_TRUE(applyOp(tab, Op{{"op", "addTweenSpan"},
                              {"layerId", "b"},
                              {"fromFrameId", "f1"},
                              {"toFrameId", "f3"},
                              {"params", {{"kind", "rotate"}, {"degrees", 90}}}})
                  .value("ok", false));
  c->afterChange();
  EXPECT_FALSE(c->transformActions().openTweenSpan(span(1).id)) << "a rotate pose";
  EXPECT_FALSE(c->transforms().session());
}

TEST_F(TweenSessionTest, KeyframeSessionsMakeAndUpdatePoseSpans) {
  dot("f1", 0, 0);
  EXPECT_EQ(c->transformActions().createTweenSpan("a", "f1", "f3"), "No active transform session");
  c->transformActions().beginTweenSpanSession("a", "f1", "f3", "freeTransform");
  EXPECT_EQ(c->activeFrameId(), "f3");
  EXPECT_EQ(c->transformActions().transformCorners()->at(2), (Point{8, 6})) << "the canvas corners";
  c->transformActions().armWarpCheckpoint();
  c->transformActions().setTransformCorners({{2, 0}, {10, 0}, {10, 6}, {2, 6}});
  ASSERT_EQ(c->transformActions().commitTransform(), std::nullopt);
  ASSERT_EQ(tab.doc().tweens.size(), 1u);
  EXPECT_EQ((*getCel(tab.doc(), "a", "f3")->pixels)[2], 1) << "the later end is posed";

  ASSERT_TRUE(c->transformActions().openTweenSpan(span().id));
  EXPECT_EQ(c->transformActions().transformTweenId(), span().id);
  c->transformActions().armWarpCheckpoint();
  c->transformActions().setTransformCorners({{4, 0}, {12, 0}, {12, 6}, {4, 6}});
  ASSERT_EQ(c->transformActions().commitTransform(), std::nullopt);
  EXPECT_EQ(std::get<FreeTransformParams>(*spanParams(span())).corners[0], (Point{4, 0}));

  ASSERT_TRUE(c->transformActions().openTweenSpan(span().id));
  c->besidePreviews([&] { applyOp(tab, Op{{"op", "deleteLayer"}, {"layerId", "b"}}); });
  ASSERT_TRUE(c->transformActions().openTweenSpan(span().id));
  tab.doc().tweens.clear();  // the span is gone under the session
  auto error = c->transformActions().commitTransform();
  EXPECT_TRUE(error) << "a refused update is reported";
  EXPECT_TRUE(c->transforms().session()) << "and the session stays for correction";
}

TEST_F(TweenSessionTest, SavedDeformersAreNamedByKindAndEditedOnTheActiveCel) {
  for (int y = 1; y <= 4; ++y)
    for (int x = 2; x <= 5; ++x) dot("f1", x, y);
  ASSERT_TRUE(c->transformActions().beginTransform("mesh"));
  std::vector<AnchorMove> shifted;
  for (int i = 0; i < 9; ++i) {
    const Point p =
        std::get<MeshParams>(c->transforms().session()->params).points[static_cast<std::size_t>(i)];
    shifted.push_back({i, p.x + 2, p.y});
  }
  c->transformActions().moveMeshAnchors(shifted);
  c->transformActions().saveCurrentDeformer();
  c->transformActions().saveCurrentDeformer();
  c->transformActions().saveCurrentDeformer();
  ASSERT_EQ(tab.doc().deformers.size(), 3u);
  EXPECT_EQ(tab.doc().deformers[2].name, "Mesh 3");
  EXPECT_TRUE(c->transforms().session()) << "saving keeps the session";
  c->transformActions().cancelTransform();

  testing::FakeStrings strings;
  ControllerServices services{scheduler, &store};
  services.strings = &strings;
  EditorController localised({}, services);
  localised.attachEditor(tab, CapturedDocView{"a", "f1", std::nullopt});
  ASSERT_TRUE(localised.transformActions().beginTransform("freeTransform"));
  localised.transformActions().saveCurrentDeformer();
  ASSERT_EQ(tab.doc().deformers.size(), 4u);
  EXPECT_EQ(tab.doc().deformers[3].name, "deform.kindFreeTransform 4");

  c->attachEditor(tab, CapturedDocView{"b", "f1", std::nullopt});
  tab.doc().cels.erase(celKey("b", "f1"));
  ASSERT_TRUE(c->transformActions().editDeformer(tab.doc().deformers[0].id));
  c->transformActions().cancelTransform();
  EXPECT_TRUE(getCel(tab.doc(), "b", "f1")) << "the blank cel stays";
  EXPECT_FALSE(c->transformActions().editDeformer("no-such-deformer"));

  c->setActiveLayer("a");
  c->transformActions().applyDeformerToLayer(tab.doc().deformers[0].id);
  EXPECT_EQ((*getCel(tab.doc(), "a", "f1")->pixels)[2 * 8 + 4], 1) << "moved by the saved mesh";
  c->transformActions().renameDeformer(tab.doc().deformers[0].id, "Wobble");
  c->transformActions().duplicateDeformer(tab.doc().deformers[0].id);
  c->transformActions().deleteDeformer(tab.doc().deformers[1].id);
  EXPECT_EQ(tab.doc().deformers[0].name, "Wobble");
  EXPECT_EQ(tab.doc().deformers.size(), 4u);
}

}  // namespace
}  // namespace zek
