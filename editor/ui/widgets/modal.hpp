#pragma once
// The frame every dialog is built on: a backdrop over the whole window holding the dialog box
// (head with icon and title, body, footer). It never waits: `onDismiss` is called on Escape
// and, when allowed, on a click on the backdrop; the owner decides what closing means.
#include <QFrame>
#include <QIcon>
#include <functional>
#include <memory>

#include "ui/widgets/style_sheet.hpp"

namespace zek {

class EscapeHandler;

enum class FooterLayout { Row, Stack };

struct ModalOptions {
  QString title;  // shown as plain text
  QIcon icon;
  int width = style::kModalWidth;
  bool dismissOnScrim = true;
  QString role = "dialog";
  bool titleHidden = false;
  FooterLayout footerLayout = FooterLayout::Row;
  QString className;
};

class Modal : public QWidget {
 public:
  Modal(QWidget* window, ModalOptions options);
  ~Modal() override;

  std::function<void()> onDismiss;

  const ModalOptions& options() const { return options_; }
  QFrame* box() const { return box_; }
  // The body, shown only once content is given.
  void setContent(QWidget* content);
  // Footer widgets in a row, or stacked full width.
  void addFooterWidget(QWidget* widget);
  QWidget* footer() const { return footer_; }
  // A hidden dialog takes no Escape; shown again, it is the top one.
  void setVisible(bool visible) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void dismiss();

  ModalOptions options_;
  QFrame* box_ = nullptr;
  QWidget* footer_ = nullptr;
  std::unique_ptr<EscapeHandler> escape_;
};

}  // namespace zek
