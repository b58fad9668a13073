/*
 * Turns a Qt key press into the KeyEvent the shortcut map reads. keyEventFromQt takes the key code
 * and modifiers from the event, gets the key's name from keyNameFromQt and sets the four modifier
 * flags. Both steps depend on kCommandIsControl, so that the name of a pressed modifier key and
 * the flag it raises agree on macOS too.
 */
#include "ui/keymap/qt_key_event.hpp"

#include <QString>

namespace zek {
namespace {

#ifdef __APPLE__
constexpr bool kCommandIsControl = true;  // Qt swaps Control and Meta on macOS
#else
constexpr bool kCommandIsControl = false;
#endif

struct NamedKey {
  int key;
  const char* name;
};

// Searched before the numeric ranges, by first match. Several codes share a name: Shift+Tab
// arrives as Key_Backtab and still reads as "Tab", with Shift left to the event's flag.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Escape, "Escape"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Tab"},
    {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Return, "Enter"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Pause, "Pause"},
    {Qt::Key_Print, "PrintScreen"},
    {Qt::Key_Clear, "Clear"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_Left, "ArrowLeft"},
    {Qt::Key_Up, "ArrowUp"},
    {Qt::Key_Right, "ArrowRight"},
    {Qt::Key_Down, "ArrowDown"},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Shift, "Shift"},
    {Qt::Key_Control, kCommandIsControl ? "Meta" : "Control"},
    {Qt::Key_Meta, kCommandIsControl ? "Control" : "Meta"},
    {Qt::Key_Alt, "Alt"},
    {Qt::Key_AltGr, "AltGraph"},
    {Qt::Key_CapsLock, "CapsLock"},
    {Qt::Key_NumLock, "NumLock"},
    {Qt::Key_ScrollLock, "ScrollLock"},
    {Qt::Key_Super_L, "Meta"},
    {Qt::Key_Super_R, "Meta"},
    {Qt::Key_Menu, "ContextMenu"},
    {Qt::Key_Help, "Help"},
    {Qt::Key_Space, " "},
    {Qt::Key_unknown, "Unidentified"},
};

}  // namespace

std::string keyNameFromQt(int key, Qt::KeyboardModifiers modifiers) {
  for (const auto& named : kNamedKeys)
    if (named.key == key) return named.name;
  // The function key codes are consecutive, so the offset gives the number: Key_F5 - Key_F1 + 1 =
  // 5 gives "F5".
  if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
    return std::string("F").append(std::to_string(key - Qt::Key_F1 + 1));
  if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay) return "Dead";
  // Below U+0100 Qt's key codes are the characters themselves, letters in upper case.
  if (key > 0x20 && key <= 0xff && key != 0x7f) {
    QChar c(key);
    // Only Shift decides the case, Caps Lock does not: Key_A is 0x41 and gives "a" without Shift,
    // "A" with it.
    if (c.isLetter() && !modifiers.testFlag(Qt::ShiftModifier)) c = c.toLower();
    return QString(c).toStdString();
  }
  return "Unidentified";
}

KeyEvent keyEventFromQt(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  KeyEvent out;
  out.key = keyNameFromQt(event.key(), mods);
  const bool control = mods.testFlag(Qt::ControlModifier);
  const bool meta = mods.testFlag(Qt::MetaModifier);
  out.ctrl = kCommandIsControl ? meta : control;
  out.meta = kCommandIsControl ? control : meta;
  out.shift = mods.testFlag(Qt::ShiftModifier);
  out.alt = mods.testFlag(Qt::AltModifier);
  return out;
}

}  // namespace zek
