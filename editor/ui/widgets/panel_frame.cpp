/*
 * Builds a panel once, from its options, as a column of header, body and footer. Header and footer
 * are left out when the options give nothing for them, and their getters then answer nullptr,
 * while the body exists in every panel and has a layout ready for content.
 */
#include "ui/widgets/panel_frame.hpp"

#include <QBoxLayout>
#include <QLabel>
#include <QStringList>

namespace zek {

PanelFrame::PanelFrame(PanelFrameOptions o, QWidget* parent) : QFrame(parent) {
  QStringList classes{"panel"};
  if (o.variant == PanelVariant::Floating) classes << "floating";
  if (o.variant == PanelVariant::Pixel) classes << "pixel";
  if (o.sunken) classes << "sunken";
  if (!o.className.isEmpty()) classes << o.className;
  setProperty("class", classes.join(' '));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Tests whether a title or count was given, not whether it has text, so an empty title still
  // makes a header.
  if (o.title || !o.icon.isNull() || o.actions || o.count) {
    header_ = new QWidget(this);
    header_->setObjectName("panelHeader");
    auto* row = new QHBoxLayout(header_);
    if (!o.icon.isNull()) {
      auto* icon = new QLabel(header_);
      icon->setPixmap(o.icon.pixmap(16, 16));
      row->addWidget(icon);
    }
    auto addText = [&](const QString& text, const char* name) {
      auto* label = new QLabel(text, header_);
      label->setObjectName(name);
      label->setTextFormat(Qt::PlainText);
      row->addWidget(label);
    };
    if (o.title) addText(*o.title, "panelTitle");
    if (o.count) addText(*o.count, "panelCount");
    row->addStretch();
    // Adding the widget to the layout makes the header its parent, and so its owner; the footer
    // likewise passes to the frame.
    if (o.actions) row->addWidget(o.actions);
    layout->addWidget(header_);
  }
  body_ = new QWidget(this);
  body_->setObjectName("panelBody");
  body_->setProperty("class", o.bodyClassName);
  auto* bodyLayout = new QVBoxLayout(body_);
  if (!o.padded) bodyLayout->setContentsMargins(0, 0, 0, 0);
  // The stretch of 1 gives spare height to the body, not to the header or footer.
  layout->addWidget(body_, 1);
  if (o.footer) {
    footer_ = o.footer;
    layout->addWidget(footer_);
  }
}

}  // namespace zek
