#include <gtest/gtest.h>

#include "core/history/cel_commands.hpp"
#include "core/history/document_editor.hpp"
#include "history_fixture.hpp"

namespace zek {
namespace {

// Sets the canvas width from `from` to `to`: a cheap, observable change.
EditCommand widthCommand(int from, int to) {
  return {"width", [to](Document& d) { d.width = to; }, [from](Document& d) { d.width = from; }};
}

TEST(DocumentEditor, FreshEditorHasNothingToUndoOrRedo) {
  DocumentEditor ed(testing::historyDoc());
  EXPECT_FALSE(ed.undo());
  EXPECT_FALSE(ed.redo());
  EXPECT_FALSE(ed.toggleLastState());
  EXPECT_FALSE(ed.canUndo());
  EXPECT_FALSE(ed.canRedo());
  EXPECT_EQ(ed.revision(), 0u);
}

TEST(DocumentEditor, UndoLimitDropsTheOldest) {
  struct Case {
    std::size_t limit;
    int records;
    int undos;       // undos that succeed
    int widthAfter;  // the change that can no longer be undone remains
  };
  const Case cases[] = {
      {defaultUndoLimit, 100, 100, 0},
      {defaultUndoLimit, 101, 100, 1},
      {defaultUndoLimit, 150, 100, 50},
      {3, 5, 3, 2},
  };
  for (const auto& c : cases) {
    Document doc = testing::historyDoc();
    doc.width = 0;
    DocumentEditor ed(std::move(doc), c.limit);
    for (int i = 1; i <= c.records; ++i) ed.apply(widthCommand(i - 1, i));
    EXPECT_EQ(ed.undoDepth(), std::min<std::size_t>(c.limit, c.records));
    int undone = 0;
    while (ed.undo()) ++undone;
    EXPECT_EQ(undone, c.undos) << c.records;
    EXPECT_EQ(ed.doc().width, c.widthAfter) << c.records;
    // Everything undone can be redone again.
    int redone = 0;
    while (ed.redo()) ++redone;
    EXPECT_EQ(redone, c.undos);
    EXPECT_EQ(ed.doc().width, c.records);
  }
}

TEST(DocumentEditor, ANewCommandClearsRedo) {
  DocumentEditor ed(testing::historyDoc());
  ed.apply(widthCommand(2, 5));
  ed.apply(widthCommand(5, 6));
  ASSERT_TRUE(ed.undo());
  ASSERT_TRUE(ed.undo());
  ed.pushApplied(widthCommand(2, 9));
  EXPECT_FALSE(ed.canRedo());
  EXPECT_FALSE(ed.redo());
  EXPECT_TRUE(ed.undo());
  EXPECT_EQ(ed.doc().width, 2);
  EXPECT_FALSE(ed.undo());
}

TEST(DocumentEditor, ToggleLastState) {
  struct Case {
    const char* name;
    std::vector<const char*> steps;  // "record", "undo", "redo"
    int widthAfterToggle;
  };
  const Case cases[] = {
      {"after an undo it redoes", {"record", "record", "undo"}, 2},
      {"after a redo it undoes", {"record", "record", "undo", "redo"}, 1},
      {"after a record it undoes", {"record", "record"}, 1},
  };
  for (const auto& c : cases) {
    Document doc = testing::historyDoc();
    doc.width = 0;
    DocumentEditor ed(std::move(doc));
    int w = 0;
    for (const std::string step : c.steps) {
      if (step == "record") {
        ed.apply(widthCommand(w, w + 1));
        ++w;
      } else if (step == "undo") {
        ed.undo();
      } else {
        ed.redo();
      }
    }
    EXPECT_TRUE(ed.toggleLastState()) << c.name;
    EXPECT_EQ(ed.doc().width, c.widthAfterToggle) << c.name;
  }
}

TEST(DocumentEditor, RevisionRisesOnEveryChangeSignal) {
  DocumentEditor ed(testing::historyDoc());
  ed.apply(widthCommand(2, 3));
  EXPECT_EQ(ed.revision(), 1u);
  ed.touch();
  EXPECT_EQ(ed.revision(), 2u);
  EXPECT_FALSE(ed.canRedo());  // a touch records nothing
  ed.undo();
  EXPECT_EQ(ed.revision(), 3u);
  ed.redo();
  EXPECT_EQ(ed.revision(), 4u);
  ed.redo();  // nothing to redo: unchanged
  EXPECT_EQ(ed.revision(), 4u);
  EXPECT_EQ(ed.undoDepth(), 1u);
}

TEST(DocumentEditor, PushAppliedDoesNotRunTheChange) {
  DocumentEditor ed(testing::historyDoc());
  int applies = 0, undos = 0;
  ed.pushApplied({"count", [&](Document&) { ++applies; }, [&](Document&) { ++undos; }});
  EXPECT_EQ(applies, 0);
  ed.undo();
  ed.redo();
  EXPECT_EQ(applies, 1);
  EXPECT_EQ(undos, 1);
}

TEST(DocumentEditor, OnRecordSeesTheFinishedRecordAndNeverUndoOrRedo) {
  DocumentEditor ed(testing::historyDoc(), 2);
  std::vector<std::string> seen;
  ed.setOnRecord([&] {
    seen.push_back("rev " + std::to_string(ed.revision()) + " depth " +
                   std::to_string(ed.undoDepth()) + (ed.canRedo() ? " redo" : "") +
                   (ed.lastWasUndo() ? " lastUndo" : ""));
  });
  ed.apply(widthCommand(2, 3));
  ed.apply(widthCommand(3, 4));
  ed.undo();
  ed.redo();
  ed.undo();
  ed.pushApplied(widthCommand(3, 7));
  ed.apply(widthCommand(7, 8));
  EXPECT_EQ(seen, (std::vector<std::string>{"rev 1 depth 1", "rev 2 depth 2", "rev 6 depth 2",
                                            "rev 7 depth 2"}));
  ed.setOnRecord(nullptr);
  ed.apply(widthCommand(8, 9));
  EXPECT_EQ(seen.size(), 4u);
}

// The areas a pixel-only step wrote are known for the one change that follows a revision:
// a record, an undo or a redo of such a command (alone or in a composite of them), also with
// in-place edits beside pixels after it. Any other change in between, an in-place edit, or a
// command that may change anything leaves them unknown.
TEST(DocumentEditor, PixelAreasOfTheOneChangeSinceARevision) {
  DocumentEditor ed(testing::historyDoc());
  auto pixels = [](std::uint32_t at) { return pixelDeltaCommand("L1", "A", {at}, {0}, {5}); };
  auto areas = [&](std::uint64_t since) {
    std::vector<std::string> out;
    if (auto got = ed.pixelAreasSince(since))
      for (const CelArea& a : *got)
        out.push_back(a.layerId + ":" + a.frameId + " " + std::to_string(a.rect.x) + "," +
                      std::to_string(a.rect.y) + " " + std::to_string(a.rect.w) + "x" +
                      std::to_string(a.rect.h));
    else
      out.push_back("unknown");
    return out;
  };
  using Texts = std::vector<std::string>;
  std::uint64_t r = ed.revision();
  ed.apply(pixels(3));
  EXPECT_EQ(areas(r), (Texts{"L1:A 1,1 1x1"})) << "record";
  EXPECT_EQ(areas(r + 1), (Texts{"unknown"})) << "nothing since";
  r = ed.revision();
  ed.undo();
  EXPECT_EQ(areas(r), (Texts{"L1:A 1,1 1x1"})) << "undo";
  r = ed.revision();
  ed.redo();
  EXPECT_EQ(areas(r), (Texts{"L1:A 1,1 1x1"})) << "redo";
  r = ed.revision();
  ed.apply(pixels(0));
  ed.apply(pixels(1));
  EXPECT_EQ(areas(r), (Texts{"unknown"})) << "two records";
  r = ed.revision();
  ed.apply(pixels(0));
  ed.touchBesidePixels();
  EXPECT_EQ(areas(r), (Texts{"L1:A 0,0 1x1"})) << "a record and an edit beside pixels";
  EXPECT_EQ(ed.revision(), r + 2);
  r = ed.revision();
  ed.touchBesidePixels();
  EXPECT_EQ(areas(r), (Texts{"unknown"})) << "an edit beside pixels alone";
  r = ed.revision();
  ed.apply(pixels(0));
  ed.touch();
  EXPECT_EQ(areas(r), (Texts{"unknown"})) << "a record and an in-place edit";
  r = ed.revision();
  ed.apply(widthCommand(2, 2));
  EXPECT_EQ(areas(r), (Texts{"unknown"})) << "a command that may change anything";
  r = ed.revision();
  ed.undo();
  EXPECT_EQ(areas(r), (Texts{"unknown"})) << "its undo";
  r = ed.revision();
  std::vector<EditCommand> both;
  both.push_back(pixels(2));
  both.push_back(pixelDeltaCommand("L2", "B", {1}, {0}, {7}));
  ed.apply(compositeCommand(std::move(both)));
  EXPECT_EQ(areas(r), (Texts{"L1:A 0,1 1x1", "L2:B 1,0 1x1"})) << "a composite of pixel steps";
  r = ed.revision();
  std::vector<EditCommand> mixed;
  mixed.push_back(pixels(2));
  mixed.push_back(widthCommand(2, 2));
  ed.apply(compositeCommand(std::move(mixed)));
  EXPECT_EQ(areas(r), (Texts{"unknown"})) << "a composite with another command";
}

TEST(DocumentEditor, PixelAreasThroughEveryPixelStepSinceARevision) {
  DocumentEditor ed(testing::historyDoc());
  auto pixels = [](std::uint32_t at) { return pixelDeltaCommand("L1", "A", {at}, {0}, {5}); };
  auto areas = [&](std::uint64_t since) {
    std::string out;
    if (auto got = ed.pixelAreasThrough(since)) {
      for (const CelArea& a : *got)
        out += std::to_string(a.rect.x) + "," + std::to_string(a.rect.y) + " ";
      return out;
    }
    return std::string("unknown");
  };
  std::uint64_t r = ed.revision();
  EXPECT_EQ(areas(r), "") << "nothing since";
  ed.apply(pixels(3));
  ed.touchBesidePixels();
  ed.undo();
  ed.apply(pixels(0));
  EXPECT_EQ(areas(r), "1,1 1,1 0,0 ") << "a record, an edit beside pixels, its undo, a record";
  EXPECT_EQ(areas(r + 2), "1,1 0,0 ") << "from the undo on";
  EXPECT_EQ(areas(ed.revision() + 1), "unknown") << "a revision not reached";
  r = ed.revision();
  ed.apply(pixels(1));
  ed.touch();
  ed.apply(pixels(2));
  EXPECT_EQ(areas(r), "unknown") << "an in-place edit between";
  EXPECT_EQ(areas(ed.revision() - 1), "0,1 ") << "after it";
  r = ed.revision();
  ed.apply(widthCommand(2, 2));
  ed.apply(pixels(2));
  EXPECT_EQ(areas(r), "unknown") << "a command that may change anything";
  r = ed.revision();
  for (std::size_t i = 0; i <= DocumentEditor::kPixelStepsKept; ++i) ed.apply(pixels(0));
  EXPECT_EQ(areas(r), "unknown") << "more steps than are kept";
  EXPECT_NE(areas(r + 1), "unknown") << "as many as are kept";
}

}  // namespace
}  // namespace zek
