#pragma once
// A row of segments (26 px high) in a sunken frame, and its segments: buttons whose active
// state is mirrored in the property "active" and the accessible checked state; icon-only
// segments are 26 px wide; the active one is filled with the accent colour.
#include <QFrame>
#include <QPushButton>
#include <functional>
#include <string>

class QHBoxLayout;

namespace zek {

class SegmentedOption : public QPushButton {
 public:
  // `icon` names a panel icon ("" for a text segment).
  SegmentedOption(const QString& text, std::string icon = {}, QWidget* parent = nullptr);
  void setActive(bool active);
  bool active() const { return property("active").toBool(); }
  // Redraws the icon in the colour of the current state.
  void refreshIcon();
  // A segment that draws its own picture (dither patterns, stairs, brush previews).
  void setPicture(const QPixmap& picture);

 private:
  std::string icon_;
};

class SegmentedControl : public QFrame {
 public:
  explicit SegmentedControl(const QString& ariaLabel, QWidget* parent = nullptr);
  SegmentedOption* add(const QString& text, std::string icon, const QString& title,
                       std::function<void()> onClick);

 private:
  QHBoxLayout* row_;
};

// Re-reads the style of a widget after a dynamic property changed.
void restyle(QWidget* widget);

}  // namespace zek
