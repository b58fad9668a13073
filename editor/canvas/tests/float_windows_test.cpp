// The floating windows: the frame's arithmetic as tables, then the windows offscreen (moving
// and resizing by the frame, the eyedropper through turns, mirrors and tiles, playback on a
// fake clock, the picture following the document).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include "canvas/floats/doc_float_window.hpp"
#include "canvas/floats/reference_float_window.hpp"
#include "canvas/tests/canvas_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"

namespace zek {
namespace {

using Kind = FloatWindow::Kind;

TEST(FloatRules, ResizingByTheFrameZoomsSnapsAndKeepsTheOppositeEdge) {
  struct Case {
    FloatHandle handle;
    Kind kind;
    FloatSize effective;
    double z0, dx, dy;
    double zoom;
    std::optional<double> x, y;  // from x0 = 100, y0 = 50
  };
  const Case cases[] = {
      // The west edge 16 px left from zoom 4 on a 32 px picture: 4.5, moved left by 16.
      {FloatHandle::W, Kind::Doc, {32, 32}, 4, -16, 0, 4.5, 84, 50},
      // The east edge to 4.95 snaps to 5; the window stays where it is.
      {FloatHandle::E, Kind::Doc, {32, 32}, 4, 30.4, 0, 5, std::nullopt, std::nullopt},
      // Corners take the axis moved further (x on ties); north keeps the bottom edge.
      {FloatHandle::SE, Kind::Doc, {10, 20}, 2, 5, 30, 3.5, std::nullopt, std::nullopt},
      {FloatHandle::SE, Kind::Doc, {10, 20}, 2, 10, 10, 3, std::nullopt, std::nullopt},
      {FloatHandle::N, Kind::Doc, {10, 20}, 2, 99, -10, 2.5, 100, 40},
      // Held in range: documents 1–20, pictures 0.05–8.
      {FloatHandle::E, Kind::Doc, {10, 10}, 2, -500, 0, 1, std::nullopt, std::nullopt},
      {FloatHandle::E, Kind::Image, {100, 100}, 1, -500, 0, 0.05, std::nullopt, std::nullopt},
      {FloatHandle::S, Kind::Image, {100, 100}, 1, 0, 5000, 8, std::nullopt, std::nullopt},
      // A 400 × 300 picture snaps only within 4 ÷ 400 = 0.01 of a whole zoom.
      {FloatHandle::E, Kind::Image, {400, 300}, 2, 2, 0, 2, std::nullopt, std::nullopt},
      {FloatHandle::E, Kind::Image, {400, 300}, 2, 8, 0, 2.02, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const FloatResize r = resizeFloat({c.handle, 100, 50, c.z0}, c.kind, c.effective, c.dx, c.dy);
    EXPECT_NEAR(r.zoom, c.zoom, 1e-9) << int(c.handle) << " " << c.dx << "," << c.dy;
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
  }
}

TEST(FloatRules, HandlesAreTheFramesEdgesAndCorners) {
  const std::pair<std::pair<double, double>, FloatHandle> cases[] = {
      {{0, 0}, FloatHandle::NW},     {{9, 9}, FloatHandle::NW},    {{10, 2}, FloatHandle::N},
      {{50, 5}, FloatHandle::N},     {{50, 6}, FloatHandle::None}, {{199, 0}, FloatHandle::NE},
      {{197, 50}, FloatHandle::E},   {{2, 50}, FloatHandle::W},    {{100, 99}, FloatHandle::S},
      {{0, 95}, FloatHandle::SW},    {{195, 95}, FloatHandle::SE}, {{-1, 50}, FloatHandle::None},
      {{100, 50}, FloatHandle::None}};
  for (const auto& [at, handle] : cases)
    EXPECT_EQ(floatHandleAt(at.first, at.second, 200, 100), handle) << at.first << "," << at.second;
}

TEST(FloatRules, MovesKeepTheTitleInTheArea) {
  const std::pair<FloatPoint, FloatPoint> cases[] = {{{-500, -5}, {-52, 0}},  // w 100: x from −52
                                                     {{900, 900}, {752, 576}},  // area 800 × 600
                                                     {{10, 20}, {10, 20}}};
  for (const auto& [at, want] : cases) {
    const FloatPoint got = clampFloatMove(at, floatDisplayedWidth({20, 5}, 2), 800, 600);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
  }
  EXPECT_EQ(floatDisplayedWidth({80, 5}, 4), 320);
}

TEST(FloatRules, ADetachedTabOpensCentredUnderThePointerAndInsideTheArea) {
  // An area of 800 × 600 whose top-left lies at (52, 100) in window points; a picture 128 px wide.
  struct Case {
    const char* name;
    FloatPoint pointer;
    double areaWidth, areaHeight;
    FloatPoint want;
  };
  const Case cases[] = {
      {"in the middle", {452, 400}, 800, 600, {336, 288}},
      {"let go over the tab strip", {452, 40}, 800, 600, {336, 0}},
      {"near the left edge", {60, 400}, 800, 600, {0, 288}},
      {"far right and down", {2000, 2000}, 800, 600, {740, 540}},
      {"an area narrower than 60 px", {452, 400}, 40, 30, {0, 0}},
  };
  for (const Case& c : cases) {
    const FloatPoint got =
        detachedFloatPosition(c.pointer, {52, 100}, 128, c.areaWidth, c.areaHeight);
    EXPECT_EQ(got.x, c.want.x) << c.name;
    EXPECT_EQ(got.y, c.want.y) << c.name;
  }
}

TEST(FloatRules, ThePixelUnderAPointUndoesTurnsAndMirrors) {
  // A 4 × 2 picture at zoom 10; the point 15 px right of and 5 px below the centre shows
  // the pixel (3, 1) unturned.
  struct Case {
    FloatOrientation o;
    double px, py;
    FloatPixel want;
  };
  const Case cases[] = {
      {{0, false, false}, 15, 5, {3, 1}},
      {{0, true, false}, -15, 5, {3, 1}},
      {{0, false, true}, 15, -5, {3, 1}},
      {{1, false, false}, -5, 15, {3, 1}},  // turned right: the picture's x runs down
      {{2, false, false}, -15, -5, {3, 1}},
      {{3, false, false}, 5, -15, {3, 1}},
      {{1, true, false}, 5, 15, {3, 1}},
  };
  for (const Case& c : cases) {
    const FloatPixel p = floatPixelAt(c.px, c.py, c.o, 10, {4, 2});
    EXPECT_EQ(p.x, c.want.x) << c.o.rot << c.o.flipH << c.o.flipV;
    EXPECT_EQ(p.y, c.want.y) << c.o.rot << c.o.flipH << c.o.flipV;
  }
}

TEST(FloatRules, TilesDescriptionsAndShownFrames) {
  EXPECT_EQ(tileRepeat("x", std::nullopt).x, 3);
  EXPECT_EQ(tileRepeat("x", std::nullopt).y, 1);
  EXPECT_EQ(tileRepeat("both", true).y, 3);
  EXPECT_EQ(tileRepeat("both", false).x, 1);
  EXPECT_EQ(tileRepeat(std::nullopt, true).x, 1);
  const auto text = [](std::string_view key) { return std::string(key.substr(6)); };
  EXPECT_EQ(orientationDescription({1, true, true}, text),
            "orientRight90orientJoinorientFlipHorientJoinorientFlipV");
  EXPECT_EQ(orientationDescription({2, false, false}, text), "180°");
  EXPECT_EQ(orientationDescription({}, text), "");
  EXPECT_EQ(shownFramePosition(7, 3), 2);
  EXPECT_EQ(shownFramePosition(-1, 3), 0);
}

// A 4 × 2 document: index 1 (red) at (0, 0), index 2 (blue) at (3, 1); frames of 100, 10
// and 50 ms, the last one blank.
Document testDocument() {
  Document doc = newDocument(4, 2);
  doc.palette.colors.push_back(parseHexColor("#ff0000"));
  doc.palette.colors.push_back(parseHexColor("#0000ff"));
  Bytes& pixels = *ensureCel(doc, doc.layers[0].id, doc.frames[0].id).pixels;
  pixels[0] = 1;
  pixels[7] = 2;
  doc.frames.push_back({"frame-b", 10});
  doc.frames.push_back({"frame-c", 50});
  return doc;
}

struct FloatWindowTest : ::testing::Test {
  QApplication& app = canvasTestApp();  // before any widget

  // An empty table: every text is its key.
  FloatServices services() { return {scheduler, strings}; }
  // The window's choices recorded.
  void watch(FloatFrame& w) {
    QObject::connect(&w, &FloatFrame::focusRequested, [this] { ++focused; });
    QObject::connect(&w, &FloatFrame::moveRequested, [this](double x, double y) {
      moves.push_back({x, y});
    });
    QObject::connect(&w, &FloatFrame::zoomRequested, [this](double z) { zooms.push_back(z); });
    QObject::connect(&w, &FloatFrame::colorPicked,
                     [this](const std::string& c) { picks.push_back(c); });
    QObject::connect(
        &w, &FloatFrame::menuRequested,
        [this](QWidget*, QPoint, const std::vector<CanvasMenuRow>& rows) { menu = rows; });
  }
  void watch(DocFloatWindow& w) {
    watch(static_cast<FloatFrame&>(w));
    QObject::connect(&w, &DocFloatWindow::frameRequested,
                     [this](int position) { frames.push_back(position); });
  }
  // The picture area's centre plus an offset, in window coordinates of `on`.
  static void send(QWidget& on, QEvent::Type type, QPointF at,
                   Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(
        type, at, on.mapToGlobal(at), button,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), {});
    QApplication::sendEvent(&on, &event);
  }

  testing::FakeClock clock;
  testing::FakeScheduler scheduler{&clock};
  strings::StringTable strings;
  QWidget area;
  int focused = 0;
  std::vector<FloatPoint> moves;
  std::vector<double> zooms;
  std::vector<int> frames;
  std::vector<std::string> picks;
  std::vector<CanvasMenuRow> menu;
};

TEST_F(FloatWindowTest, TheTitleBarMovesAndTheFrameZooms) {
  area.resize(800, 600);
  Document doc = testDocument();
  DocFloatWindow window(services(), {}, &area);
  watch(window);
  DocFloatState state;
  state.frame = {100, 50, 8, false, {}, false, {}};
  state.doc = &doc;
  state.title = "cat.zek";
  window.setState(state);
  EXPECT_EQ(window.geometry(), QRect(100, 50, 100, window.height()));  // 32 px wide picture: 100
  EXPECT_EQ(window.pictureRect().size(), QSize(32, 16));
  // The pin is drawn from the shared icons, not from a glyph the fonts may lack.
  EXPECT_TRUE(window.pinButton().text().isEmpty());
  EXPECT_FALSE(window.pinButton().icon().isNull());

  QWidget& bar = window.titleBar();
  send(bar, QEvent::MouseButtonPress, {40, 12});
  send(bar, QEvent::MouseMove, {60, 2});
  send(bar, QEvent::MouseButtonRelease, {60, 2});
  EXPECT_EQ(focused, 1);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].x, 120);
  EXPECT_EQ(moves[0].y, 40);

