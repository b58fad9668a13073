/*
 * Follows a snapshot from palette indices to runs, from runs to one line of JSON, and from there
 * to a file and back. The rule behind most of the cases is that a line either gives a complete,
 * valid snapshot or is skipped without harm to the lines around it. Parsing is tested on text in
 * memory; the scan by offsets, and appending after a line that was cut short, on real files. Those
 * lie in a temporary folder named after the process, which the test removes at its end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "formats/timelapse/timelapse.hpp"
#include "formats/timelapse/timelapse_lines.hpp"
#include "formats/timelapse/timelapse_store.hpp"

namespace zek {
namespace {

TEST(TimelapseRuns, EncodeAndTheDecodeRules) {
  const Bytes indices = {0, 0, 3, 3, 3, 1, 0};
  // The list is flat, value then count: two of 0, three of 3, one of 1, one of 0.
  const std::vector<std::uint32_t> rle = {0, 2, 3, 3, 1, 1, 0, 1};
  EXPECT_EQ(runLengthEncode(indices).list(), rle);
  // The length is passed in, and it decides the size of the result whatever the counts add up to,
  // as the cases below show with a length of 4.
  EXPECT_EQ(runLengthDecode(TimelapseRuns::fromList(rle), 7), indices);
  EXPECT_TRUE(runLengthEncode({}).empty());
  struct Case {
    const char* name;
    std::vector<std::uint32_t> rle;
    Bytes want;
  } cases[] = {
      {"a run is cut at the end", {5, 9}, {5, 5, 5, 5}},
      {"a short list leaves zeros", {2, 1}, {2, 0, 0, 0}},
      {"an odd number is ignored", {2, 1, 7}, {2, 0, 0, 0}},
      {"surplus runs are ignored", {1, 4, 9, 9}, {1, 1, 1, 1}},
      {"value 0 only advances", {0, 2, 4, 1}, {0, 0, 4, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runLengthDecode(TimelapseRuns::fromList(c.rle), 4), c.want) << c.name;
}

// Short runs are kept at about two bytes each, long counts whole: a dithered picture's
// snapshot is no bigger than its pixels.
TEST(TimelapseRuns, ShortRunsTakeTwoBytesAndLongCountsSurvive) {
  // Alternating 0 and 1 makes every run one pixel long, the worst case for run lengths: 65536 runs
  // for 65536 pixels.
  Bytes dithered(1 << 16);
  for (std::size_t i = 0; i < dithered.size(); ++i) dithered[i] = static_cast<std::uint8_t>(i % 2);
  const TimelapseRuns runs = runLengthEncode(dithered);
  EXPECT_EQ(runs.runs(), dithered.size());
  EXPECT_LE(runs.heldBytes(), 2 * runs.runs());
  EXPECT_EQ(runLengthDecode(runs, dithered.size()), dithered);
  // The counts lie on both sides of 2^7 and 2^14, then at 2^28 and at the largest 32-bit value,
  // where a packed form of the count is likeliest to lose bits.
  const std::vector<std::uint32_t> counts = {1, 127, 128, 16383, 16384, 268435456, 4294967295u};
  std::vector<std::uint32_t> list;
  // All runs have the value 255, so the comparison also shows that fromList keeps neighbouring
  // runs of one value apart.
  for (std::uint32_t count : counts) list.insert(list.end(), {255, count});
  EXPECT_EQ(TimelapseRuns::fromList(list).list(), list);
}

TEST(TimelapseFileName, LastSegmentMadeSafeAndTheHashOfThePath) {
  struct Case {
    const char* path;
    const char* want;
  } cases[] = {
      {"/tmp/a.zek", "a.zek-761cfd4d.rec"},
      {"/tmp/dir/", "-32228782.rec"},
      {"plain name.zek", "plain_name.zek-b4882b72.rec"},
      {"/x/絵 𝄞.zek", "____.zek-6281381a.rec"},
  };
  // A path ending in a slash has an empty last segment and leaves just the hash. In the last case
  // four underscores stand for three characters: one each for 絵 and the space, two for 𝄞, which
  // takes two UTF-16 units.
  for (const Case& c : cases) EXPECT_EQ(timelapseFileName(c.path), c.want) << c.path;
}

// The counts in rle have to add up to w × h, 4 by default, or the parser will refuse the line made
// from it.
TimelapseSnapshot shot(std::int64_t t, std::vector<std::uint32_t> rle, int w = 2, int h = 2) {
  return {t, w, h, {0, 0xFF0000FF}, TimelapseRuns::fromList(rle)};
}

TEST(TimelapseFile, LinesReadBackAndAnythingElseIsSkipped) {
  const TimelapseSnapshot a = shot(1700000000123, {1, 4}), b = shot(5, {0, 1, 1, 3});
  // Colours are written as unsigned decimals: 4278190335 is 0xFF0000FF.
  EXPECT_EQ(timelapseLine(a),
            "{\"t\":1700000000123,\"w\":2,\"h\":2,\"palette\":[0,4278190335],\"rle\":[1,4]}\n");
  // Between the two good lines stand an empty line, one of blanks, broken JSON, an object without
  // rle and an array; each must be passed over.
  const std::string text = timelapseHeaderLine() + timelapseLine(a) + "\n  \n{broken\n" +
                           "{\"t\":1,\"w\":2,\"h\":2,\"palette\":[]}\n" + "[1,2]\n" +
                           timelapseLine(b);
  const auto file = parseTimelapseFile(text);
  ASSERT_EQ(file.snapshots.size(), 2u);
  EXPECT_TRUE(sameSnapshot(file.snapshots[0], a));
  EXPECT_EQ(file.snapshots[0].t, a.t);
  EXPECT_TRUE(sameSnapshot(file.snapshots[1], b));

  // Without a header line the first snapshot is kept; a header later on is no snapshot.
  const auto headless = parseTimelapseFile(timelapseLine(b) + "{\"v\":1}\n");
  ASSERT_EQ(headless.snapshots.size(), 1u);
  EXPECT_EQ(headless.version, 1);
}

// A line of many short runs is handed over in pieces of about 1 MiB that make the same line,
// and no piece follows one the sink refused.
TEST(TimelapseFile, ALongLineIsWrittenInPieces) {
  TimelapseSnapshot s = {-7, 16384, 16384, {0, 0xFF0000FF}, {}};
  // 131072 runs of 2048 pixels cover 16384 × 16384 exactly, so the snapshot is valid when read
  // back. At 9 characters a run they take 1179648, more than the 1048576 of one piece.
  for (int i = 0; i < 131072; ++i) s.rle.add(i % 2 ? 200 : 100, 2048);  // 9 characters a run
  std::vector<std::string> pieces;
  writeTimelapseLine(s, [&](std::string_view piece) {
    pieces.emplace_back(piece);
    return true;
  });
  ASSERT_GE(pieces.size(), 2u);
  std::string joined;
  for (const auto& piece : pieces) {
    // The 32 characters of slack allow for a piece that passes 1 MiB by the text added last.
    EXPECT_LE(piece.size(), (std::size_t{1} << 20) + 32);
    joined += piece;
  }
  EXPECT_EQ(joined, timelapseLine(s));
  const auto file = parseTimelapseFile(joined);
  ASSERT_EQ(file.snapshots.size(), 1u);
  EXPECT_TRUE(sameSnapshot(file.snapshots[0], s));
  int calls = 0;
  // The comma counts the call and then returns false, so a second piece would show as a count of
  // 2.
  writeTimelapseLine(s, [&](std::string_view) { return ++calls, false; });
  EXPECT_EQ(calls, 1);
}

TEST(TimelapseFile, SnapshotsAreValidatedBeforeAnythingIsDecoded) {
  // Each line breaks one rule: sides are whole numbers from 1 to 16384, counts are above 0 and add
  // up to w × h, values fit a byte, colours fit 32 bits, and the list is even. The run list
  // 0,2,1,0,0,2 does add up to 4 and fails for its empty run alone. In the last line the counts
  // total 8589934590, more than 32 bits hold, against 268435456 pixels.
  const char* bad[] = {
      R"({"t":1,"w":0,"h":2,"palette":[],"rle":[]})",
      R"({"t":1,"w":16385,"h":1,"palette":[],"rle":[0,16385]})",
      R"({"t":1,"w":2,"h":2.5,"palette":[],"rle":[0,5]})",
      R"({"t":1,"w":"2","h":2,"palette":[],"rle":[0,4]})",
      R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,3]})",
      R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,5]})",
      R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,2,1,0,0,2]})",
      R"({"t":1,"w":2,"h":2,"palette":[],"rle":[256,4]})",
      R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,4,1]})",
      R"({"t":1,"w":2,"h":2,"palette":[-1],"rle":[0,4]})",
      R"({"t":1,"w":2,"h":2,"palette":[4294967296],"rle":[0,4]})",
      R"({"t":"1","w":2,"h":2,"palette":[],"rle":[0,4]})",
      R"({"t":1,"w":16384,"h":16384,"palette":[],"rle":[0,4294967295,0,4294967295]})",
  };
  for (const char* line : bad) EXPECT_TRUE(parseTimelapseFile(line).snapshots.empty()) << line;
  std::string big = R"({"t":1,"w":1,"h":1,"palette":[)";
  // 257 colours are one more than a byte index can reach.
  for (int i = 0; i < 257; ++i) big += i ? ",0" : "0";
  EXPECT_TRUE(parseTimelapseFile(big + R"(],"rle":[0,1]})").snapshots.empty());
  // A fraction is accepted for t, though not for a side.
  EXPECT_EQ(
      parseTimelapseFile(R"({"t":1.5,"w":2,"h":2,"palette":[0],"rle":[0,4]})").snapshots.size(),
      1u);
}

// A line is read as its JSON says, whatever its spelling: members in any order, a member
// named twice counting as its last value, other members of any kind, escaped names, numbers
// written as decimals, blanks around the value; and nothing in place of a value that is not
// what it must be, however deep.
TEST(TimelapseFile, ALineReadsAsItsJsonSays) {
  struct Case {
    const char* line;
    bool snapshot;
  } cases[] = {
      {R"({"rle":[3,4],"palette":[0,1],"h":2,"w":2,"t":9})", true},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,3],"rle":[0,4]})", true},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,4],"rle":[0,3]})", false},
      {R"({"t":1,"w":"x","w":2,"h":2,"palette":[],"rle":[0,4]})", true},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,4],"x":{"t":"no","rle":[[]]},"y":[null]})",
       true},
      {R"({"\u0074":1,"w":2,"h":2,"palette":[],"\u0072le":[0,4]})", true},
      {R"({"t":1,"w":2.0,"h":2e0,"palette":[1.0],"rle":[0.0,4.0]})", true},
      {" \t\f\v{\"t\":1,\"w\":2,\"h\":2,\"palette\":[],\"rle\":[0,4]} \r\v", true},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,4]} {})", false},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,4]}])", false},
      {R"({"t":1,"w":2,"h":2,"palette":[[0]],"rle":[0,4]})", false},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,{"a":4}]})", false},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":[[0],4]})", false},
      {R"({"t":1,"w":2,"h":2,"palette":{},"rle":[0,4]})", false},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":{"0":4}})", false},
      {R"({"t":[1],"w":2,"h":2,"palette":[],"rle":[0,4]})", false},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,4],})", false},
      {R"({"t":1,"w":2,"h":2,"palette":[true],"rle":[0,4]})", false},
      {R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,4,null,0]})", false},
      {R"([{"t":1,"w":2,"h":2,"palette":[],"rle":[0,4]}])", false},
      {R"("{\"t\":1}")", false},
  };
  // For a repeated member the last value decides both ways: rle [0,3] then [0,4] passes, the
  // reverse fails, and a w of "x" is forgiven once a 2 follows. Form feed and vertical tab count
  // as blanks around the value, which strict JSON would not allow.
  for (const Case& c : cases)
    EXPECT_EQ(parseTimelapseFile(c.line).snapshots.size(), c.snapshot ? 1u : 0u) << c.line;
  // The first line is the header when its v is 1, however written; the second line never is.
  const std::string line = R"({"t":1,"w":2,"h":2,"palette":[],"rle":[0,4]})";
  // The third header would also pass as a snapshot; a count of 1 and not 2 shows that it was taken
  // as the header.
  for (const char* header : {R"({"v":1.0})", R"({"v":2,"v":1})",
                             R"({"v":1,"t":1,"w":2,"h":2,"palette":[],"rle":[0,4]})"})
    EXPECT_EQ(parseTimelapseFile(std::string(header) + "\n" + line).snapshots.size(), 1u) << header;
  // The last v is 2, so this first line is no header and is read as a snapshot.
  EXPECT_EQ(parseTimelapseFile(R"({"v":1,"v":2,"t":1,"w":2,"h":2,"palette":[],"rle":[0,4]})")
                .snapshots.size(),
            1u);
  // The empty line is the first one here, so the v of 1 on the second has no effect.
  EXPECT_EQ(parseTimelapseFile("\n{\"v\":1,\"t\":1,\"w\":2,\"h\":2,\"palette\":[],\"rle\":[0,4]}")
                .snapshots.size(),
            1u);
}

// A file is read through once for where its snapshot lines start and the last snapshot; each
// line read again from there is the snapshot a whole read gives.
TEST(TimelapseFile, AScanFindsTheLinesAndReadsTheLastOne) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("zek-scan-" + std::to_string(::getpid()));
  const std::string path = (folder / "scan.rec").string();
  const TimelapseSnapshot a = shot(1, {1, 4}), b = shot(2, {0, 1, 1, 3}), c = shot(3, {0, 4});
  // The header takes 8 bytes, so a starts at 8. Two blanks stand before c, and the text stops in
  // the middle of a fourth snapshot.
  const std::string text = timelapseHeaderLine() + timelapseLine(a) + "{broken\n\n" +
                           timelapseLine(b) + "  " + timelapseLine(c) + "{\"t\":4,";
  // A false result means success here, as it does for append further down.
  ASSERT_FALSE(timelapse_store::writeNew(path, text));
  const TimelapseScan scan = scanTimelapseFile(path);
  EXPECT_EQ(scan.kind, TimelapseScan::Kind::Read);
  const std::size_t bAt = text.find(timelapseLine(b));
  // The start of c's line is where b's line ends, at the blanks and not at the brace. The broken,
  // empty and cut lines have no offset.
  EXPECT_EQ(scan.lines, (std::vector<std::uint64_t>{8, bAt, bAt + timelapseLine(b).size()}));
  ASSERT_TRUE(scan.last);
  EXPECT_TRUE(sameSnapshot(*scan.last, c));
  EXPECT_EQ(scan.last->t, 3);
  EXPECT_TRUE(scan.endsInsideLine);
  // The offsets are out of order on purpose: results come back in the order asked. 9 is one byte
  // into the line of a.
  const auto read = readTimelapseLines(path, {scan.lines[1], scan.lines[0], 9});
  ASSERT_EQ(read.size(), 3u);
  ASSERT_TRUE(read[0] && read[1]);
  EXPECT_TRUE(sameSnapshot(*read[0], b));
  EXPECT_EQ(read[1]->t, 1);
  EXPECT_FALSE(read[2]) << "the middle of a line reads as no snapshot";

  EXPECT_EQ(scanTimelapseFile((folder / "missing.rec").string()).kind,
            TimelapseScan::Kind::Missing);
  // A folder exists but can't be read as a file, which is told apart from a missing one.
  EXPECT_EQ(scanTimelapseFile(folder.string()).kind, TimelapseScan::Kind::Failed);
  // Even for a missing file there is one result for each offset, an empty one, so [0] can be read.
  EXPECT_FALSE(readTimelapseLines((folder / "missing.rec").string(), {0})[0]);
  std::filesystem::remove_all(folder);
}

TEST(TimelapseFile, AFileCutAnywhereInItsLastLineReadsBackTheEarlierSnapshots) {
  const std::string earlier =
      timelapseHeaderLine() + timelapseLine(shot(1, {1, 4})) + timelapseLine(shot(2, {0, 4}));
  const std::string last = timelapseLine(shot(3, {1, 2, 0, 2}));
  // The last character is the newline and the one before it the closing brace, so the loop stops
  // short of a complete object. With the brace there but no newline, the line counts, as the check
  // after the loop shows.
  for (std::size_t cut = 0; cut < last.size() - 1; ++cut) {
    const auto file = parseTimelapseFile(earlier + last.substr(0, cut));
    ASSERT_EQ(file.snapshots.size(), 2u) << cut;
    EXPECT_EQ(file.snapshots[1].t, 2) << cut;
  }
  EXPECT_EQ(parseTimelapseFile(earlier + last.substr(0, last.size() - 1)).snapshots.size(), 3u);

  // The next run appends after the cut line without losing its own snapshot to it.
  const auto folder =
      std::filesystem::temp_directory_path() / ("zek-rec-" + std::to_string(::getpid()));
  const std::string path = (folder / "cut.rec").string();
  // The cuts leave nothing of the last line, its first character, half of it, or all but the
  // newline.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, last.size() / 2, last.size() - 1}) {
    ASSERT_FALSE(timelapse_store::writeNew(path, earlier + last.substr(0, cut)));
    ASSERT_FALSE(timelapse_store::append(path, timelapseLine(shot(4, {1, 4}))));
    const auto file = parseTimelapseFile(timelapse_store::readFile(path).text);
    // The new snapshot must start on a line of its own. Joined to the remains before it, it would
    // be lost with them, since two objects on one line are refused. A line lacking just its
    // newline is complete, so there it makes four: two earlier, the cut one and the new one.
    ASSERT_EQ(file.snapshots.size(), cut == last.size() - 1 ? 4u : 3u) << cut;
    EXPECT_EQ(file.snapshots.back().t, 4) << cut;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zek
