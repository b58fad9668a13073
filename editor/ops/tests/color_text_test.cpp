// Colour texts through every op parameter that takes one: a text that is not a colour is
// refused with "invalid color: <text>" and changes nothing, alone or inside a transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "layer_fixture.hpp"
#include "op_samples.hpp"
#include "ops/apply_op.hpp"

namespace zek::test {
namespace {

// Each op with "$C" where the colour text goes; run on sampleDocument() after the setup.
struct ColorSite {
  const char* setup;
  const char* op;
};

const ColorSite kSites[] = {
    {"[]", R"({"op":"drawPixels","layerId":"L1","pixels":[{"x":0,"y":0,"color":"$C"}]})"},
    {"[]", R"({"op":"fill","layerId":"L1","x":3,"y":3,"color":"$C"})"},
    {"[]", R"({"op":"fill","layerId":"L1","x":3,"y":3,"color":"#ff0000","dither":{"bg":"$C"}})"},
    {"[]", R"({"op":"drawShape","layerId":"L1","shape":"line","x0":0,"y0":0,"x1":7,"y1":7,
               "color":"$C"})"},
    {"[]", R"({"op":"drawShape","layerId":"L1","shape":"rect","x0":0,"y0":0,"x1":7,"y1":7,
               "filled":true,"color":"#ff0000","dither":{"bg":"$C"}})"},
    {"[]", R"({"op":"drawStroke","layerId":"L1","points":[{"x":0,"y":0}],"color":"$C"})"},
    {"[]", R"({"op":"drawStroke","layerId":"L1","points":[{"x":0,"y":0}],
               "brush":{"kind":"custom","w":1,"h":1,"cells":["$C"],"mode":"colors"}})"},
    {"[]", R"({"op":"drawText","layerId":"L1","text":"A","font":"k5x7","x":0,"y":0,
               "color":"$C"})"},
    {"[]", R"({"op":"drawGradient","layerId":"L1","shape":"linear","from":{"x":0,"y":0},
               "to":{"x":7,"y":7},"source":{"kind":"colors","fg":"$C","bg":"#ff0000"}})"},
    {"[]", R"({"op":"drawGradient","layerId":"L1","shape":"linear","from":{"x":0,"y":0},
               "to":{"x":7,"y":7},"source":{"kind":"colors","fg":"#ff0000","bg":"$C"}})"},
    {"[]", R"({"op":"setPaletteColor","index":1,"color":"$C"})"},
    {"[]", R"({"op":"addPaletteColor","color":"$C"})"},
    {"[]", R"({"op":"importPalette","colors":["#0a0b0c","$C"]})"},
    {R"([{"op":"addVariant","name":"night"}])",
     R"({"op":"setVariantColor","variantId":"$0.variantId","index":1,"color":"$C"})"},
};

Json withColor(Json value, const std::string& color) {
  if (value.is_string() && value.get<std::string>() == "$C") return color;
  if (value.is_structured()) {
    for (auto& member : value) member = withColor(member, color);
  }
  return value;
}

struct SiteRun {
  DocumentEditor editor{sampleDocument()};
  Json op;
  SiteRun(const ColorSite& site, const std::string& color) {
    std::vector<OpResult> results;
    for (const auto& setup : Json::parse(site.setup)) {
      results.push_back(applyOp(editor, withResults(setup, results)));
      EXPECT_TRUE(opOk(results.back())) << results.back().dump();
    }
    op = withColor(withResults(Json::parse(site.op), results), color);
  }
};

const char* const kNotColors[] = {"red",     "#F00",       "#ff00",    "rgb(255,0,0)", "#ff0000zz",
                                  "#zzzzzz", "#gg1234",    "f00",      "#ff0000ff00",  " #ff0000",
                                  "0",       "ff0000ff00", "##ff0000", "ff00"};

TEST(ColorText, EveryColorParameterRefusesATextThatIsNoColorAndChangesNothing) {
  for (const ColorSite& site : kSites) {
    for (const char* text : kNotColors) {
      SiteRun run(site, text);
      SCOPED_TRACE(run.op.dump());
      const std::string before = fileText(run.editor.doc());
      const auto revision = run.editor.revision();
      const OpResult result = applyOp(run.editor, run.op);
      ASSERT_FALSE(opOk(result));
      // The palette ops add what to do instead after the quoted text.
      EXPECT_EQ(result["error"].get<std::string>().rfind(std::string("invalid color: ") + text, 0),
                0u)
          << result.dump();
      EXPECT_TRUE(fileText(run.editor.doc()) == before);
      EXPECT_EQ(run.editor.revision(), revision);
    }
  }
}

