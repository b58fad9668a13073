#include "shell/update/release_notes_view.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/widgets/style_sheet.hpp"

namespace zek {

namespace {

constexpr int kNotesMaxHeight = 180;

QLabel* noteLabel(const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.9);
  label->setFont(font);
  return label;
}

QWidget* noteItemRow(const std::string& text) {
  auto* row = new QWidget;
  row->setObjectName("noteItem");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* mark = new QFrame;
  mark->setObjectName("noteMark");
  mark->setFixedSize(4, 4);
  mark->setProperty("class", "note-mark");
  layout->addWidget(mark, 0, Qt::AlignTop | Qt::AlignHCenter);
  layout->addWidget(noteLabel(text), 1);
  return row;
}

}  // namespace

ReleaseNotesView::ReleaseNotesView(const std::string& body, const std::string& language,
                                   QWidget* parent)
    : QScrollArea(parent) {
  setObjectName("releaseNotes");
  setMaximumHeight(kNotesMaxHeight);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  for (const NotesBlock& block : releaseNoteBlocks(body, language)) {
    if (block.kind == NotesBlock::Kind::Para) {
      QLabel* para = noteLabel(block.text);
      para->setObjectName("notePara");
      column->addWidget(para);
      continue;
    }
    auto* list = new QWidget;
    list->setObjectName("noteList");
    auto* items = new QVBoxLayout(list);
    items->setContentsMargins(0, 0, 0, 0);
    for (const std::string& item : block.items) items->addWidget(noteItemRow(item));
    column->addWidget(list);
  }
  column->addStretch();
  setWidget(content);
}

}  // namespace zek