  // The west edge 16 px to the left: the 4 px wide picture grows from zoom 8 to 12, and the
  // window moves left by as much, keeping its east edge.
  moves.clear();
  send(window, QEvent::MouseButtonPress, {2, 40});
  send(window, QEvent::MouseMove, {-14, 40});
  send(window, QEvent::MouseButtonRelease, {-14, 40});
  ASSERT_EQ(zooms, std::vector<double>{12});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].x, 84);
  EXPECT_EQ(moves[0].y, 50);
}

TEST_F(FloatWindowTest, TheEyedropperReadsThePixelUnderTheTurnedTiledPicture) {
  Document doc = testDocument();
  doc.tile = "x";
  DocFloatWindow window(services(), {}, &area);
  watch(window);
  DocFloatState state;
  state.frame = {0, 0, 10, false, {}, true, {}};
  state.doc = &doc;
  window.setState(state);
  // 3 × 1 copies of 4 × 2 at zoom 10: 120 × 20. The middle copy's (0, 0) and the right
  // copy's (3, 1) and (0, 0), and the left copy's (0, 0); the frame's edges lie over the
  // picture's border.
  EXPECT_EQ(window.pictureRect().size(), QSize(120, 20));
  QWidget* picture = window.childAt(window.pictureRect().topLeft());
  ASSERT_NE(picture, nullptr);
  for (QPointF at : {QPointF(45, 5), QPointF(112, 15), QPointF(85, 5), QPointF(8, 5)})
    send(*picture, QEvent::MouseButtonPress, at);
  EXPECT_EQ(picks, (std::vector<std::string>{"#ff0000", "#0000ff", "#ff0000", "#ff0000"}));
  // Transparent pixels and other buttons pick nothing; without the eyedropper no pick.
  picks.clear();
  send(*picture, QEvent::MouseButtonPress, {55, 5});
  send(*picture, QEvent::MouseButtonPress, {45, 5}, Qt::RightButton);
  state.frame.eyedropper = false;
  window.setState(state);
  send(*picture, QEvent::MouseButtonPress, {45, 5});
  EXPECT_TRUE(picks.empty());

  // Turned right and mirrored: the blue pixel (3, 1) of the unturned picture.
  state.frame.eyedropper = true;
  state.frame.orientation = {1, true, false};
  doc.tile.reset();
  window.setState(state);
  EXPECT_EQ(window.pictureRect().size(), QSize(20, 40));
  picture = window.childAt(window.pictureRect().topLeft());
  send(*picture, QEvent::MouseButtonPress, {15, 35});
  EXPECT_EQ(picks, std::vector<std::string>{"#0000ff"});
}

