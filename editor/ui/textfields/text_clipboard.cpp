/*
 * Passes clipboard text straight to and from Qt's application clipboard, so a QGuiApplication must
 * exist before either call.
 */
#include "ui/textfields/text_clipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>

namespace zek {

QString SystemTextClipboard::readClipboardText() {
  return QGuiApplication::clipboard()->text();
}

void SystemTextClipboard::writeClipboardText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

}  // namespace zek
