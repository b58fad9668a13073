// About Zek Editor in the running shell: icon, one wordmark for the theme, the selectable
// version, and every bundled licence reachable as plain text in a view over the dialog.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app_fixture.hpp"
#include "shell/about/about_dialog.hpp"
#include "shell/about/licences.hpp"

namespace zek::testing {
namespace {

TEST(AboutRules, TheWhiteWordmarkIsForTheDarkThemeOrADarkSystem) {
  const struct {
    const char* theme;
    bool systemDark;
    bool white;
  } cases[] = {{"dark", false, true},
               {"light", true, false},
               {"", true, true},
               {"", false, false},
               {"system", true, true}};
  for (const auto& c : cases)
    EXPECT_EQ(aboutUsesWhiteWordmark(c.theme, c.systemDark), c.white) << c.theme;
}

TEST(AboutRules, EveryListedLicenceIsBuiltIn) {
  ASSERT_GE(bundledLicences().size(), 10u);
  for (const LicenceEntry& entry : bundledLicences()) {
    const std::string_view text = licenceText(entry.file);
    EXPECT_GT(text.size(), 200u) << entry.file;
  }
  EXPECT_NE(licenceText("qt.txt").find("GNU LESSER GENERAL PUBLIC LICENSE"),
            std::string_view::npos);
  EXPECT_TRUE(licenceText("nothing.txt").empty());
}

struct AboutTest : AppTest {
  AboutDialog* dialog() {
    return static_cast<AboutDialog*>(app->dialogFlows().dialog(FlowDialog::About));
  }
};

TEST_F(AboutTest, ShowsIconWordmarkAndVersionAndClosesOnEscape) {
  start();
  window.setProperty("theme", "dark");
  app->runCommand("onOpenAbout");
  AboutDialog* d = dialog();
  ASSERT_TRUE(d);
  EXPECT_TRUE(app->modalOpen());
  EXPECT_EQ(d->accessibleName(), "About Zek Editor");
  EXPECT_EQ(d->box()->width(), 280);
  const QImage icon = d->findChild<QLabel*>("appIcon")->pixmap().toImage();
  const int scale = icon.width() / 32;
  ASSERT_GE(scale, 2);
  // Drawn without smoothing: each icon pixel is a block of equal device pixels.
  for (int y = 8; y < 24; ++y)
    for (int x = 8; x < 24; ++x)
      ASSERT_EQ(icon.pixel(x * scale, y * scale), icon.pixel(x * scale + 1, y * scale + 1));
  auto* dark = d->findChild<QLabel*>("wordmark");
  auto* white = d->findChild<QLabel*>("wordmarkWhite");
  EXPECT_FALSE(dark->isVisibleTo(d));
  EXPECT_TRUE(white->isVisibleTo(d));
  EXPECT_EQ(white->size(), QSize(160, 24));
  EXPECT_EQ(white->accessibleName(), "Zek Editor");
  auto* version = d->findChild<QLabel*>("version");
  EXPECT_EQ(version->text(), "v0.15.0");
  EXPECT_TRUE(version->textInteractionFlags() & Qt::TextSelectableByMouse);

  press(*d, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(dialog());
  window.setProperty("theme", "light");
  app->runCommand("onOpenAbout");
  EXPECT_TRUE(dialog()->findChild<QLabel*>("wordmark")->isVisibleTo(dialog()));
}

TEST_F(AboutTest, TheLicencesOpenOverAboutAndEscapeClosesThemFirst) {
  start();
  app->runCommand("onOpenAbout");
  dialog()->findChild<QPushButton*>("licences")->click();
  LicenceDialog* licences = dialog()->licences();
  ASSERT_TRUE(licences);
  auto* list = licences->findChild<QListWidget*>("licenceList");
  auto* text = licences->findChild<QPlainTextEdit*>("licenceText");
  EXPECT_EQ(list->count(), static_cast<int>(bundledLicences().size()));
  EXPECT_TRUE(text->isReadOnly());
  const auto entries = bundledLicences();
  for (int row = 0; row < list->count(); ++row) {
    list->setCurrentRow(row);
    const std::string_view file = licenceText(entries[row].file);
    const std::string firstLine(file.substr(0, file.find('\n')));
    EXPECT_TRUE(text->toPlainText().startsWith(QString::fromStdString(firstLine)))
        << entries[row].name;
    EXPECT_GT(text->toPlainText().size(), 200) << entries[row].name;
  }
  press(*licences, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(dialog()->licences() && dialog()->licences()->isVisible());
  ASSERT_TRUE(dialog()) << "About stays open under the licences";
  press(*dialog(), Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(dialog());
}

}  // namespace
}  // namespace zek::testing