// The palette, its variants' colours and every cel's pixels (ids are made afresh each run).
bool sameColorsAndPixels(const Document& a, const Document& b) {
  if (a.palette.colors != b.palette.colors) return false;
  const auto& va = variantsOf(a.palette);
  const auto& vb = variantsOf(b.palette);
  if (va.size() != vb.size()) return false;
  for (std::size_t i = 0; i < va.size(); ++i) {
    if (va[i].colors != vb[i].colors) return false;
  }
  for (const auto& layer : a.layers) {
    for (const auto& frame : a.frames) {
      const Cel* x = getCel(a, layer.id, frame.id);
      const Cel* y = getCel(b, layer.id, frame.id);
      if (!x || !y || *x->pixels != *y->pixels) return false;
    }
  }
  return true;
}

// Six or eight digits without their "#" are the same colour as with it, wherever a colour goes:
// the document each op leaves is the one the "#" form leaves.
TEST(ColorText, EveryColorParameterTakesBothHexFormsInEitherCaseWithOrWithoutTheHash) {
  for (const ColorSite& site : kSites) {
    for (const char* text : {"#12AB3f", "#12ab3F80"}) {
      SiteRun run(site, text);
      const OpResult result = applyOp(run.editor, run.op);
      EXPECT_TRUE(opOk(result)) << run.op.dump() << result.dump();
      SiteRun bare(site, text + 1);
      const OpResult same = applyOp(bare.editor, bare.op);
      EXPECT_EQ(same.value("changed", -1), result.value("changed", -1)) << bare.op.dump();
      EXPECT_TRUE(sameColorsAndPixels(bare.editor.doc(), run.editor.doc())) << bare.op.dump();
    }
  }
}

// A failing transaction takes back what came before the refused colour, the palette append
// of the first op included.
TEST(ColorText, ARefusedColorInsideATransactionRestoresTheDocumentExactly) {
  for (const ColorSite& site : kSites) {
    SiteRun run(site, "#zzzzzz");
    SCOPED_TRACE(run.op.dump());
    const std::string before = fileText(run.editor.doc());
    const std::size_t depth = run.editor.undoDepth();
    const Json ops = Json::array(
        {Json::parse(
             R"({"op":"drawPixels","layerId":"L2","pixels":[{"x":1,"y":1,"color":"#fedcba"}]})"),
         Json::parse(R"({"op":"addLayer","name":"extra"})"), run.op});
    const OpResult result = applyOps(run.editor, ops);
    ASSERT_FALSE(opOk(result));
    EXPECT_EQ(result["failedIndex"], 2);
    EXPECT_EQ(result["error"].get<std::string>().rfind("invalid color: #zzzzzz", 0), 0u);
    EXPECT_TRUE(fileText(run.editor.doc()) == before);
    EXPECT_EQ(run.editor.undoDepth(), depth);
  }
}

// What the pixel ops keep: "transparent", an empty text and a missing colour paint index 0.
TEST(ColorText, TransparentEmptyAndMissingColorsStillPaintIndexZero) {
  for (const char* entry :
       {R"({"x":0,"y":0,"color":"transparent"})", R"({"x":0,"y":0,"color":"TRANSPARENT"})",
        R"({"x":0,"y":0,"color":""})", R"({"x":0,"y":0})"}) {
    DocumentEditor editor(sampleDocument());
    Json op = Json::parse(R"({"op":"drawPixels","layerId":"L1","palette":"reject"})");
    op["pixels"] = Json::array({Json::parse(entry)});
    const OpResult result = applyOp(editor, op);
    ASSERT_TRUE(opOk(result)) << entry << result.dump();
    EXPECT_EQ((*getCel(editor.doc(), "L1", "F1")->pixels)[0], 0) << entry;
  }
}

// A mergeTo text that is no colour would have read as transparent and cleared the pixels.
TEST(ColorText, RemovePaletteColorRefusesAMergeTargetThatIsNoColor) {
  DocumentEditor editor(sampleDocument());
  const std::string before = fileText(editor.doc());
  const OpResult result = applyOp(
      editor, Json::parse(R"({"op":"removePaletteColor","index":1,"onUsed":{"mergeTo":"red"}})"));
  EXPECT_EQ(result.value("error", std::string()), "invalid color: red");
  EXPECT_TRUE(fileText(editor.doc()) == before);
  EXPECT_TRUE(opOk(applyOp(
      editor,
      Json::parse(R"({"op":"removePaletteColor","index":1,"onUsed":{"mergeTo":"#00FF00"}})"))));
}

}  // namespace
}  // namespace zek::test
