#pragma once
// A square pressable icon button (40 × 40 with a 19 px icon, smaller in a short rail) whose active
// state is mirrored in the properties "active" and the accessible checked state; its shortcut text
// sits in its lower-right corner. And the hover label that wraps a control and shows its name
// with the shortcut beside it.
#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QRectF>
#include <string>

namespace zek {

class ToolButton : public QAbstractButton {
 public:
  // `icon` names a panel icon.
  ToolButton(std::string icon, QWidget* parent = nullptr);

  void setActive(bool active);
  bool active() const { return active_; }
  // The shortcut text drawn in the corner ("" for none).
  void setKbd(const QString& kbd);
  const QString& kbd() const { return kbd_; }
  // Where and in which font the corner shows the shortcut: right-aligned at the foot of `box`,
  // in 9 px, or smaller (down to 6 px) for a key as long as "Shift+U", so that it shows whole.
  // One that would not fit even so (on a group button of a short rail) is left to the tooltip:
  // `text` is then empty.
  struct Corner {
    QRectF box;
    QFont font;
    QString text;
  };
  Corner corner() const;
  // Sets the accessible name and, unless `withTitle` is false, the tooltip.
  void setLabel(const QString& label, bool withTitle = true);
  void setIconName(std::string icon);
  const std::string& iconName() const { return icon_; }
  // Draws a small triangle in the lower-right corner (a group of tools).
  void setGroupMark(bool on) {
    groupMark_ = on;
    update();
  }
  void setHot(bool hot) {
    hot_ = hot;
    update();
  }

  // The button's side: 40 px, less where a rail is short of room; the icon keeps its share.
  void setSide(int side);
  QSize sizeHint() const override { return size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::string icon_;
  QString kbd_;
  bool active_ = false;
  bool hover_ = false;
  bool hot_ = false;
  bool groupMark_ = false;
};

enum class TipSide { Top, Right, Bottom };

// Shows `label` and `kbd` 7 px off the given side of the wrapped widget while the pointer is
// over it or the keyboard has moved the focus onto it; never takes pointer events. A press, the
// pointer leaving (unless the keyboard holds the focus there) or the widget hiding takes it away.
class HoverTip : public QObject {
 public:
  HoverTip(QWidget* target, TipSide side = TipSide::Top);
  ~HoverTip() override;

  void setText(const QString& label, const QString& kbd);
  // The label while shown, else nullptr.
  QLabel* shownLabel() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show();
  void hide();

  QWidget* target_;
  TipSide side_;
  QString label_, kbd_;
  QPointer<QLabel> tip_;
  bool keyboardFocus_ = false;  // the focus came by Tab or a shortcut
};

}  // namespace zek