TEST_F(FloatWindowTest, PlaybackStepsByEachFramesDurationInsideTheLoop) {
  Document doc = testDocument();
  FloatLoop loop;
  DocFloatWindow window(
      services(), [&loop] { return loop; }, &area);
  watch(window);
  DocFloatState state;
  state.doc = &doc;
  state.autoplay = true;
  // The window reports frames; the test stores them as the shell would.
  QObject::connect(&window, &DocFloatWindow::frameRequested, [&](int position) {
    state.frameIdx = position;
    window.setState(state);
  });
  window.setState(state);
  ASSERT_TRUE(window.playing());
  scheduler.advance(99);
  EXPECT_TRUE(frames.empty());
  scheduler.advance(1);   // frame 0 shows 100 ms
  scheduler.advance(20);  // frame 1's 10 ms are shown for 20
  scheduler.advance(50);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 0}));
  // The loop in force when the timer fires: ping-pong over frames 1–2.
  loop = {FrameRange{1, 2}, "pingpong"};
  scheduler.advance(100);
  scheduler.advance(20);
  scheduler.advance(50);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1, 2, 1}));
  // Down to one frame, playback stops by itself; the timer goes with it.
  doc.frames.resize(1);
  state.revision = 1;
  window.setState(state);
  EXPECT_FALSE(window.playing());
  EXPECT_EQ(scheduler.timersPending(), 0u);
}

