// Opening PSD and Aseprite files and importing pictures in the running shell: the PSD dialog
// with its warnings and its second try with fewer colours, the Aseprite question, the image
// import dialog's scales and destinations, and the report of what an import changed.

#include <QCheckBox>
#include <QLineEdit>

#include "../../formats/tests/aseprite_test_writer.hpp"
#include "../../formats/tests/psd_mask_cases.hpp"
#include "app_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/psd/psd_export.hpp"
#include "formats/registry/document_formats.hpp"
#include "shell/dialogs/dialog_parts.hpp"
#include "shell/dialogs/image_import_dialog.hpp"
#include "shell/dialogs/psd_import_dialog.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek::testing {
namespace {

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A document of `layers` layers on a width × height canvas, each painted with its own colour.
Document layeredDocument(int layers, int width, int height) {
  Document doc = newDocument(width, height);
  doc.layers.clear();
  doc.cels = {};
  for (int i = 0; i < layers; ++i) {
    Layer layer;
    layer.id = "l" + std::to_string(i);
    layer.name = "L" + std::to_string(i);
    doc.layers.push_back(layer);
    doc.palette.colors.push_back(packColor(std::uint8_t(i), 40, 90));
    Cel& cel = ensureCel(doc, layer.id, doc.frames[0].id);
    (*cel.pixels)[static_cast<std::size_t>(i) % cel.pixels->size()] =
        std::uint8_t(doc.palette.colors.size() - 1);
  }
  return doc;
}

// A PSD of no layers whose merged image, 20 × 20 raw RGB, has 400 colours.
Bytes compositeOnlyPsd() {
  Bytes psd{'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 20, 0, 0, 0, 20, 0, 8, 0, 3};
  for (int section = 0; section < 3; ++section) psd.insert(psd.end(), {0, 0, 0, 0});
  psd.insert(psd.end(), {0, 0});  // raw channel data
  for (int channel = 0; channel < 3; ++channel)
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        psd.push_back(std::uint8_t(channel == 0 ? 10 * x : channel == 1 ? 10 * y : 99));
  return psd;
}

PsdImportDialog* psdDialog(App& app) {
  return dynamic_cast<PsdImportDialog*>(app.dialogFlows().dialog(FlowDialog::PsdImport));
}

ImageImportDialog* imageDialog(App& app) {
  return dynamic_cast<ImageImportDialog*>(app.dialogFlows().dialog(FlowDialog::ImageImport));
}

TEST_F(AppTest, APsdOpensThroughItsDialogIntoANewTabWithoutAPath) {
  Document doc = newDocument(3, 2);
  doc.layers[0].name = "Ink";
  doc.palette.colors.push_back(packColor(255, 0, 0));
  doc.cels.begin()->second.pixels = std::make_shared<Bytes>(Bytes{1, 0, 0, 0, 0, 1});
  writeBytes(home.path / "art.psd", *encodePsd(doc));
  start();
  app->runCommand("onOpen");
  answer(path("art.psd"));
  ASSERT_TRUE(psdDialog(*app));
  EXPECT_TRUE(app->modalOpen());
  const std::string text = labelTexts(psdDialog(*app));
  EXPECT_NE(text.find("art.psd"), std::string::npos) << text;
  EXPECT_NE(text.find("3 × 2 px ・ 1 layers"), std::string::npos) << text;
  EXPECT_FALSE(psdDialog(*app)->foldBox()) << "one frame: nothing to fold";
  psdDialog(*app)->confirmButton()->click();
  settle();
  EXPECT_FALSE(psdDialog(*app));
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_FALSE(active().filePath);
  const Document& opened = active().editor->doc();
  ASSERT_EQ(opened.layers.size(), 1u);
  EXPECT_EQ(opened.layers[0].name, "Ink");
  EXPECT_EQ(*opened.cels.begin()->second.pixels, (Bytes{1, 0, 0, 0, 0, 1}));
  EXPECT_FALSE(app->importReport()) << "nothing was converted";
}

TEST_F(AppTest, ThePsdImportReportNamesWhatALayerLeavesOut) {
  psdtest::LayerSpec filled{"Filled", 0, 0, 2, 2, 200, 0, 0};
  filled.blocks = {{"iOpa", Bytes{128, 0, 0, 0}}};
  // A vector mask drawn into the mask channel, at a density and feathered: applied, so only
  // its feather is named.
  psdtest::LayerSpec shape{"Shape", 0, 0, 2, 2, 0, 200, 0};
  shape.mask = psdtest::maskRecord(48, {0, 2, 0, psdtest::kDrawnVector}, psdtest::MaskFields{},
                                   psdtest::MaskParameters{{}, {}, 128, 2.6});
  shape.blocks = {{"vmsk", psdtest::vectorMaskBlock(2, 4)}};  // the right half
  shape.maskChannels = {{-2, {0, 255}}};
  writeBytes(home.path / "fill.psd", psdtest::psdFile(2, 2, {filled, shape}));
  start();
  app->runCommand("onOpen");
  answer(path("fill.psd"));
  ASSERT_TRUE(psdDialog(*app));
  psdDialog(*app)->confirmButton()->click();
  settle();
  ASSERT_TRUE(app->importReport()) << noticeText();
  const std::string report = labelTexts(app->importReport());
  EXPECT_NE(report.find("Dropped the fill opacity of \u201cFilled\u201d (only the layer opacity is "
                        "kept)"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Applied the mask of \u201cShape\u201d without its feather"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("vector mask"), std::string::npos) << report;
}

TEST_F(AppTest, ThePsdDialogWarnsAndRetriesWithFewerColours) {
  writeBytes(home.path / "big.psd", *encodePsd(layeredDocument(80, 300, 4)));
  writeBytes(home.path / "blend.psd", compositeOnlyPsd());
  start();
  app->runCommand("onOpen");
  answer(path("big.psd"));
  ASSERT_TRUE(psdDialog(*app));
  const std::string warnings = labelTexts(psdDialog(*app));
  EXPECT_NE(warnings.find("This file has 80 layers"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("recommended limit of 200px"), std::string::npos) << warnings;
  psdDialog(*app)->cancelButton()->click();
  EXPECT_FALSE(psdDialog(*app));
  EXPECT_EQ(app->tabs().tabs().size(), 1u);

  app->runCommand("onOpen");
  answer(path("blend.psd"));
  psdDialog(*app)->modeRow()->button("composite")->click();
  psdDialog(*app)->confirmButton()->click();
  settle();
  ASSERT_TRUE(psdDialog(*app)) << "too many colours keeps the dialog open: " << noticeText();
  EXPECT_EQ(psdDialog(*app)->confirmButton()->text(), "Import with Color Reduction");
  EXPECT_NE(labelTexts(psdDialog(*app)).find("This file has 400 colors"), std::string::npos);
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
  psdDialog(*app)->confirmButton()->click();
  settle();
  EXPECT_FALSE(psdDialog(*app));
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_LE(active().editor->doc().palette.colors.size(), 256u);
  ASSERT_TRUE(app->importReport());
  EXPECT_NE(labelTexts(app->importReport()).find("Reduced 400 colors to "), std::string::npos);
}

TEST_F(AppTest, PsdFailuresCloseTheDialogWithTheirNotice) {
  Bytes deep = *encodePsd(newDocument(2, 2));
  deep[23] = 16;  // 16 bits per channel
  writeBytes(home.path / "deep.psd", deep);
  start();
  console.clear();
  app->runCommand("onOpen");
  answer(path("deep.psd"));
  ASSERT_TRUE(psdDialog(*app));
  psdDialog(*app)->confirmButton()->click();
  settle();
  EXPECT_FALSE(psdDialog(*app));
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_EQ(noticeText(), "Unsupported PSD format (RGB 8-bit only \u2014 16-bit)");
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0].rfind("Failed to load file: ", 0), 0u) << console[0];
}

// A PSB, a TIFF and a CMYK PSD in the home folder.
void writeUnreadFiles(const std::filesystem::path& home) {
  Bytes psb = *encodePsd(newDocument(2, 2));
  psb[5] = 2;  // version 2: the large document format
  writeBytes(home / "poster.psb", psb);
  writeBytes(home / "photo.tiff", Bytes{'I', 'I', '*', 0, 8, 0, 0, 0});
  Bytes cmyk = *encodePsd(newDocument(2, 2));
  cmyk[25] = 4;
  writeBytes(home / "print.psd", cmyk);
}

TEST_F(AppTest, AFileTheEditorDoesNotReadSaysWhichKindItIs) {
  writeUnreadFiles(home.path);
  start();
  const std::pair<const char*, const char*> cases[] = {
      {"poster.psb", "The editor does not read this kind of file: PSB (large document format)"},
      {"photo.tiff", "The editor does not read this kind of file: TIFF picture"},
  };
  for (const auto& [name, notice] : cases) {
    SCOPED_TRACE(name);
    console.clear();
    app->runCommand("onOpen");
    answer(path(name));
    settle();
    EXPECT_FALSE(psdDialog(*app));
    EXPECT_EQ(app->tabs().tabs().size(), 1u);
    EXPECT_EQ(noticeText(), notice);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("unsupportedFormat"), std::string::npos) << console[0];
  }
  app->runCommand("onOpen");
  answer(path("print.psd"));
  ASSERT_TRUE(psdDialog(*app));
  psdDialog(*app)->confirmButton()->click();
  settle();
  EXPECT_EQ(noticeText(), "Unsupported PSD format (RGB 8-bit only \u2014 CMYK Color)");
}

// The kind of file and the colour mode are worded in the user's language; every detail a
// format words has its text in both.
TEST_F(AppTest, AFileTheEditorDoesNotReadIsNamedInJapaneseToo) {
  for (const DocumentFormat& format : documentFormats())
    for (const auto& [detail, key] : format.importTexts.details)
      for (strings::Language language : {strings::Language::En, strings::Language::Ja})
        EXPECT_TRUE(strings::StringTable::forLanguage(language).has(key))
            << format.id << " " << key;
  writeUnreadFiles(home.path);
  start(R"({"ui.language": "ja"})");
  app->runCommand("onOpen");
  answer(path("poster.psb"));
  settle();
  EXPECT_EQ(noticeText(),
            "\u3053\u306e\u7a2e\u985e\u306e\u30d5\u30a1\u30a4\u30eb\u306f\u8aad\u307f\u8fbc"
            "\u3081\u307e\u305b\u3093: PSB\uff08\u30e9\u30fc\u30b8\u30c9\u30ad\u30e5\u30e1"
            "\u30f3\u30c8\u5f62\u5f0f\uff09");
  app->runCommand("onOpen");
  answer(path("print.psd"));
  ASSERT_TRUE(psdDialog(*app));
  psdDialog(*app)->confirmButton()->click();
  settle();
  EXPECT_EQ(noticeText(),
            strings::StringTable::forLanguage(strings::Language::Ja)
                .format("notice.psdUnsupported", {std::string("CMYK \u30ab\u30e9\u30fc")}));
}

TEST_F(AppTest, AnAsepriteFileWithTooManyColoursAsksFirst) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 300; ++i)
    pixels.insert(pixels.end(), {std::uint8_t(i % 256), std::uint8_t(i / 256), 9, 255});
  asetest::AseWriter ase(300, 1, 32);
  ase.frame().layer("Sky").cel(0, 0, 0, 300, 1, pixels, true);
  writeBytes(home.path / "sky.aseprite", ase.bytes());
  start();
  app->runCommand("onOpen");
  answer(path("sky.aseprite"));
  settle();
  ASSERT_TRUE(app->importQuestion());
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_NE(labelTexts(app->importQuestion()).find("This file has 300 colors"), std::string::npos);
  app->importQuestion()->actionButton("Import with Color Reduction")->click();
  settle();
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_LE(active().editor->doc().palette.colors.size(), 256u);
  ASSERT_TRUE(app->importReport());
  const std::string report = labelTexts(app->importReport());
  EXPECT_NE(report.find("The following conversions were applied:"), std::string::npos) << report;
  app->importReport()->actionButton("OK")->click();
  EXPECT_FALSE(app->importReport());

