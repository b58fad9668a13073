/*
 * Holds the text returned by opCatalogue() to the op table, so that the shapes it documents and
 * the ops the table accepts stay the same. Small parsers cut the text into blocks at blank lines,
 * into lines, and into "{op:'name', …}" shapes, and the tests compare the pieces with expected
 * headings, op order, parameter names and tool names. The parsers raise no test failure
 * themselves: an unreadable shape comes back with its error text set, which the caller has to
 * check. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "agent/catalogue/op_catalogue.hpp"
#include "ops/op_table.hpp"

namespace zek {
namespace {

// The piece after the last blank line is pushed behind the loop, so there is at least one block,
// even for empty text. "a\n\nb" gives "a" and "b", while "a\n\n\nb" gives "a" and "\nb", a block
// with a stray newline in front.
std::vector<std::string> splitBlocks(const std::string& text) {
  std::vector<std::string> blocks;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\n\n", start)) != std::string::npos; start = at + 2) {
    blocks.push_back(text.substr(start, at - start));
  }
  blocks.push_back(text.substr(start));
  return blocks;
}

// getline drops the newline and adds no empty line for a final one. An empty block gives no lines
// at all, so a caller that takes lines[0] needs a block with text in it.
std::vector<std::string> splitLines(const std::string& block) {
  std::vector<std::string> lines;
  std::istringstream in(block);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits at `sep` where no bracket or brace is open.
std::vector<std::string> splitTopLevel(const std::string& text, const std::string& sep) {
  std::vector<std::string> parts;
  // One counter serves all three kinds of bracket. With ", " as separator, "a, b:{c, d}" gives "a"
  // and "b:{c, d}", because the second comma is met at depth 1.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' || c == '[' || c == '(') ++depth;
    if (c == '}' || c == ']' || c == ')') --depth;
    if (depth == 0 && text.compare(i, sep.size(), sep) == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + sep.size();
      // The loop's ++i then lands exactly on the new start, so the character after the separator
      // is still examined and a bracket there still counts.
      i = start - 1;
    }
  }
  // Pushed even when empty, so the result has at least one part and readShape can take items[0]
  // unchecked.
  parts.push_back(text.substr(start));
  return parts;
}

// An empty error means the whole shape was read. When a parameter is unreadable, op is set and
// params holds just the names before it.
struct OpShape {
  std::string op;
  std::vector<std::string> params;  // as named, "op" left out
  std::string error;                // why the shape could not be read
};

// Reads the "{op:'name', a, b?, c:{...} | d}" at `at`: each parameter is a name, optionally
// followed by "?" or ":value"; alternative parameters are joined by " | ".
OpShape readShape(const std::string& text, std::size_t at) {
  OpShape shape;
  int depth = 0;
  std::size_t end = at;
  // Stops on the brace that closes the one at `at`, stepping over nested "{...}" values. Reaching
  // the end of the text means it was never closed.
  for (; end < text.size(); ++end) {
    if (text[end] == '{') ++depth;
    if (text[end] == '}' && --depth == 0) break;
  }
  if (end == text.size()) return {"", {}, "unclosed shape"};
  // Without the outer braces the parameters lie at depth 0, where splitTopLevel can part them.
  const std::string body = text.substr(at + 1, end - at - 1);
  const std::vector<std::string> items = splitTopLevel(body, ", ");
  const std::string& first = items[0];
  // Six characters is the shortest form with a name, op:'x', so op:'' is refused. rfind with
  // position 0 tests for a prefix.
  if (first.size() < 6 || first.rfind("op:'", 0) != 0 || first.back() != '\'') {
    return {"", {}, "no op name: " + first};
  }
  // Leaves out the four characters before the name and the quote after it: op:'fill' has 9
  // characters, and 9 - 5 = 4 are taken, "fill".
  shape.op = first.substr(4, first.size() - 5);
  for (std::size_t i = 1; i < items.size(); ++i) {
    // Both sides of "a | b" become parameters of their own. A " | " inside a braced value is not
    // split, but a bare value after one, as in "c:'x' | 'y'", is read as a parameter and fails on
    // its quote.
    for (const std::string& alt : splitTopLevel(items[i], " | ")) {
      std::size_t n = 0;
      while (n < alt.size() && std::isalnum(static_cast<unsigned char>(alt[n]))) ++n;
      // The '\0' stands for a name that runs to the end of the alternative. "b?" and "c:{…}" stop
      // at '?' and ':' and give "b" and "c"; any other character after the name is an error.
      const char next = n < alt.size() ? alt[n] : '\0';
      if (n == 0 || std::isdigit(static_cast<unsigned char>(alt[0])) ||
          (next != '\0' && next != '?' && next != ':')) {
        shape.error = "unreadable parameter '" + alt + "' of " + shape.op;
        return shape;
      }
      shape.params.push_back(alt.substr(0, n));
    }
  }
  return shape;
}

// The entry lines ("- {op:'name', …}") of each section, by op name.
std::map<std::string, std::vector<std::string>> entriesByOp(const std::string& text) {
  std::map<std::string, std::vector<std::string>> out;
  for (const std::string& line : splitLines(text)) {
    if (line.rfind("- {op:'", 0) != 0) continue;
    // Index 2 is the brace after "- ". A line whose op name cannot be read lands under the empty
    // key, which the check against the op table then reports as no op.
    out[readShape(line, 2).op].push_back(line);
  }
  return out;
}

TEST(OpCatalogue, BlocksAndSectionsInOrder) {
  const std::string& text = opCatalogue();
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(text.find("\n\n\n"), std::string::npos);
  const std::vector<std::string> blocks = splitBlocks(text);
  // Two opening paragraphs, 15 sections and the DeformerParams block make 18. It is an ASSERT
  // because fixed indexes up to 17 follow.
  ASSERT_EQ(blocks.size(), 18u);
  EXPECT_EQ(blocks[0].rfind("Op is a JSON object discriminated by \"op\".", 0), 0u);
  EXPECT_EQ(blocks[1].rfind("Reading the result: ", 0), 0u);
  EXPECT_EQ(blocks[17].rfind("DeformerParams: {kind:'rotate', degrees} | ", 0), 0u);
  EXPECT_EQ(blocks[0].find('\n'), std::string::npos);
  EXPECT_EQ(blocks[1].find('\n'), std::string::npos);

  // The heading is compared as a prefix, so text after it may vary. The ops must stand in the
  // catalogue's order: a new op needs its name here at the same place.
  struct Section {
    std::string heading;
    std::vector<std::string> ops;
  };
  const std::vector<Section> sections = {
      {"Drawing:",
       {"drawPixels", "drawShape", "drawStroke", "fill", "drawGradient", "mirrorHalf", "drawText",
        "clearLayer", "translatePixels", "flipPixels"}},
      {"Shared optional params on the draw ops listing them:", {}},
      {"Pixel-perfect deformation (deterministic, zero anti-aliasing):",
       {"rotateLayer", "meshWarpLayer", "bezierMeshWarpLayer", "puppetWarpLayer",
        "freeTransformLayer"}},
      {"Layers:",
       {"addLayer", "duplicateLayer", "deleteLayer", "moveLayer", "setLayerVisible", "renameLayer",
        "setLayerLocked", "setLayerAlphaLocked", "setLayerOpacity", "setLayerClipped",
        "groupLayers", "ungroupLayers", "mergeLayers", "setLayerLabel", "setLayerCollapsed"}},
      {"Terrain layers (paint cells, get tiles):",
       {"paintTerrain", "setTerrainBase", "bakeTerrainLayer", "setLayerOutline"}},
      {"Deformer library (saved, reusable deformations):",
       {"saveDeformer", "deleteDeformer", "renameDeformer", "duplicateDeformer", "applyDeformer",
        "applyDeformerTween"}},
      {"Frames / animation:",
       {"addFrame", "duplicateFrame", "deleteFrame", "moveFrame", "moveFrames", "copyFrames",
        "moveCels", "copyCels", "setFrameDuration", "generateInbetweens", "linkCels",
        "unlinkCels"}},
      {"Tween spans", {"addTweenSpan", "setTweenSpan", "bakeTweenSpan"}},
      {"Frame tags", {"addTag", "setTag", "deleteTag"}},
      {"Palette (the document palette is the single source of truth",
       {"setPaletteColor", "addPaletteColor", "removePaletteColor", "movePaletteColor",
        "importPalette", "setPaletteColorName", "placePaletteColor", "sortPaletteColors",
        "setPaletteGridCols", "setPaletteGridRows"}},
      {"Palette variants",
       {"addVariant", "setVariant", "deleteVariant", "setVariantColor", "shiftVariantColors"}},
      {"Palette ramps", {"addRamp", "setRamp", "deleteRamp", "setRampCycle", "shadePixels"}},
      {"Slices", {"addSlice", "setSlice", "deleteSlice"}},
      {"Saved selections", {"saveSelection", "renameSelection", "deleteSelection"}},
      {"Document type", {"setDocMeta", "setTileMode", "resizeCanvas", "scaleDocument"}},
  };
  for (std::size_t s = 0; s < sections.size(); ++s) {
    // The + 2 skips the two opening paragraphs, so section 0 is block 2 and section 14 is block
    // 16.
    const std::vector<std::string> lines = splitLines(blocks[s + 2]);
    const std::string& heading = lines[0];
    SCOPED_TRACE(heading);
    EXPECT_EQ(heading.rfind(sections[s].heading, 0), 0u);
    // Every heading ends in a colon but that of the variants, a paragraph ending a sentence.
    EXPECT_EQ(heading.back(), sections[s].heading == "Palette variants" ? '.' : ':');
    std::vector<std::string> ops;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const bool entry = line.rfind("- ", 0) == 0;
      // A wrapped entry goes on with an indent of exactly two blanks.
      const bool continued = line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ';
      EXPECT_TRUE(entry || continued) << "line " << i << ": " << line;
      EXPECT_TRUE(line.back() != ' ') << "trailing blank: " << line;
      // Bullets that open with something other than an op shape are allowed but not collected, so
      // a section may expect an empty op list.
      if (line.rfind("- {op:'", 0) == 0) ops.push_back(readShape(line, 2).op);
    }
    // Comparing vectors catches a wrong order and a repeated op as well as a missing one.
    EXPECT_EQ(ops, sections[s].ops);
  }
}

// Checks both directions: each op of the table has one entry naming its parameters, and each entry
// names an op of the table.
TEST(OpCatalogue, EveryOpOnceWithExactlyItsParameters) {
  const std::string& text = opCatalogue();
  const auto entries = entriesByOp(text);
  std::set<std::string> tableOps;
  for (const OpSpec& spec : opTable()) {
    const std::string name(spec.name);
    tableOps.insert(name);
    SCOPED_TRACE(name);
    auto it = entries.find(name);
    ASSERT_NE(it, entries.end()) << "missing from the catalogue";
    ASSERT_EQ(it->second.size(), 1u) << "listed more than once";
    // An entry may give alternative shapes of the same op joined by " | ".
    const std::string& line = it->second.front();
    std::set<std::string> named;
    // Searching on from at + 1, not from the end of the shape, also finds a shape nested in
    // another. The names of all shapes on the line are pooled, since one alternative alone may
    // list only some parameters.
    for (std::size_t at = line.find("{op:'"); at != std::string::npos;
         at = line.find("{op:'", at + 1)) {
      const OpShape shape = readShape(line, at);
      ASSERT_EQ(shape.error, "");
      EXPECT_EQ(shape.op, name);
      named.insert(shape.params.begin(), shape.params.end());
    }
    // As sets, so the order of parameters in the table does not matter.
    const std::set<std::string> accepted(spec.params.begin(), spec.params.end());
    EXPECT_EQ(named, accepted);
  }
  for (const auto& [op, lines] : entries) EXPECT_TRUE(tableOps.count(op)) << "not an op: " << op;
  // The map holds each name once, so a name that stood twice in the table would make the counts
  // differ.
  EXPECT_EQ(entries.size(), opTable().size());
}

TEST(OpCatalogue, EveryShapeInTheNotesIsAValidOpCall) {
  // Shapes quoted in notes (say addLayer of kind 'terrain') may name a subset of the parameters
  // but never one the op refuses.
  const std::string& text = opCatalogue();
  int shapes = 0;
  for (std::size_t at = text.find("{op:'"); at != std::string::npos;
       at = text.find("{op:'", at + 1), ++shapes) {
    // Reads from the whole text, not from one line, so a shape may run over a line break.
    const OpShape shape = readShape(text, at);
    ASSERT_EQ(shape.error, "") << text.substr(at, 60);
    const OpSpec* spec = findOpSpec(shape.op);
    ASSERT_NE(spec, nullptr) << shape.op;
    for (const std::string& param : shape.params) {
      EXPECT_NE(std::find(spec->params.begin(), spec->params.end(), param), spec->params.end())
          << shape.op << " does not accept " << param;
    }
  }
  // The entries alone give one shape or more per op, so a larger count shows that the scan met
  // further shapes too.
  EXPECT_GT(shapes, static_cast<int>(opTable().size()));
}

TEST(OpCatalogue, NamesOnlyTheAgentTools) {
  static const std::set<std::string> tools = {
      "zek_describe",   "zek_apply_op",           "zek_apply_ops",     "zek_read_pixels",
      "zek_screenshot", "zek_export_spritesheet", "zek_set_reference", "zek_undo",
      "zek_redo",       "zek_open_document",      "zek_save_document", "zek_export_file"};
  const std::string& text = opCatalogue();
  int named = 0;
  for (std::size_t at = text.find("zek_"); at != std::string::npos;
       at = text.find("zek_", at + 1), ++named) {
    // Starts behind "zek_" and stops at the first character that is neither a lowercase letter nor
    // '_', so "zek_describe.tabs" is checked as "zek_describe".
    std::size_t end = at + 4;
    while (end < text.size() &&
           (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
      ++end;
    }
    const std::string name = text.substr(at, end - at);
    // Works one way only: a tool that the catalogue does not mention passes.
    EXPECT_TRUE(tools.count(name)) << name;
  }
  // Without this the test would pass on a text that names no tool.
  EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace zek
