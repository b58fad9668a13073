#include <gtest/gtest.h>

#include <QKeyEvent>

#include "core/util/json.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/keymap/qt_key_event.hpp"
#include "ui/testing/qt_test_app.hpp"

namespace zek {
namespace {

// Each event carries a misleading text: the name must come from the key code.
QKeyEvent keyPress(int key, Qt::KeyboardModifiers mods, const QString& text = "\x13") {
  return QKeyEvent(QEvent::KeyPress, key, mods, text);
}

TEST(QtKeyEvent, NamesComeFromTheKeyCodeAndModifiers) {
  testing::qtTestApp();
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    const char* name;
  } cases[] = {
      {Qt::Key_S, Qt::ControlModifier, "s"},
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "S"},
      {Qt::Key_K, Qt::NoModifier, "k"},
      {Qt::Key_1, Qt::NoModifier, "1"},
      {Qt::Key_Plus, Qt::ShiftModifier, "+"},
      {Qt::Key_Plus, Qt::KeypadModifier, "+"},
      {Qt::Key_Equal, Qt::ControlModifier, "="},
      {Qt::Key_Minus, Qt::NoModifier, "-"},
      {Qt::Key_Comma, Qt::ControlModifier, ","},
      {Qt::Key_Slash, Qt::NoModifier, "/"},
      {Qt::Key_Space, Qt::NoModifier, " "},
      {Qt::Key_Left, Qt::AltModifier, "ArrowLeft"},
      {Qt::Key_Right, Qt::NoModifier, "ArrowRight"},
      {Qt::Key_Up, Qt::NoModifier, "ArrowUp"},
      {Qt::Key_Down, Qt::NoModifier, "ArrowDown"},
      {Qt::Key_Backspace, Qt::AltModifier, "Backspace"},
      {Qt::Key_Delete, Qt::NoModifier, "Delete"},
      {Qt::Key_Return, Qt::NoModifier, "Enter"},
      {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
      {Qt::Key_Escape, Qt::NoModifier, "Escape"},
      {Qt::Key_Tab, Qt::NoModifier, "Tab"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "Tab"},
      {Qt::Key_Home, Qt::NoModifier, "Home"},
      {Qt::Key_End, Qt::NoModifier, "End"},
      {Qt::Key_F1, Qt::NoModifier, "F1"},
      {Qt::Key_F12, Qt::NoModifier, "F12"},
      {Qt::Key_Shift, Qt::ShiftModifier, "Shift"},
      {Qt::Key_Alt, Qt::AltModifier, "Alt"},
      {Qt::Key_CapsLock, Qt::NoModifier, "CapsLock"},
      {Qt::Key_Adiaeresis, Qt::NoModifier, "ä"},
      {Qt::Key_Dead_Acute, Qt::NoModifier, "Dead"},
      {Qt::Key_unknown, Qt::NoModifier, "Unidentified"},
  };
  for (const auto& c : cases) {
    const auto event = keyPress(c.key, c.mods);
    EXPECT_EQ(keyEventFromQt(event).key, c.name) << std::hex << c.key;
  }
}

TEST(QtKeyEvent, ModifiersReachTheShortcutMap) {
  testing::qtTestApp();
  const auto event = keyEventFromQt(
      keyPress(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
  EXPECT_TRUE(event.ctrl || event.meta);
  EXPECT_TRUE(event.shift);
  EXPECT_TRUE(event.alt);

  const Keymap keymap(Json::object());
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    KeymapCommand command;
    bool matches;
  } cases[] = {
      {Qt::Key_S, Qt::ControlModifier, KeymapCommand::fileSave, true},
      {Qt::Key_S, Qt::MetaModifier, KeymapCommand::fileSave, true},
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, KeymapCommand::fileSave, false},
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, KeymapCommand::fileSaveAs, true},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, KeymapCommand::viewZoomIn, true},
      {Qt::Key_Left, Qt::AltModifier, KeymapCommand::timelineMoveFrameLeft, true},
      {Qt::Key_P, Qt::NoModifier, KeymapCommand::toolPen, true},
      {Qt::Key_P, Qt::ShiftModifier, KeymapCommand::toolPen, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keymap.matches(keyEventFromQt(keyPress(c.key, c.mods)), c.command), c.matches)
        << keymapCommandId(c.command);
  EXPECT_EQ(keyComboFromEvent(
                keyEventFromQt(keyPress(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier))),
            "Shift+Mod+K");
}

}  // namespace
}  // namespace zek