  app->runCommand("onOpen");
  answer(path("sky.aseprite"));
  settle();
  app->importQuestion()->actionButton("Cancel")->click();
  EXPECT_FALSE(app->importQuestion());
  EXPECT_EQ(app->tabs().tabs().size(), 2u);
}

// A picture of w × h where every f × f block has one colour, `colors` colours in all.
Bytes blockPicture(int w, int h, int f, int colors) {
  Bytes rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int c = ((y / f) * (w / f) + x / f) % colors;
      const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 4;
      rgba[at] = std::uint8_t(c % 256);
      rgba[at + 1] = std::uint8_t(c / 256 * 60);
      rgba[at + 2] = 30;
      rgba[at + 3] = 255;
    }
  return rgba;
}

TEST_F(AppTest, TheImageDialogStartsOnTheEnlargementAndKeepsTheAspect) {
  writeBytes(home.path / "big.png", *encodePng(blockPicture(256, 128, 4, 12), 256, 128));
  start();
  app->runCommand("onImportImage");
  answer(path("big.png"));
  ImageImportDialog* dialog = imageDialog(*app);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->intentRow()->value(), "edit");
  EXPECT_EQ(dialog->scaleRow()->value(), "1/4");
  EXPECT_EQ(dialog->resultSize(), (PixelSize{64, 32}));
  EXPECT_NE(labelTexts(dialog).find("Source: 256 × 128 → 64 × 32"), std::string::npos)
      << labelTexts(dialog);
  EXPECT_TRUE(dialog->overflowRow()->isVisibleTo(dialog))
      << "64 × 32 is wider than the 32 × 32 canvas";
  dialog->scaleRow()->button("custom")->click();
  dialog->widthField()->setText("100");
  emit dialog->widthField()->textEdited("100");
  EXPECT_EQ(dialog->heightField()->text(), "50");
  dialog->destRow()->button("tab")->click();
  EXPECT_FALSE(dialog->overflowRow()->isVisibleTo(dialog)) << "a new tab never asks";
  dialog->confirmButton()->click();
  EXPECT_FALSE(imageDialog(*app));
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_EQ(active().editor->doc().width, 100);
  EXPECT_EQ(active().editor->doc().height, 50);
  EXPECT_FALSE(app->files().pendingImport());
}