TEST_F(FloatWindowTest, ThePictureFollowsTheDocumentFrameAndVariant) {
  Document doc = testDocument();
  doc.palette.variants =
      std::vector<PaletteVariant>{{"variant-1", "Night", {std::nullopt, parseHexColor("#00ff00")}}};
  DocFloatWindow window(services(), {}, &area);
  watch(window);
  DocFloatState state;
  state.doc = &doc;
  window.setState(state);
  EXPECT_EQ(window.picture().pixelColor(0, 0), QColor("#ff0000"));
  // An edit raises the revision: the picture is made again.
  (*ensureCel(doc, doc.layers[0].id, doc.frames[0].id).pixels)[0] = 2;
  state.revision = 1;
  window.setState(state);
  EXPECT_EQ(window.picture().pixelColor(0, 0), QColor("#0000ff"));
  // A named variant recolours; a frame past the end shows the last (blank) frame, and the
  // frame buttons step from there.
  state.variantId = std::optional<std::string>("variant-1");
  state.revision = 0;
  (*ensureCel(doc, doc.layers[0].id, doc.frames[0].id).pixels)[0] = 1;
  window.setState(state);
  EXPECT_EQ(window.picture().pixelColor(0, 0), QColor("#00ff00"));
  state.frameIdx = 9;
  window.setState(state);
  EXPECT_EQ(window.picture().pixelColor(0, 0).alpha(), 0);
  QToolButton* next = window.footerButton("float.nextFrame");
  QToolButton* prev = window.footerButton("float.prevFrame");
  ASSERT_TRUE(next && prev);
  EXPECT_FALSE(next->isEnabled());
  prev->click();
  EXPECT_EQ(frames, std::vector<int>{1});
  // Live pixels stand in for the document's own picture.
  auto live = std::make_shared<const Bytes>(Bytes(4 * 2 * 4, 255));
  state.live = live;
  window.setState(state);
  EXPECT_EQ(window.picture().pixelColor(1, 1), QColor("#ffffff"));
}

