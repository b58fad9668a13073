#pragma once
// A plain view of the active document's active frame at the largest integer zoom that fits,
// over a checkerboard. It draws from the controller's DocumentView and redraws only when it
// is handed a view other than the one it shows.
#include <QColor>
#include <QImage>
#include <QWidget>

#include "controller/view/document_view.hpp"

namespace zek {

class DocumentPreview : public QWidget {
 public:
  explicit DocumentPreview(DocumentViewPtr view, QWidget* parent = nullptr);

  // Shows `view`; the view already shown changes nothing.
  void setView(DocumentViewPtr view);
  // The checkerboard behind the picture: squares of `cell` screen pixels in two colours.
  void setCheckerboard(int cell, QColor light, QColor dark);

  int zoom() const;
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void rebuild();

  DocumentViewPtr view_;
  CompositePtr drawn_;  // the composite the picture was made from
  int checkerCell_ = 8;
  QColor checkerLight_{255, 255, 255};
  QColor checkerDark_{204, 204, 204};
  QImage picture_;
};

}  // namespace zek