TEST_F(AppTest, ImportedPicturesBecomeLayersTabsOrReferences) {
  writeBytes(home.path / "many.png", *encodePng(blockPicture(40, 20, 1, 800), 40, 20));
  start();
  // A new tab of 800 colours is reduced to the palette, as a layer would be, and says so.
  app->runCommand("onImportImage");
  answer(path("many.png"));
  imageDialog(*app)->intentRow()->button("edit")->click();
  imageDialog(*app)->scaleRow()->button("original")->click();
  imageDialog(*app)->destRow()->button("tab")->click();
  imageDialog(*app)->confirmButton()->click();
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  const Document& tab = active().editor->doc();
  EXPECT_LE(tab.palette.colors.size(), 256u);
  for (std::uint8_t index : *tab.cels.begin()->second.pixels)
    ASSERT_LT(index, tab.palette.colors.size());
  ASSERT_TRUE(app->importReport());
  EXPECT_NE(labelTexts(app->importReport()).find("Reduced 800 colors to 255"), std::string::npos)
      << labelTexts(app->importReport());
  app->importReport()->actionButton("OK")->click();

  // As a layer on the first tab: one more layer, the canvas unchanged.
  app->tabs().activateTab(app->tabs().tabs()[0]->id);
  app->runCommand("onImportImage");
  answer(path("many.png"));
  imageDialog(*app)->intentRow()->button("edit")->click();
  imageDialog(*app)->scaleRow()->button("1/2")->click();
  imageDialog(*app)->destRow()->button("layer")->click();
  imageDialog(*app)->confirmButton()->click();
  EXPECT_EQ(active().editor->doc().layers.size(), 2u) << noticeText();
  EXPECT_EQ(active().editor->doc().width, 32);

  // As a reference: a picture float window of the tab, saved with it; the pixels stay.
  app->runCommand("onImportImage");
  answer(path("many.png"));
  imageDialog(*app)->intentRow()->button("reference")->click();
  imageDialog(*app)->confirmButton()->click();
  EXPECT_EQ(active().editor->doc().layers.size(), 2u);
  const auto& floats = app->floats().floats();
  ASSERT_EQ(floats.size(), 1u);
  EXPECT_EQ(floats.front().tabId, active().id);
  EXPECT_EQ(floats.front().kind, FloatWindow::Kind::Image);
  EXPECT_EQ(floats.front().name, "many");
  EXPECT_GT(floats.front().width(), 0);
  const auto saved = savedTabFloats(app->floats(), active().id);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(readFloats({{"floats", *saved}}).front().png.empty());
  EXPECT_FALSE(app->files().pendingImport());

  // Cancelled: nothing changes and the picture is let go.
  app->runCommand("onImportImage");
  answer(path("many.png"));
  imageDialog(*app)->onDismiss();
  EXPECT_FALSE(imageDialog(*app));
  EXPECT_FALSE(app->files().pendingImport());
}

