// Opening PSD and Aseprite files in the running shell: a new tab without a path, the report of
// what was converted, the question whether to import with fewer colours, and the notices of
// files that cannot be imported.

#include <QLabel>

#include "../../formats/tests/aseprite_test_writer.hpp"
#include "app_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "formats/psd/psd_export.hpp"
#include "shell/widgets/confirm_dialog.hpp"

namespace zek::testing {
namespace {

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// The texts of the dialog's labels, joined.
std::string dialogText(const QWidget* dialog) {
  std::string out;
  for (const QLabel* label : dialog->findChildren<QLabel*>()) out += label->text().toStdString() + "\n";
  return out;
}

TEST_F(AppTest, APsdFileOpensInANewTabWithoutAPath) {
  Document doc = newDocument(3, 2);
  doc.layers[0].name = "Ink";
  doc.palette.colors.push_back(packColor(255, 0, 0));
  doc.cels.begin()->second.pixels = std::make_shared<Bytes>(Bytes{1, 0, 0, 0, 0, 1});
  writeBytes(home.path / "art.psd", *encodePsd(doc));
  start(R"({"ui.language": "en"})");
  app->onOpen();
  answer(path("art.psd"));
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_TRUE(active().untitled());
  EXPECT_FALSE(active().filePath);
  const Document& opened = active().editor->doc();
  EXPECT_EQ(opened.width, 3);
  ASSERT_EQ(opened.layers.size(), 1u);
  EXPECT_EQ(opened.layers[0].name, "Ink");
  EXPECT_EQ(*opened.cels.begin()->second.pixels, (Bytes{1, 0, 0, 0, 0, 1}));
  EXPECT_FALSE(app->importReport()) << "nothing was converted";
  EXPECT_FALSE(app->notice());
}

TEST_F(AppTest, TooManyColoursAskFirstThenImportReducedAndReportIt) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 300; ++i) pixels.insert(pixels.end(), {std::uint8_t(i % 256), std::uint8_t(i / 256), 9, 255});
  asetest::AseWriter ase(300, 1, 32);
  ase.frame().layer("Sky").cel(0, 0, 0, 300, 1, pixels, true);
  writeBytes(home.path / "sky.aseprite", ase.bytes());
  start(R"({"ui.language": "en"})");
  app->onOpen();
  answer(path("sky.aseprite"));
  ASSERT_TRUE(app->importQuestion());
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_NE(dialogText(app->importQuestion()).find("This file has 300 colors"), std::string::npos)
      << dialogText(app->importQuestion());
  app->importQuestion()->actionButton("Import with Color Reduction")->click();
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_LE(active().editor->doc().palette.colors.size(), 256u);
  ASSERT_TRUE(app->importReport());
  const std::string report = dialogText(app->importReport());
  EXPECT_NE(report.find("The following conversions were applied:"), std::string::npos) << report;
  EXPECT_NE(report.find("Reduced 300 colors to "), std::string::npos) << report;
  app->importReport()->actionButton("OK")->click();
  EXPECT_FALSE(app->importReport());

  // Cancelled, nothing opens.
  app->onOpen();
  answer(path("sky.aseprite"));
  app->importQuestion()->actionButton("Cancel")->click();
  EXPECT_FALSE(app->importQuestion());
  EXPECT_EQ(app->tabs().tabs().size(), 2u);
}

TEST_F(AppTest, APsdThatCannotBeImportedSaysWhyAndOpensNoTab) {
  Bytes deep = *encodePsd(newDocument(2, 2));
  deep[23] = 16;  // 16 bits per channel
  writeBytes(home.path / "deep.psd", deep);
  start(R"({"ui.language": "en"})");
  console.clear();
  app->onOpen();
  answer(path("deep.psd"));
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_EQ(noticeText(), "Unsupported PSD format (RGB 8-bit only \u2014 16-bit)");
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0].rfind("Failed to load file: ", 0), 0u) << console[0];
}

}  // namespace
}  // namespace zek::testing