// Live pixels that change are converted again only where they differ from those shown, into
// the same picture, which then shows what a whole conversion gives.
TEST_F(FloatWindowTest, ChangedLivePixelsAreConvertedWhereTheyDifferOnly) {
  Document doc = testDocument();  // 4 × 2
  DocFloatWindow window(services(), {}, &area);
  DocFloatState state;
  state.doc = &doc;
  Bytes rgba(4 * 2 * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37);
  state.live = std::make_shared<const Bytes>(rgba);
  window.setState(state);
  const uchar* bits = window.picture().constBits();
  const struct {
    const char* what;
    std::vector<std::pair<std::size_t, std::uint8_t>> writes;  // byte, value
  } cases[] = {
      {"one translucent pixel inside", {{(1 * 4 + 2) * 4, 9}, {(1 * 4 + 2) * 4 + 3, 100}}},
      {"the first and the last pixel's alpha", {{3, 0}, {31, 7}}},
      {"nothing", {}},
  };
  for (const auto& tc : cases) {
    for (const auto& [at, value] : tc.writes) rgba[at] = value;
    state.live = std::make_shared<const Bytes>(rgba);
    window.setState(state);
    EXPECT_EQ(window.picture().constBits(), bits) << tc.what << ": a new picture was made";
    EXPECT_EQ(window.picture(), QImage(rgba.data(), 4, 2, 16, QImage::Format_RGBA8888)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << tc.what;
  }
}

TEST_F(FloatWindowTest, AReferenceWindowPicksOpaqueColoursAndOffersItsMenu) {
  auto picture = std::make_shared<RgbaImage>();
  picture->width = 2;
  picture->height = 1;
  picture->rgba = {0x12, 0xab, 0xef, 0x80, 9, 9, 9, 0};
  ReferenceFloatWindow window(services(), &area);
  watch(window);
  int placed = 0;
  QObject::connect(&window, &ReferenceFloatWindow::placeRequested, [&] { ++placed; });
  window.setState({{0, 0, 50, false, {}, true, {}}, "ref", picture, true});
  QWidget* area = window.childAt(window.pictureRect().topLeft());
  send(*area, QEvent::MouseButtonPress, {10, 10});
  send(*area, QEvent::MouseButtonPress, {60, 10});
  EXPECT_EQ(picks, std::vector<std::string>{"#12abef"});

  QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5),
                            window.titleBar().mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&window.titleBar(), &context);
  std::vector<std::string> labels;
  for (const CanvasMenuRow& row : menu) labels.push_back(row.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"float.pin", "float.zoomReset", "float.smooth", "",
                                              "float.placeUnderlay", "", "float.rotateRight",
                                              "float.rotateLeft", "float.flipH", "float.flipV",
                                              "float.flipDiagMain", "float.flipDiagAnti",
                                              "float.orientReset", "", "float.closeWindow"}));
  EXPECT_TRUE(menu[2].checked);
  EXPECT_TRUE(menu[12].disabled);  // not oriented
  menu[4].run();
  EXPECT_EQ(placed, 1);
}

}  // namespace
}  // namespace zek
