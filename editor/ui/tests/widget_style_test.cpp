// The widgets' style sheet and the button's icons, as they are drawn.
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QPixmap>

#include "ui/testing/qt_test_app.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/style_sheet.hpp"

namespace zek {
namespace {

QIcon solidIcon(QColor color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// Columns of the picture that hold the colour somewhere.
std::vector<int> columnsWith(const QImage& image, QColor color) {
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixelColor(x, y) == color) {
        columns.push_back(x);
        break;
      }
  return columns;
}

struct StyledRoot : ::testing::Test {
  QApplication& app = testing::qtTestApp();
  QWidget root;
  void SetUp() override { style::applyWidgetStyle(root); }
  Button* add(ButtonStyle look, const QString& text = "Save") {
    auto* button = new Button(text, look, &root);
    button->ensurePolished();
    button->resize(button->sizeHint());
    return button;
  }
};

TEST_F(StyledRoot, VariantsPaintTheirTones) {
  const struct {
    ButtonVariant variant;
    style::Tone tone;
  } cases[] = {
      {ButtonVariant::Primary, style::Tone::Ai500},
      {ButtonVariant::Ai, style::Tone::Ai500},
      {ButtonVariant::Secondary, style::Tone::Gray100},
      {ButtonVariant::Danger, style::Tone::Danger},
  };
  for (const auto& c : cases) {
    Button* button = add({.variant = c.variant});
    const QImage picture = button->grab().toImage();
    EXPECT_EQ(picture.pixelColor(4, picture.height() / 2), style::color(c.tone))
        << buttonClasses(button->buttonStyle()).join(' ').toStdString();
  }
}

TEST_F(StyledRoot, SizesStepUpFromSmallToLarge) {
  const int sm = add({.size = ButtonSize::Sm})->sizeHint().height();
  const int md = add({.size = ButtonSize::Md})->sizeHint().height();
  const int lg = add({.size = ButtonSize::Lg})->sizeHint().height();
  EXPECT_LT(sm, md);
  EXPECT_LT(md, lg);
  EXPECT_GE(sm, style::kButtonHeightSm);
}

TEST_F(StyledRoot, TheRightIconFollowsTheTextInItsOwnRoom) {
  Button* plain = add({.variant = ButtonVariant::Ghost}, "Export");
  Button* both = add({.variant = ButtonVariant::Ghost}, "Export");
  both->setIconLeft(solidIcon(Qt::blue));
  both->setIconRight(solidIcon(Qt::red));
  both->resize(both->sizeHint());
  EXPECT_GE(both->sizeHint().width(), plain->sizeHint().width() + 2 * 16);

  const QImage picture = both->grab().toImage();
  const auto blue = columnsWith(picture, Qt::blue);
  const auto red = columnsWith(picture, Qt::red);
  ASSERT_FALSE(blue.empty());
  ASSERT_FALSE(red.empty());
  EXPECT_LT(blue.back(), red.front()) << "left icon, then the right one";
  EXPECT_GT(red.front(), picture.width() / 2);
  EXPECT_LT(red.back(), picture.width());
}

}  // namespace
}  // namespace zek
