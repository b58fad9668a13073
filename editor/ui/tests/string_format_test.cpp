// Entries that are functions of their arguments, rendered in both languages.
#include <gtest/gtest.h>

#include "ui/strings/string_table.hpp"
#include "ui/strings/value_text.hpp"

namespace zek::strings {
namespace {

using Strings = std::vector<std::string>;

// One rendering: a language, an entry key, the arguments and the exact text expected. The key and
// the arguments are what a caller passes to format().
struct FormatCase {
  Language language;
  const char* key;
  // Positional, in the order of the call. An argument can be text, a number, a list of texts or
  // explicitly absent. Absent is a value in its own right: for notice.nothingToMove it selects the
  // wording about the selection, where "Body" selects the one that names the layer.
  std::vector<StringArg> args;
  const char* expected;
};

// Carries no state; it only ties the rows to the test body. Each row runs as a test of its own, so
// one wrong text does not hide the others.
class StringFormat : public ::testing::TestWithParam<FormatCase> {};

// Goes through the same steps for each row: pick the table of the language, let format() find the
// entry, choose its wording and fill in the arguments. Arguments are placed by the entry and not
// by their order in the call: {"Shadow", "multiply"} comes out with multiply first.
TEST_P(StringFormat, RendersItsArguments) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(StringTable::forLanguage(c.language).format(c.key, c.args), c.expected);
}

constexpr auto En = Language::En;
constexpr auto Ja = Language::Ja;

// Decimals are fixed by the placeholder and not by the argument: 10 becomes "10.0" for fps, while
// 40 in the GIF text stays "40". The period 3.25 must give "3.3"; it lies exactly between two
// results, and rounding halves to even would give "3.2". List separators belong to the entry as
// well as the language: ", " or "、" for skipped slices, " / " for key aliases, a space for missing
// glyphs. By default, tests are named by row index, so inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Entries, StringFormat,
    ::testing::Values(
        // Plain substitution, argument order as called.
        FormatCase{En, "update.available", {"0.16.0"}, "Version 0.16.0 is available."},
        FormatCase{Ja, "update.available", {"0.16.0"}, "バージョン 0.16.0 が利用できます。"},
        FormatCase{En,
                   "dialog.importReport.normalizedBlend",
                   {"Shadow", "multiply"},
                   "Changed blend mode multiply on “Shadow” to Normal"},
        FormatCase{En,
                   "dialog.spriteSheet.result",
                   {4, 2, 64, 32, 7},
                   "4 × 2 cells — 64×32 px, 7 frame(s)"},
        FormatCase{Ja,
                   "dialog.spriteSheet.result",
                   {4, 2, 64, 32, 7},
                   "4 × 2 マス — 64×32 px、7 フレーム"},
        // Wordings chosen by an argument.
        FormatCase{En, "timelapse.spanHours", {2, 0}, "2 h"},
        FormatCase{En, "timelapse.spanHours", {2, 5}, "2 h 5 min"},
        FormatCase{Ja, "timelapse.spanHours", {2, 5}, "2 時間 5 分"},
        FormatCase{En, "timelapse.spanDays", {1, 0}, "1 d"},
        FormatCase{
            En, "dialog.sequence.resultPng", {1, "a_001.png", "a_001.png"}, "a_001.png (1 file)"},
        FormatCase{En,
                   "dialog.sequence.resultPng",
                   {12, "a_001.png", "a_012.png"},
                   "a_001.png … a_012.png (12 files)"},
        FormatCase{En, "notice.celsPasted", {3, 2}, "Pasted 3 cels (added 2 blank frames)"},
        FormatCase{En, "notice.celsPasted", {3, 0}, "Pasted 3 cels"},
        FormatCase{Ja, "notice.layersPasted", {2, 0}, "2 個のレイヤーをペーストしました"},
        FormatCase{En, "palette.pasted", {4, 1}, "Added 4 colors (1 already in)"},
        FormatCase{En, "palette.editColorUsage", {0}, "Not used by any pixel yet"},
        FormatCase{En, "palette.editColorUsage", {12}, "Used by 12 pixels"},
        FormatCase{En, "palette.genRampDone", {0}, "Nothing added (all colors already existed)"},
        FormatCase{En,
                   "notice.nothingToMove",
                   {"Body"},
                   "Move: no movable pixels here — the active layer is “Body”"},
        FormatCase{En,
                   "notice.nothingToMove",
                   {StringArg::absent()},
                   "Move: no movable pixels in the selection on the active layer"},
        FormatCase{Ja,
                   "notice.nothingToWarp",
                   {},
                   "変形: アクティブレイヤーに変形するものがありません（空のセルか選択範囲）"},
        // Number formats named by the placeholder.
        FormatCase{En, "palette.cycleFps", {1000.0 / 30}, "= 33.3 fps"},
        FormatCase{En, "palette.cycleFps", {10}, "= 10.0 fps"},
        FormatCase{En,
                   "dialog.gifCycle.body",
                   {40, 3.25},
                   "Baking the palette animation expands the export to 40 frames (a 3.3s period)."},
        FormatCase{En,
                   "palette.extractStatsQuantized",
                   {"cat.png", 12345, 255},
                   "cat.png — 12,345 colors → reduced to 255"},
        FormatCase{En, "timeline.layerOpacityHint", {37.5}, "Opacity 37.5% — drag to change"},
        // Lists joined by the separator of each language.
        FormatCase{En,
                   "dialog.sliceExport.skipped",
                   {Strings{"head", "tail"}},
                   "Skipped (off canvas): head, tail"},
        FormatCase{Ja,
                   "dialog.sliceExport.skipped",
                   {Strings{"head", "tail"}},
                   "スキップ（キャンバス外）: head、tail"},
        FormatCase{En, "settings.keymap.alias", {Strings{"⌘=", "⌘+"}}, "Also: ⌘= / ⌘+"},
        FormatCase{En, "tool.text.missing", {Strings{"ゑ", "€"}}, "Not in this font: ゑ €"},
        // A caller that joined the list itself.
        FormatCase{En,
                   "notice.sliceExportSkipped",
                   {2, "a, b"},
                   "Exported 2 slice(s) — skipped (off canvas): a, b"},
        // Missing arguments show as "undefined"; extra ones are ignored.
        FormatCase{En, "tab.closeTabAria", {}, "Close undefined"},
        FormatCase{En, "tab.closeTabAria", {"a.zek", "extra"}, "Close a.zek"},
        // Plain texts ignore arguments; unknown keys answer the key.
        FormatCase{En, "menu.file.save", {1}, "Save"},
        FormatCase{Ja, "menu.edit.undo", {}, "取り消し"},
        FormatCase{En, "no.such.key", {}, "no.such.key"}));

// Grouping counts only the digits before the decimal point: the sign of -1234 and the fraction of
// 1234.5 stay outside it, and 999 is too short for a separator.
TEST(ValueText, GroupingSeparatesThousands) {
  // The values are doubles, so whole numbers must also come out without a trailing ".0".
  const std::vector<std::pair<double, const char*>> cases = {
      {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"}, {1234.5, "1,234.5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(groupedText(value), text) << value;
}

}  // namespace
}  // namespace zek::strings