TEST_F(AppTest, PaletteFilesComeInForThePalettePanel) {
  using host::testing::writeText;
  writeText(home.path / "warm.gpl", "GIMP Palette\nName: Warm\n255 0 0 Red\n255 128 0\n");
  writeText(home.path / "cool.hex", "00ffff\n0000ff\n");
  writeText(home.path / "bad.hex", "00ffff\nnot a colour\n");
  start();
  std::vector<std::optional<PaletteImportAnswer>> answers;
  const auto import = [&](std::optional<std::string> file) {
    app->dialogFlows().importPaletteFile(
        [&](std::optional<PaletteImportAnswer> a) { answers.push_back(a); });
    ASSERT_EQ(lastRequest().filters.at(0).extensions, (std::vector<std::string>{"hex", "gpl"}));
    answer(file);
  };
  import(path("warm.gpl"));
  ASSERT_TRUE(answers.back() && answers.back()->title);
  EXPECT_EQ(*answers.back()->title, "Warm");
  const Palette& palette = active().editor->doc().palette;
  ASSERT_EQ(palette.colors.size(), 3u);
  ASSERT_TRUE(palette.names);
  EXPECT_EQ(palette.names->at(1), "Red");
  import(path("cool.hex"));
  ASSERT_TRUE(answers.back() && answers.back()->title);
  EXPECT_EQ(*answers.back()->title, "cool.hex") << "without a title of its own, the file's name";
  const Palette before = active().editor->doc().palette;
  import(path("bad.hex"));
  ASSERT_TRUE(answers.back() && answers.back()->error);
  EXPECT_EQ(active().editor->doc().palette, before) << "a refused file changes nothing";
  import(std::nullopt);
  EXPECT_FALSE(answers.back()) << "a cancelled dialog answers nothing";
  import(path("missing.gpl"));
  ASSERT_TRUE(answers.back() && answers.back()->error) << "an unreadable file says why";
  EXPECT_EQ(*answers.back()->error, "No such file or directory (os error 2)");
  EXPECT_FALSE(answers.back()->title);
  EXPECT_EQ(active().editor->doc().palette, before);
}

TEST_F(AppTest, PasteImageWithoutAPictureSaysSo) {
  start();
  app->runCommand("onPasteImage");
  EXPECT_EQ(noticeText(), "There is no image on the clipboard");
  EXPECT_FALSE(imageDialog(*app));
}

}  // namespace
}  // namespace zek::testing
