#pragma once
// A plain view of one document's active frame at the largest integer zoom that fits, over a
// checkerboard. It redraws whenever the editor's revision moves.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>

namespace zek {

class DocumentEditor;

class DocumentPreview : public QWidget {
 public:
  DocumentPreview(DocumentEditor& editor, QWidget* parent = nullptr);

  // Shows another document (the active tab's), from its first frame.
  void setEditor(DocumentEditor& editor);
  // The checkerboard behind the picture: squares of `cell` screen pixels in two colours.
  void setCheckerboard(int cell, QColor light, QColor dark);

  // The frame shown; the first frame until a caller picks another.
  void setFrameId(std::string frameId);
  // Rebuilds the picture when the document changed since the last paint.
  void refresh();

  int zoom() const;
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void rebuild();

  DocumentEditor* editor_;
  int checkerCell_ = 8;
  QColor checkerLight_{255, 255, 255};
  QColor checkerDark_{204, 204, 204};
  std::string frameId_;
  std::uint64_t shownRevision_ = 0;
  bool built_ = false;
  QImage picture_;
};

}  // namespace zek
