#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zek
