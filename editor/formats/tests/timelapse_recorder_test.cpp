#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>

#include "core/history/cel_commands.hpp"
#include "core/history/layer_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/tests/composite_samples.hpp"
#include "formats/timelapse/serial_worker.hpp"
#include "formats/timelapse/timelapse_recorder.hpp"

namespace zek {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Two tabs over real files in a fresh folder; tab "a" is active at first.
class TimelapseRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("zek-timelapse-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    for (const char* id : {"a", "b"})
      tabs.emplace(id, std::make_unique<DocumentEditor>(newDocument(2, 2)));
    recorder = std::make_unique<TimelapseRecorder>(TimelapseRecorderInputs{
        .editor = [this] { return tabs.at(active).get(); },
        .activeFrameId = [this] { return tabs.at(active)->doc().frames[0].id; },
        .recordSetting = [this] { return setting; },
        .activeTabId = [this] { return active; },
        .activeFilePath = [this] { return paths[active]; },
        .folder = folder.string(),
        .now = [this] { return ++clock; },
        .log = [this](const std::string& line) { logs.push_back(line); }});
    recorder->activate();
  }
  void TearDown() override {
    recorder.reset();
    fs::remove_all(folder);
  }

  DocumentEditor& editor() { return *tabs.at(active); }
  // Sets pixel 0 of the active tab's first cel, as one undo step.
  void paint(std::uint8_t value) {
    Document& doc = editor().doc();
    const std::string key = celKey(doc.layers[0].id, doc.frames[0].id);
    const std::uint8_t before = (*doc.cels.get(key)->pixels)[0];
    editor().apply({"pixelDelta",
                    [key, value](Document& d) { (*d.cels.get(key)->pixels)[0] = value; },
                    [key, before](Document& d) { (*d.cels.get(key)->pixels)[0] = before; }});
  }
  void switchTo(const std::string& tab, std::optional<std::string> path = std::nullopt) {
    active = tab;
    if (path) paths[tab] = *path;
    recorder->activate();
  }
  std::vector<TimelapseSnapshot> snapshots() {
    recorder->drain();
    return recorder->snapshots();
  }
  fs::path recFile(const std::string& path) { return folder / timelapseFileName(path); }
  TimelapseFile stored(const std::string& path) {
    recorder->drain();
    return parseTimelapseFile(readText(recFile(path)));
  }

  fs::path folder;
  std::map<std::string, std::unique_ptr<DocumentEditor>> tabs;
  std::map<std::string, std::optional<std::string>> paths;
  std::string active = "a";
  bool setting = true;
  std::int64_t clock = 1000;
  std::vector<std::string> logs;
  std::unique_ptr<TimelapseRecorder> recorder;
};

TEST_F(TimelapseRecorderTest, RecordsWhatTheShownFrameShowsAfterRecordedEditsOnly) {
  paint(1);
  Layer empty;
  empty.id = "layer-empty";
  empty.name = "Layer 2";
  editor().apply(addLayerCommand(empty, {}, 1));  // nothing visible changes
  EXPECT_EQ(snapshots().size(), 1u);
  editor().undo();
  editor().undo();
  editor().redo();
  EXPECT_EQ(snapshots().size(), 1u);  // undo and redo record nothing
  paint(2);
  const auto list = snapshots();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].rle.list(), (std::vector<std::uint32_t>{2, 1, 0, 3}));
  EXPECT_EQ(list[1].t, 1003);        // the dropped snapshot of the empty layer took 1002
  EXPECT_FALSE(fs::exists(folder));  // an untitled tab records in memory only
}

TEST_F(TimelapseRecorderTest, SavingCarriesTheRecordingIntoTheFileAndAppendsAfter) {
  paint(1);
  paint(2);
  switchTo("a", "/docs/cat.zek");
  paint(3);
  EXPECT_EQ(snapshots().size(), 3u);  // drains
  const std::string text = readText(recFile("/docs/cat.zek"));
  EXPECT_EQ(text.substr(0, 8), "{\"v\":1}\n");
  EXPECT_EQ(stored("/docs/cat.zek").snapshots.size(), 3u);
  EXPECT_TRUE(logs.empty());
}

