#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "ui/testing/qt_test_app.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek {
namespace {

TEST(Button, StyleClassesFollowVariantSizeAndLooks) {
  struct Case {
    ButtonStyle style;
    QString classes;
  } cases[] = {
      {{}, "btn primary"},
      {{.variant = ButtonVariant::Ai, .size = ButtonSize::Sm}, "btn ai sm"},
      {{.variant = ButtonVariant::Secondary, .size = ButtonSize::Lg}, "btn secondary lg"},
      {{.variant = ButtonVariant::Ghost, .pixel = true}, "btn ghost pixel"},
      {{.variant = ButtonVariant::Danger, .block = true, .className = "wide"},
       "btn danger block wide"},
      {{.variant = ButtonVariant::DangerOutline}, "btn danger-outline"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(buttonClasses(c.style).join(' '), c.classes);
    testing::qtTestApp();
    Button button("OK", c.style);
    EXPECT_EQ(button.property("class").toString(), c.classes);
  }
}

// Records the keys that reach it, as the keyboard dispatcher would.
struct KeyRecorder : QWidget {
  int escapes = 0;
  KeyRecorder(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) ++escapes;
  }
};

struct WindowFixture : ::testing::Test {
  QApplication& app = testing::qtTestApp();  // before any widget member
  QWidget window;
  KeyRecorder* field = nullptr;
  int dismissals = 0;

  void SetUp() override {
    testing::qtTestApp();
    window.resize(800, 600);
    field = new KeyRecorder(&window);
    window.show();
    field->setFocus();
  }
  Modal* openModal(ModalOptions options = {}) {
    auto* modal = new Modal(&window, std::move(options));
    modal->onDismiss = [this] { ++dismissals; };
    return modal;
  }
};

TEST_F(WindowFixture, BackdropClickDismissesUnlessTurnedOffAndBoxClicksNeverDo) {
  for (bool scrim : {true, false}) {
    dismissals = 0;
    Modal* modal = openModal({.title = "Title", .dismissOnScrim = scrim});
    EXPECT_EQ(modal->geometry(), window.rect());
    QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dismissals, scrim ? 1 : 0);
    QTest::mouseClick(modal->box(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dismissals, scrim ? 1 : 0);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(dismissals, scrim ? 2 : 1);
    delete modal;
  }
}

TEST_F(WindowFixture, EscapeClosesOnlyTheTopModalAndGoesNoFurther) {
  int firstDismissed = 0, secondDismissed = 0;
  auto* first = new Modal(&window, {});
  first->onDismiss = [&] { ++firstDismissed; };
  auto* second = new Modal(&window, {});
  second->onDismiss = [&] {
    ++secondDismissed;
    second->hide();  // a closed dialog still waiting for deletion takes no Escape
  };
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(secondDismissed, 1);
  EXPECT_EQ(firstDismissed, 0) << "the dialog below stays open";
  EXPECT_EQ(field->escapes, 0);
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(firstDismissed, 1);
  EXPECT_EQ(secondDismissed, 1);
  EXPECT_EQ(field->escapes, 0);
  delete first;
  delete second;
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(field->escapes, 1);  // with no dialog open, the key goes on as usual
}

TEST_F(WindowFixture, ModalHeadBodyAndFooter) {
  Modal* modal =
      openModal({.title = "<b>agent.zek</b>", .width = 360, .footerLayout = FooterLayout::Stack});
  auto* title = modal->box()->findChild<QLabel*>("modalTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->textFormat(), Qt::PlainText);
  EXPECT_EQ(title->text(), "<b>agent.zek</b>");
  EXPECT_EQ(modal->accessibleName(), "<b>agent.zek</b>");
  EXPECT_EQ(modal->box()->width(), 360);
  EXPECT_EQ(modal->footer(), nullptr);
  modal->addFooterWidget(new QLabel("x"));
  ASSERT_NE(modal->footer(), nullptr);
  EXPECT_NE(qobject_cast<QVBoxLayout*>(modal->footer()->layout()), nullptr);
  delete modal;

  Modal* hidden = openModal({.title = "Hidden", .titleHidden = true});
  EXPECT_EQ(hidden->box()->findChild<QLabel*>("modalTitle"), nullptr);
  delete hidden;
}

TEST_F(WindowFixture, ConfirmDialogButtonsFollowTheActions) {
  std::vector<std::string> clicks;
  const auto action = [&](QString label, ActionKind kind, bool focus = false) {
    return ConfirmAction{label, kind, focus,
                         [&clicks, label] { clicks.push_back(label.toStdString()); }};
  };
  for (FooterLayout layout : {FooterLayout::Row, FooterLayout::Stack}) {
    clicks.clear();
    ConfirmDialog dialog(
        &window, "Close?", "Body <i>text</i>",
        {action("Cancel", ActionKind::Default, true), action("Don't Save", ActionKind::Danger),
         action("Save", ActionKind::Primary), action("Later", ActionKind::Plain)},
        layout);
    EXPECT_EQ(dialog.property("role").toString(), "alertdialog");
    const QString expected[] = {"btn secondary sm", "btn danger-outline sm", "btn ai sm",
                                "btn secondary sm"};
    ASSERT_EQ(dialog.buttons().size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const QString classes = dialog.buttons()[i]->property("class").toString();
      EXPECT_EQ(classes, layout == FooterLayout::Stack
                             ? QString(expected[i]).replace(" sm", " sm block")
                             : expected[i]);
    }
    EXPECT_EQ(window.focusWidget(), dialog.actionButton("Cancel"));
    QTest::mouseClick(dialog.actionButton("Save"), Qt::LeftButton);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Save"}));
    auto* body = dialog.box()->findChild<QLabel*>("modalBody");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->textFormat(), Qt::PlainText);
  }
}

}  // namespace
}  // namespace zek
