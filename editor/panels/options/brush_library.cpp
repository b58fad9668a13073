// The custom brush library popover of the pen.
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "panels/common/panel_theme.hpp"
#include "panels/options/options_builder.hpp"
#include "ui/widgets/escape_guard.hpp"

namespace zek {
namespace {

// The brush name field: Enter or leaving renames, Escape goes back without renaming.
class BrushNameField : public QLineEdit {
 public:
  BrushNameField(const QString& text, std::function<void(bool commit)> done)
      : QLineEdit(text), done_(std::move(done)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return finish(true);
    if (e->key() == Qt::Key_Escape) return finish(false);
    QLineEdit::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    // Enter or Escape has already set finished_ when the rebuild hides the field and takes its
    // focus, so this call then does nothing and a cancelled rename stays cancelled.
    finish(true);
  }

 private:
  void finish(bool commit) {
    // The first ending wins, so done_ runs at most once. The queued call holds its own copy of
    // done_ and has the field as context, so Qt drops it if the field is destroyed first.
    if (finished_) return;
    finished_ = true;
    // Runs after this event: the finish rebuilds the popover and this field with it.
    QMetaObject::invokeMethod(
        this, [done = done_, commit] { done(commit); }, Qt::QueuedConnection);
  }
  std::function<void(bool)> done_;
  bool finished_ = false;
};

}  // namespace

// Creates the popover on the first call and refills the same frame on later ones, which is how a
// rename begins and ends without the popover moving. The contents are read anew from state_ each
// time.
void ToolOptionsBar::buildLibrary() {
  const bool reopen = library_ != nullptr;
  if (!library_) {
    // The popover is placed against this segment, so without it nothing is created.
    if (!customSegment_) return;
    library_ = new QFrame(window());
    library_->setProperty("class", "popover");
    library_->setProperty("panel", true);
    library_->setAccessibleDescription("menu");
    library_->setMaximumWidth(260);
    library_->setStyleSheet(panelStyleSheet(panelThemeFor(this)));
    qApp->installEventFilter(this);
    libraryEscape_ = std::make_unique<EscapeHandler>([this] {
      // While a name is being edited, Escape only returns to the name button; the next one closes
      // the popover.
      if (renamingBrush_) {
        renamingBrush_ = false;
        buildLibrary();
      } else {
        closeLibrary();
      }
    });
  }
  library_->setAccessibleName(qs(strings_->text("tool.brush.libraryAria")));
  // A widget takes no second layout while it has one, so the old one must go before the new column
  // is made. Deleting it leaves the child widgets alive.
  delete library_->layout();
  for (QWidget* child : library_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // deleteLater waits for the event loop, so the old widgets are hidden at once. Deleting them
    // directly would be unsafe: the name button calls buildLibrary from its own click.
    child->hide();
    child->deleteLater();
  }
  const ToolOptionsState& s = state_;
  const strings::StringTable& t = *strings_;
  auto* column = new QVBoxLayout(library_);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(6);
  const bool custom = s.brushes.pen.kind == "custom";
  // Points into state_.customBrushes and is used only during this build; the handlers copy the id
  // instead. It stays null when the pen has no custom brush or its id is not in the list, and the
  // rename, export and delete controls are then left out.
  const CustomBrush* chosen = nullptr;
  for (const auto& b : s.customBrushes)
    if (custom && b.id == s.brushes.pen.brushId) chosen = &b;

  if (custom) {
    auto* modes = new SegmentedControl(qs(t.text("tool.brush.modeAria")), library_);
    for (const char* mode : {"colors", "mask"}) {
      // Gives "tool.brush.modeColors" or "tool.brush.modeMask"; the tooltip key adds "Title" to
      // it.
      const std::string key = std::string("tool.brush.mode") + (mode[0] == 'c' ? "Colors" : "Mask");
      auto* o = modes->add(qs(t.text(key)), "", qs(t.text(key + "Title")),
                           [this, mode] { emit brushChanged("pen", {.mode = mode}); });
      o->setActive(s.brushes.pen.mode == mode);
    }
    column->addWidget(modes);
  }
  if (s.customBrushes.empty()) {
    auto* empty = new QLabel(qs(t.text("tool.brush.customEmpty")), library_);
    empty->setWordWrap(true);
    empty->setProperty("dim", true);
    column->addWidget(empty);
  } else {
    auto* scroll = new QScrollArea(library_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Four rows of buttons take 4 × 30 + 3 × 4 = 132 px; a fifth makes 166 and starts the
    // scrolling.
    scroll->setMaximumHeight(160);
    auto* grid = new QWidget;
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(4);
    int i = 0;
    for (const auto& brush : s.customBrushes) {
      auto* button = new QPushButton;
      button->setProperty("class", "mini");
      button->setFixedSize(30, 30);
      button->setToolTip(qs(brush.name) + " (" + QString::number(brush.w) +
                         QString::fromUtf8("\u00d7") + QString::number(brush.h) + ")");
      button->setAccessibleName(button->toolTip());
      button->setIcon(QIcon(brushPicture(brush, 22, 2)));
      button->setIconSize(QSize(22, 22));
      // Comparing addresses works because both loops walk the same vector by reference.
      button->setProperty("active", chosen == &brush);
      QObject::connect(button, &QPushButton::clicked, this, [this, id = brush.id] {
        emit brushChanged("pen", {.kind = "custom", .brushId = id});
        closeLibrary();
      });
      // Seven to a row: the tenth brush, i = 9, lands in row 1, column 2.
      g->addWidget(button, i / 7, i % 7);
      ++i;
    }
    // The scroll area takes ownership of the grid, which was made without a parent; the buttons
    // belong to the grid through its layout.
    scroll->setWidget(grid);
    column->addWidget(scroll);
  }
  auto* footer = new QHBoxLayout;
  if (chosen) {
    if (renamingBrush_) {
      auto* field = new BrushNameField(qs(chosen->name), [this, id = chosen->id](bool commit) {
        // The call arrives through the event queue, and the popover may have closed by then.
        if (!library_) return;
        auto* f = library_->findChild<QLineEdit*>("brushName");
        const std::string name = f ? f->text().toStdString() : std::string();
        // Cleared before the signal, so a rebuild set off by the rename already shows the button.
        renamingBrush_ = false;
        if (commit) emit brushRenameRequested(id, name);
        buildLibrary();
      });
      field->setObjectName("brushName");
      field->setParent(library_);
      field->setFixedWidth(100);
      footer->addWidget(field);
      // Focus waits until show() below has made the field visible. The whole name is selected so
      // that typing replaces it.
      QMetaObject::invokeMethod(
          field,
          [field] {
            field->setFocus();
            field->selectAll();
          },
          Qt::QueuedConnection);
    } else {
      auto* name = new QPushButton(qs(chosen->name), library_);
      name->setProperty("class", "mini");
      name->setToolTip(qs(t.text("tool.brush.rename")));
      QObject::connect(name, &QPushButton::clicked, this, [this] {
        renamingBrush_ = true;
        buildLibrary();
      });
      footer->addWidget(name);
    }
  }
  footer->addStretch(1);
  auto addButton = [&](const char* key, std::function<void()> run) {
    auto* b = new QPushButton(qs(t.text(key)), library_);
    b->setProperty("class", "mini");
    QObject::connect(b, &QPushButton::clicked, this, std::move(run));
    footer->addWidget(b);
  };
  addButton("tool.brush.importPng", [this] { emit brushPngImportRequested(); });
  if (chosen) {
    addButton("tool.brush.exportPng",
              [this, id = chosen->id] { emit brushPngExportRequested(id); });
    addButton("tool.brush.delete", [this, id = chosen->id] { emit brushDeleteRequested(id); });
  }
  column->addLayout(footer);
  library_->adjustSize();
  // A refill keeps its place. The position is in window coordinates because the frame is a child
  // of the window.
  if (!reopen) {
    // At the custom segment's left edge, 6 px below it.
    const QPoint at = customSegment_->mapTo(window(), QPoint(0, customSegment_->height() + 6));
    library_->move(at);
  }
  library_->raise();
  library_->show();
}

}  // namespace zek