TEST_F(TimelapseRecorderTest, OpeningADocumentShowsItsStoredSnapshotsFirst) {
  fs::create_directories(folder);
  std::ofstream(recFile("/docs/old.zek"))
      << timelapseHeaderLine() << timelapseLine({1, 1, 1, {0}, TimelapseRuns::fromList({0, 1})})
      << timelapseLine({2, 1, 1, {0}, TimelapseRuns::fromList({0, 1})})
      << "{\"t\":3,\"w\":1,";  // cut short by a crash
  switchTo("b", "/docs/old.zek");
  paint(1);
  const auto list = snapshots();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].t, 1);
  EXPECT_EQ(list[2].w, 2);
  // The line after the cut one is whole: everything reads back.
  EXPECT_EQ(stored("/docs/old.zek").snapshots.size(), 3u);
}

// Opening reads the recording through once, keeping only its last snapshot (the next one is
// compared with it); the others are read from the file when the list is asked for, so a line
// rewritten in between reads as it is then. Saved under another path, the tab carries all of
// them into the new file.
TEST_F(TimelapseRecorderTest, StoredSnapshotsBeforeTheLastAreReadWhenAskedFor) {
  fs::create_directories(folder);
  const std::string first = timelapseLine({1, 1, 1, {0}, TimelapseRuns::fromList({0, 1})});
  std::ofstream(recFile("/docs/old.zek"))
      << timelapseHeaderLine() << first
      << timelapseLine({2, 1, 1, {0}, TimelapseRuns::fromList({0, 1})});
  switchTo("b", "/docs/old.zek");
  recorder->drain();
  {
    std::fstream rewrite(recFile("/docs/old.zek"), std::ios::in | std::ios::out);
    rewrite.seekp(static_cast<std::streamoff>(timelapseHeaderLine().size()) + 5);
    rewrite << '7';  // "t":1 of the first snapshot becomes "t":7
    rewrite.seekp(static_cast<std::streamoff>(timelapseHeaderLine().size() + first.size()) + 5);
    rewrite << '8';  // and "t":2 of the last "t":8
  }
  auto list = snapshots();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].t, 7);
  EXPECT_EQ(list[1].t, 2);
  paint(1);
  switchTo("b", "/docs/new.zek");
  const auto carried = stored("/docs/new.zek").snapshots;
  ASSERT_EQ(carried.size(), 3u);
  EXPECT_EQ(carried[0].t, 7);
  EXPECT_EQ(carried[1].t, 2);
  EXPECT_EQ(carried[2].w, 2);
  EXPECT_TRUE(logs.empty());
}

TEST_F(TimelapseRecorderTest, ClearRemovesTheFileAndTheNextSnapshotStartsItAgain) {
  switchTo("a", "/docs/cat.zek");
  paint(1);
  recorder->drain();
  EXPECT_EQ(stored("/docs/cat.zek").snapshots.size(), 1u);
  recorder->clear();
  EXPECT_TRUE(recorder->snapshots().empty());
  recorder->drain();
  EXPECT_FALSE(fs::exists(recFile("/docs/cat.zek")));
  paint(2);
  recorder->drain();
  const std::string text = readText(recFile("/docs/cat.zek"));
  EXPECT_EQ(text, timelapseLine(snapshots().at(0)));  // one line, no header
}

TEST_F(TimelapseRecorderTest, TheSettingAndEachTabsPauseDecide) {
  setting = false;
  paint(1);
  EXPECT_TRUE(snapshots().empty());
  setting = true;
  recorder->setPaused(true);
  paint(2);
  EXPECT_TRUE(snapshots().empty());
  EXPECT_TRUE(recorder->paused());
  switchTo("b");
  EXPECT_FALSE(recorder->paused());
  paint(3);
  EXPECT_EQ(snapshots().size(), 1u);
}

TEST_F(TimelapseRecorderTest, AnUnreadableRecordingIsKeptAndTheNewOneGoesBesideIt) {
  const fs::path blocked = recFile("/docs/cat.zek");
  fs::create_directories(blocked);  // reading a folder fails
  switchTo("a", "/docs/cat.zek");
  paint(1);
  recorder->drain();
  EXPECT_TRUE(fs::is_directory(blocked));
  const fs::path beside = folder / (blocked.stem().string() + ".1.rec");
  EXPECT_EQ(parseTimelapseFile(readText(beside)).snapshots.size(), 1u);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("could not be read"), std::string::npos);
}

