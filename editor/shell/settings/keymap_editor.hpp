#pragma once
// The Shortcuts page: the two presets (each asks first), one row per listed command in its
// group with its conflict mark, its further bindings and its key button, the macOS note on
// function keys and the reserved keys. A key button captures the next key press. While it
// captures, or while the preset question is open, Escape ends that instead of closing the
// dialog (`escapeGuardChanged` tells the dialog).
// Parts by object name: "preset-zek", "preset-aseprite", "key-<id>", "conflict-<id>",
// "alias-<id>", "fnKeyNote".
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "ui/keymap/keymap.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek {

class SettingsStore;
namespace strings {
class StringTable;
}

class KeymapEditor : public QWidget {
  Q_OBJECT

 public:
  KeymapEditor(SettingsStore& store, const strings::StringTable& strings, KeyPlatform platform,
               QWidget* dialogParent);
  ~KeymapEditor() override;

  void refresh();
  std::optional<KeymapCommand> capturing() const { return capturing_; }
  ConfirmDialog* presetQuestion() const { return question_; }

 signals:
  // Escape ends a capture or the preset question (on) rather than closing the dialog.
  void escapeGuardChanged(bool on);

 private:
  void startCapture(KeymapCommand command);
  void endCapture();
  void captured(const std::string& binding);
  void askPreset(const char* presetId, const char* labelKey);
  void guardChanged();
  bool filterKey(QEvent* event);
  class CaptureFilter;

  SettingsStore& store_;
  const strings::StringTable& strings_;
  KeyPlatform platform_;
  QWidget* dialogParent_;
  std::optional<KeymapCommand> capturing_;
  std::unique_ptr<CaptureFilter> filter_;
  QPointer<ConfirmDialog> question_;
  bool guarded_ = false;
};

}  // namespace zek
