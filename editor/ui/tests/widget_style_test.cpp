// The widgets' style sheet and the button's icons, as they are drawn.
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QPixmap>

#include "ui/testing/qt_test_app.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/style_sheet.hpp"
#include "ui/widgets/theme.hpp"

namespace zek {
namespace {

// A single flat colour lets columnsWith find the icon in a grabbed picture by exact comparison.
QIcon solidIcon(QColor color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// Columns of the picture that hold the colour somewhere.
std::vector<int> columnsWith(const QImage& image, QColor color) {
  // Columns are scanned from left to right and added once at the first match, so front() is the
  // colour's left edge and back() its right edge.
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixelColor(x, y) == color) {
        columns.push_back(x);
        break;
      }
  return columns;
}

// Buttons are children of the styled root, which gives them its style sheet and deletes them with
// it.
struct StyledRoot : ::testing::Test {
  QApplication& app = testing::qtTestApp();
  QWidget root;
  void SetUp() override { style::applyWidgetStyle(root); }
  Button* add(ButtonStyle look, const QString& text = "Save") {
    auto* button = new Button(text, look, &root);
    // Polishing applies the style sheet now, though the button has not been shown, so the size
    // hint on the next line already includes its rules.
    button->ensurePolished();
    button->resize(button->sizeHint());
    return button;
  }
};

// In each theme, each variant fills with its colour and its text stands out from it.
TEST_F(StyledRoot, VariantsPaintTheirThemesColoursWithReadableText) {
  for (const char* theme : {"light", "dark"}) {
    root.setProperty("theme", theme);
    // The sheet is applied again after the theme property changes. The check below confirms that
    // the looked-up theme follows the property before any colour is compared.
    style::applyWidgetStyle(root);
    const PanelTheme& t = panelThemeFor(&root);
    ASSERT_EQ(t.dark, std::string(theme) == "dark");
    const struct {
      ButtonVariant variant;
      QColor fill;
    } cases[] = {
        {ButtonVariant::Primary, t.accent},
        {ButtonVariant::Ai, t.accent},
        {ButtonVariant::Secondary, t.sunken},
        {ButtonVariant::Danger, t.dangerFill},
    };
    for (const auto& c : cases) {
      Button* button = add({.variant = c.variant});
      const QImage picture = button->grab().toImage();
      const std::string name =
          std::string(theme) + " " + buttonClasses(button->buttonStyle()).join(' ').toStdString();
      // Samples close to the left edge at mid height, where the fill shows and the centred text
      // does not reach.
      EXPECT_EQ(picture.pixelColor(4, picture.height() / 2), c.fill) << name;
      EXPECT_GE(contrastRatio(button->palette().color(QPalette::ButtonText), c.fill), 4.5) << name;
    }
  }
}

// Heights must grow strictly from one size to the next, and the small one may not fall below the
// style sheet's constant.
TEST_F(StyledRoot, SizesStepUpFromSmallToLarge) {
  const int sm = add({.size = ButtonSize::Sm})->sizeHint().height();
  const int md = add({.size = ButtonSize::Md})->sizeHint().height();
  const int lg = add({.size = ButtonSize::Lg})->sizeHint().height();
  EXPECT_LT(sm, md);
  EXPECT_LT(md, lg);
  EXPECT_GE(sm, style::kButtonHeightSm);
}

TEST_F(StyledRoot, TheRightIconFollowsTheTextInItsOwnRoom) {
  // Same text and variant without icons, as the baseline for the width.
  Button* plain = add({.variant = ButtonVariant::Ghost}, "Export");
  Button* both = add({.variant = ButtonVariant::Ghost}, "Export");
  both->setIconLeft(solidIcon(Qt::blue));
  both->setIconRight(solidIcon(Qt::red));
  // add() sized the button before it had icons, so it needs its new size hint before it is drawn.
  both->resize(both->sizeHint());
  // Two icons of 16 pixels need at least 32 more; the gaps beside them may add to that, hence no
  // exact width.
  EXPECT_GE(both->sizeHint().width(), plain->sizeHint().width() + 2 * 16);

  const QImage picture = both->grab().toImage();
  const auto blue = columnsWith(picture, Qt::blue);
  const auto red = columnsWith(picture, Qt::red);
  ASSERT_FALSE(blue.empty());
  ASSERT_FALSE(red.empty());
  // The last blue column lies before the first red one, so the icons neither overlap nor swap
  // sides.
  EXPECT_LT(blue.back(), red.front()) << "left icon, then the right one";
  EXPECT_GT(red.front(), picture.width() / 2);
  EXPECT_LT(red.back(), picture.width());
}

}  // namespace
}  // namespace zek