TEST_F(TimelapseRecorderTest, AFailedAppendIsNotCountedAsWritten) {
  switchTo("a", "/docs/cat.zek");
  paint(1);
  recorder->drain();
  fs::remove(recFile("/docs/cat.zek"));
  fs::create_directories(recFile("/docs/cat.zek"));  // appends fail now
  paint(2);
  recorder->drain();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("timelapse: append failed: ", 0), 0u);
  fs::remove(recFile("/docs/cat.zek"));
  paint(3);  // the file no longer holds every earlier snapshot: nothing is appended
  recorder->drain();
  EXPECT_FALSE(fs::exists(recFile("/docs/cat.zek")));
  EXPECT_EQ(snapshots().size(), 3u);
}

// Edits of one pixel each (on every layer in turn, so clipping bases and outlined layers change
// too), one that writes the value already there, an edit after an undo, one after a layer was
// hidden in place, a step that may change anything and a palette change: the recording shows
// exactly what a whole flatten after each recorded step shows, a step that changes nothing visible
// left out.
TEST(TimelapseRecording, EqualsTheWholeFlattenAfterEveryStep) {
  for (auto& [what, sample] : testing::compositeSamples()) {
    DocumentEditor editor(sample);
    std::int64_t clock = 0;
    TimelapseRecorder recorder(
        TimelapseRecorderInputs{.editor = [&] { return &editor; },
                                .activeFrameId = [] { return EntityId("F"); },
                                .recordSetting = [] { return true; },
                                .activeTabId = [] { return std::string("tab"); },
                                .now = [&] { return ++clock; }});
    recorder.activate();
    std::vector<TimelapseSnapshot> want;
    const auto expect = [&] {
      auto next = makeTimelapseSnapshot(editor.doc(), "F", clock);
      if (want.empty() || !sameSnapshot(want.back(), next)) want.push_back(std::move(next));
    };
    const auto paint = [&](std::size_t layer, int x, int y, std::uint8_t value) {
      Document& doc = editor.doc();
      const EntityId id = doc.layers[layer % doc.layers.size()].id;
      const auto p = static_cast<std::uint32_t>(y * doc.width + x);
      const Cel* cel = doc.cels.get(celKey(id, "F"));
      const std::uint8_t before = cel && cel->pixels ? (*cel->pixels)[p] : 0;
      editor.apply(pixelDeltaCommand(id, "F", {p}, {before}, {value}));
      expect();
    };
    for (std::size_t layer = 0; layer < editor.doc().layers.size(); ++layer) {
      paint(layer, 1, 1, 2);
      paint(layer, 5, 4, 3);
      paint(layer, 2, 3, 0);
      paint(layer, 5, 0, 1);
    }
    paint(0, 5, 4, 3);  // the same value again
    editor.undo();
    paint(1, 0, 2, 1);
    // Fields changed in place beside pixels (the last layer hidden), then a pixel step.
    editor.doc().layers.back().visible = !editor.doc().layers.back().visible;
    editor.touchBesidePixels();
    paint(0, 3, 2, 1);
    editor.apply({"anything", [](Document& d) { (*d.cels.begin()->second.pixels)[3] = 4; },
                  [](Document&) {}});
    expect();
    editor.apply({"palette", [](Document& d) { d.palette.colors[1] = packColor(1, 2, 3); },
                  [](Document&) {}});
    expect();
    recorder.drain();
    const auto got = recorder.snapshots();
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(sameSnapshot(got[i], want[i])) << what << " snapshot " << i;
      EXPECT_EQ(got[i].t, want[i].t) << what << " snapshot " << i;
    }
  }
}

TEST(SerialWorker, AFullQueueRefusesAtOnceAndDrainWaitsForTheRest) {
  SerialWorker worker(2);
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::promise<void> started;
  std::vector<int> ran;
  ASSERT_TRUE(worker.post([&] {
    started.set_value();
    gate.wait();
  }));
  started.get_future().wait();  // the first job runs; two may wait
  EXPECT_TRUE(worker.post([&] { ran.push_back(1); }));
  EXPECT_TRUE(worker.post([&] { ran.push_back(2); }));
  EXPECT_FALSE(worker.post([&] { ran.push_back(3); }));
  worker.postAlways([&] { ran.push_back(4); });
  release.set_value();
  worker.drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
}

}  // namespace
}  // namespace zek
