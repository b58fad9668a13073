#pragma once
// A plain view of one document's active frame at the largest integer zoom that fits, over a
// checkerboard. It redraws whenever the editor's revision moves.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>

namespace zek {

class DocumentEditor;

class DocumentPreview : public QWidget {
 public:
  DocumentPreview(DocumentEditor& editor, QWidget* parent = nullptr);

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

  DocumentEditor& editor_;
  std::string frameId_;
  std::uint64_t shownRevision_ = 0;
  bool built_ = false;
  QImage picture_;
};

}  // namespace zek
