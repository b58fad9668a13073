#include "shell/preview/document_preview.hpp"

#include <QPainter>
#include <algorithm>

#include "core/composite/flatten.hpp"
#include "core/history/document_editor.hpp"

namespace zek {

DocumentPreview::DocumentPreview(DocumentEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(&editor) {
  setObjectName("documentPreview");
}

void DocumentPreview::setEditor(DocumentEditor& editor) {
  editor_ = &editor;
  frameId_.clear();
  built_ = false;
  update();
}

void DocumentPreview::setCheckerboard(int cell, QColor light, QColor dark) {
  checkerCell_ = std::max(1, cell);
  checkerLight_ = light;
  checkerDark_ = dark;
  update();
}

void DocumentPreview::setFrameId(std::string frameId) {
  frameId_ = std::move(frameId);
  built_ = false;
  update();
}

void DocumentPreview::refresh() {
  if (!built_ || shownRevision_ != editor_->revision()) update();
}

int DocumentPreview::zoom() const {
  const Document& doc = editor_->doc();
  if (doc.width <= 0 || doc.height <= 0) return 1;
  return std::max(1, std::min(width() / doc.width, height() / doc.height));
}

void DocumentPreview::rebuild() {
  const Document& doc = editor_->doc();
  const bool known = std::any_of(doc.frames.begin(), doc.frames.end(),
                                 [&](const Frame& f) { return f.id == frameId_; });
  if (!known) frameId_ = doc.frames.empty() ? std::string() : doc.frames.front().id;
  picture_ = QImage();
  if (!frameId_.empty() && doc.width > 0 && doc.height > 0) {
    const Bytes rgba = flattenFrameWithOpacity(doc, frameId_);
    if (rgba.size() == static_cast<std::size_t>(doc.width) * doc.height * 4) {
      QImage image(rgba.data(), doc.width, doc.height, doc.width * 4, QImage::Format_RGBA8888);
      picture_ = image.copy();  // detach from the temporary bytes
    }
  }
  shownRevision_ = editor_->revision();
  built_ = true;
}

void DocumentPreview::paintEvent(QPaintEvent*) {
  if (!built_ || shownRevision_ != editor_->revision()) rebuild();
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (picture_.isNull()) return;
  const int z = zoom();
  const QRect target((width() - picture_.width() * z) / 2, (height() - picture_.height() * z) / 2,
                     picture_.width() * z, picture_.height() * z);
  painter.save();
  painter.setClipRect(target);
  for (int y = target.top(); y <= target.bottom(); y += checkerCell_) {
    for (int x = target.left(); x <= target.right(); x += checkerCell_) {
      const bool dark =
          ((x - target.left()) / checkerCell_ + (y - target.top()) / checkerCell_) % 2;
      painter.fillRect(x, y, checkerCell_, checkerCell_, dark ? checkerDark_ : checkerLight_);
    }
  }
  painter.restore();
  painter.drawImage(target, picture_);
}

}  // namespace zek
