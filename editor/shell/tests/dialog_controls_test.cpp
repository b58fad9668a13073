// The choice rows and drop-downs of every dialog: each row marks the chosen option so that
// it stands out from the others (and follows a press on another), and Escape in an open
// drop-down closes the drop-down only, the dialog staying open with what was chosen.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <map>

#include "app_fixture.hpp"
#include "ui/widgets/modal.hpp"
#include "ui/widgets/theme.hpp"
#include "window_tour.hpp"

namespace zek::testing {
namespace {

// The colour most pixels of the button show.
QColor groundOf(const QImage& shot, QWidget* box, QWidget* button) {
  const QRect r = QRect(button->mapTo(box, QPoint()), button->size())
                      .adjusted(2, 2, -2, -2)
                      .intersected(shot.rect());
  std::map<QRgb, int> counts;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y)];
  QRgb best = 0;
  for (int most = -1; const auto& [colour, n] : counts)
    if (n > most) best = colour, most = n;
  return QColor(best);
}

// The rows of choice buttons of the box: the push buttons that can be pressed, by their row.
std::vector<std::vector<QAbstractButton*>> choiceRows(QWidget* box) {
  std::map<QWidget*, std::vector<QAbstractButton*>> rows;
  for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
    if (!b->isCheckable() || !b->isVisibleTo(box) || qobject_cast<QCheckBox*>(b) ||
        qobject_cast<QRadioButton*>(b))
      continue;
    rows[b->parentWidget()].push_back(b);
  }
  // A list of pages down the side (one above the other, all at one x) is no choice row.
  std::vector<std::vector<QAbstractButton*>> out;
  for (auto& row : rows) {
    const std::vector<QAbstractButton*>& buttons = row.second;
    const int x = buttons.front()->x();
    const bool column = std::all_of(buttons.begin(), buttons.end(),
                                    [x](QAbstractButton* b) { return b->x() == x; });
    if (buttons.size() >= 2 && !column) out.push_back(buttons);
  }
  return out;
}

// Faults of the rows, one a line: a row without exactly one marked option, or a marked option
// painted too close to the others.
std::string unmarkedRows(QWidget* box, int& rowsSeen) {
  std::string faults;
  const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (const auto& row : choiceRows(box)) {
    ++rowsSeen;
    std::vector<QAbstractButton*> checked;
    for (QAbstractButton* b : row)
      if (b->isChecked()) checked.push_back(b);
    const std::string name = row.front()->text().toStdString() + "…";
    if (checked.size() != 1) {
      faults += "\n  row \"" + name + "\": " + std::to_string(checked.size()) + " options marked";
      continue;
    }
    const QColor marked = groundOf(shot, box, checked.front());
    for (QAbstractButton* b : row) {
      if (b == checked.front()) continue;
      const double contrast = contrastRatio(marked, groundOf(shot, box, b));
      if (contrast < 2)
        faults += "\n  row \"" + name + "\": \"" + checked.front()->text().toStdString() +
                  "\" on " + marked.name().toStdString() + " stands out " +
                  std::to_string(contrast).substr(0, 4) + ":1 from \"" + b->text().toStdString() +
                  "\"";
    }
  }
  return faults;
}

struct DialogControlsTest : AppTest {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 16, "doc.newHeight": 16})");
    addTwoColours(*app);
    // A tag, for the frame range lists.
    app->controller().frameActions().addFrame(100);
    const auto& frames = app->controller().frames();
    ASSERT_TRUE(app->controller().frameActions().addTag(frames.front().id, frames.back().id));
    window.resize(1280, 850);
    window.show();
    QApplication::processEvents();
  }
};

TEST_F(DialogControlsTest, EveryChoiceRowMarksTheChosenOptionAndFollowsAPress) {
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    app->settings().setSetting("appearance.theme", theme);
    QApplication::processEvents();
    int rowsSeen = 0;
    for (const auto& [kind, open] : everyDialog(*this)) {
      SCOPED_TRACE(kind);
      open();
      QApplication::processEvents();
      Modal* dialog = topModal(window);
      ASSERT_TRUE(dialog);
      EXPECT_EQ(unmarkedRows(dialog->box(), rowsSeen), "");
      // A press on another option marks it instead.
      for (const auto& row : choiceRows(dialog->box())) {
        QAbstractButton* other = nullptr;
        for (QAbstractButton* b : row)
          if (!b->isChecked() && b->isEnabled() && !other) other = b;
        if (!other) continue;
        QTest::mouseClick(other, Qt::LeftButton);
        QApplication::processEvents();
        if (topModal(window) != dialog) break;  // an option that closes (none should)
        EXPECT_TRUE(other->isChecked()) << other->text().toStdString();
      }
      int again = 0;
      if (topModal(window) == dialog) {
        EXPECT_EQ(unmarkedRows(dialog->box(), again), "");
      }
      closeDialogs(window);
    }
    // The sprite sheet's five rows, the sequence's two, the time-lapse's four at least.
    EXPECT_GE(rowsSeen, 11);
  }
}

TEST_F(DialogControlsTest, EscapeInAnOpenDropDownClosesTheDropDownOnly) {
  int dropDowns = 0;
  for (const auto& [kind, open] : everyDialog(*this)) {
    SCOPED_TRACE(kind);
    open();
    QApplication::processEvents();
    Modal* dialog = topModal(window);
    ASSERT_TRUE(dialog);
    const int before = dropDowns;
    for (QComboBox* combo : dialog->box()->findChildren<QComboBox*>()) {
      if (!combo->isVisibleTo(dialog->box()) || combo->count() < 2) continue;
      ++dropDowns;
      SCOPED_TRACE(combo->objectName().toStdString());
      combo->setCurrentIndex(1);
      combo->showPopup();
      QApplication::processEvents();
      QWidget* popup = QApplication::activePopupWidget();
      ASSERT_TRUE(popup);
      // Through the drop-down's window, as the window system hands a key on: the shortcut
      // check reaches the list first, and the drop-down closes there.
      ASSERT_TRUE(popup->windowHandle());
      QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_FALSE(QApplication::activePopupWidget());
      ASSERT_EQ(topModal(window), dialog) << "the dialog closed";
      EXPECT_EQ(combo->currentIndex(), 1);
    }
    // Escape once more closes the dialog.
    if (dropDowns > before) {
      QTest::keyClick(&window, Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_NE(topModal(window), dialog);
    }
    closeDialogs(window);
  }
  EXPECT_GE(dropDowns, 2);  // the frame ranges of the sequence and the sprite sheet
}

}  // namespace
}  // namespace zek::testing
