// The grid and the tray: what they show, clicks, drags and drops, the keys, copy and paste,
// adding and removing colours, and the grid's size.
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/util/json.hpp"
#include "panels/palette/palette_board.hpp"
#include "panels/palette/palette_panel.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/qt_text.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek {

namespace {
bool contains(const std::vector<int>& v, int i) {
  return std::find(v.begin(), v.end(), i) != v.end();
}
}  // namespace

// Sums up what the boards show in a ShownText, and runs showBoards only if it differs from the
// last one, so an unrelated refresh leaves the widgets alone. Anything new that showBoards
// displays must be appended here too, or changes in it would go unseen.
void PalettePanel::rebuildBoards() {
  auto& c = s_.document;
  const auto& palette = (*c.view()->palette);
  const auto& positions = c.view()->palettePositions;
  const int length = static_cast<int>(palette.size());
  const auto current = currentIndex();
  const auto selected = palette_rules::validIndices(selection_.indices, length);
  const int rows = palette_rules::shownGridRows(c.view()->paletteGridRows, positions);
  ShownText shown;
  shown << c.view()->paletteGridCols << rows << current << length;
  for (int i : selected) shown << i;
  // Slot 0 is left out here and in showBoards, so it appears in neither the grid nor the tray.
  // Positions, overrides and names may each be shorter than the palette, hence the bounds test
  // before each read.
  for (int i = 1; i < length; ++i) {
    const auto& cell = i < static_cast<int>(positions.size()) ? positions[i] : std::nullopt;
    shown << palette[i]
          << (i < static_cast<int>(c.view()->paletteOverrides.size()) &&
              c.view()->paletteOverrides[i]);
    if (i < static_cast<int>(c.view()->paletteNames.size())) shown << c.view()->paletteNames[i];
    if (cell) shown << cell->x << cell->y;
  }
  if (boardsShown_.changes(std::move(shown))) showBoards(rows, current, selected);
  // The size row has its own state because its limits follow from where the colours lie: moving
  // one can change a minimum while the columns and rows stay the same.
  const int minCols = palette_rules::minGridCols(positions),
            minRows = palette_rules::minGridRows(positions);
  if (arrangeShown_.changes(ShownText() << c.view()->paletteGridCols << rows << minCols << minRows))
    showArrange(rows);
}

void PalettePanel::showBoards(int rows, std::optional<int> current,
                              const std::vector<int>& selected) {
  auto& c = s_.document;
  const auto& palette = (*c.view()->palette);
  const auto& positions = c.view()->palettePositions;
  const int length = static_cast<int>(palette.size());
  auto swatchOf = [&](int i) {
    BoardSwatch s;
    s.index = i;
    s.color = qs(palette[i]);
    s.override =
        i < static_cast<int>(c.view()->paletteOverrides.size()) && c.view()->paletteOverrides[i];
    s.selected = current == i || contains(selected, i);
    std::string title;
    if (i < static_cast<int>(c.view()->paletteNames.size()) && c.view()->paletteNames[i])
      title = *c.view()->paletteNames[i] + " — ";
    s.title = qs(title + tf("palette.swatchHint", {i, palette[i]}));
    return s;
  };
  std::vector<std::pair<PaletteCell, BoardSwatch>> placed;
  std::vector<BoardSwatch> unplaced;
  for (int i = 1; i < length; ++i) {
    const auto& cell = i < static_cast<int>(positions.size()) ? positions[i] : std::nullopt;
    if (cell)
      placed.emplace_back(*cell, swatchOf(i));
    else
      unplaced.push_back(swatchOf(i));
  }
  grid_->setGrid(c.view()->paletteGridCols, rows, std::move(placed));
  // The count is read before the next line moves unplaced away.
  trayHeader_->setText(qs(tf("palette.tray", {static_cast<int>(unplaced.size())})));
  // Slot 0 is not counted: with 255 entries 254 < 255 still holds, with 256 entries 255 < 255
  // fails and the flag passed to the tray is false.
  tray_->setTray(std::move(unplaced), length - 1 < 255, qs(t("palette.addCurrent")));
}

void PalettePanel::showArrange(int rows) {
  auto& c = s_.document;
  const auto& positions = c.view()->palettePositions;
  QWidget* box = arrangeBox_;
  // takeAt hands over the layout item but does not delete its widget, so both are disposed of
  // here. deleteLater keeps the widget until control is back in the event loop, which matters if a
  // stepper's own onChange led here.
  while (QLayoutItem* item = box->layout()->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  auto* row = static_cast<QHBoxLayout*>(box->layout());
  row->addWidget(new QLabel(qs(t("palette.arrange"))));
  auto* cols = new Stepper(c.view()->paletteGridCols,
                           StepperOptions{.min = double(palette_rules::minGridCols(positions)),
                                          .max = 64,
                                          .small = true,
                                          .decrementLabel = qs(t("palette.gridColsDown")),
                                          .incrementLabel = qs(t("palette.gridColsUp"))});
  cols->setObjectName("palette-grid-cols");
  cols->setToolTip(qs(t("palette.gridColsHint")));
  cols->onChange = [this](double v) { setGridCols(v); };
  auto* rowsStepper =
      new Stepper(rows, StepperOptions{.min = double(palette_rules::minGridRows(positions)),
                                       .max = 256,
                                       .small = true,
                                       .decrementLabel = qs(t("palette.gridRowsDown")),
                                       .incrementLabel = qs(t("palette.gridRowsUp"))});
  rowsStepper->setObjectName("palette-grid-rows");
  rowsStepper->setToolTip(qs(t("palette.gridRowsHint")));
  rowsStepper->onChange = [this](double v) { setGridRows(v); };
  row->addWidget(cols);
  row->addWidget(new QLabel(QStringLiteral("×")));
  row->addWidget(rowsStepper);
  row->addStretch(1);
}

// Clamps to the smallest width the placed colours allow and to 64, then drops any fraction. A
// request of 80 becomes 64; if the grid already has 64 columns, no action is called.
void PalettePanel::setGridCols(double value) {
  auto& c = s_.document;
  const int v = static_cast<int>(
      std::clamp(value, double(palette_rules::minGridCols(c.view()->palettePositions)), 64.0));
  if (v != c.view()->paletteGridCols) showResult(c.paletteActions().setPaletteGridCols(v));
}

void PalettePanel::setGridRows(double value) {
  auto& c = s_.document;
  const int v = static_cast<int>(
      std::clamp(value, double(palette_rules::minGridRows(c.view()->palettePositions)), 256.0));
  // Compared with the rows on show, which shownGridRows derives from the stored count and the
  // positions, and not with the stored count itself. Asking for the number already visible
  // therefore changes nothing.
  if (v != palette_rules::shownGridRows(c.view()->paletteGridRows, c.view()->palettePositions))
    showResult(c.paletteActions().setPaletteGridRows(v));
}

void PalettePanel::clickSwatch(int index, Qt::KeyboardModifiers modifiers) {
  using palette_rules::ClickKind;
  // Control or Meta is tested first, so Ctrl+Shift toggles and does not select a range.
  const auto kind = modifiers & (Qt::ControlModifier | Qt::MetaModifier) ? ClickKind::Toggle
                    : modifiers & Qt::ShiftModifier                      ? ClickKind::Range
                                                                         : ClickKind::Plain;
  auto& c = s_.document;
  auto outcome = palette_rules::clickSwatch(selection_, index, kind, currentIndex(),
                                            c.view()->palettePositions,
                                            static_cast<int>((*c.view()->palette).size()));
  selection_ = std::move(outcome.selection);
  if (outcome.takeColor && index < static_cast<int>((*c.view()->palette).size())) {
    setActiveColor((*c.view()->palette)[index]);
  } else {
    refresh();
  }
}

void PalettePanel::pressSwatch(int index, QPoint globalPos, Qt::KeyboardModifiers) {
  const auto valid = palette_rules::validIndices(
      selection_.indices, static_cast<int>((*s_.document.view()->palette).size()));
  Drag d;
  d.index = index;
  // The whole selection travels only if the pressed swatch belongs to it and it has at least two
  // valid slots. With 3, 5 and 8 selected, pressing 5 carries all three, while pressing 4 carries
  // just 4. The selection itself is not altered.
  d.indices = contains(valid, index) && valid.size() >= 2 ? valid : std::vector<int>{index};
  d.start = d.pointer = globalPos;
  drag_ = d;
}

void PalettePanel::dragTo(QPoint globalPos) {
  if (!drag_) return;
  drag_->pointer = globalPos;
  const QPoint inGrid = grid_->mapFromGlobal(globalPos), inTray = tray_->mapFromGlobal(globalPos);
  if (grid_->rect().contains(inGrid) && grid_->cellAt(inGrid)) {
    drag_->over = std::optional<PaletteCell>(grid_->cellAt(inGrid));
  } else if (tray_->rect().contains(inTray)) {
    // The outer optional is filled and the inner one empty, which means the tray. Assigning
    // std::nullopt here would empty the outer one and mean no target.
    drag_->over = std::optional<PaletteCell>();
  } else {
    drag_->over.reset();
  }
  const QPoint delta = globalPos - drag_->start;
  // Once visible, a drag stays so even if the pointer returns to its start. The ghost is created
  // for the first visible drag, then reused with new colours.
  if (!drag_->visible && palette_rules::dragVisible(delta.x(), delta.y())) {
    drag_->visible = true;
    if (!ghost_) ghost_ = new PaletteGhost(window());
    std::vector<QString> colors;
    for (int i : drag_->indices) colors.push_back(qs((*s_.document.view()->palette)[i]));
    ghost_->setColors(colors);
  }
  if (drag_->visible && ghost_) ghost_->follow(globalPos);
  updateDragHighlight();
}

// Marks what a drop at the present point would do, by the same tests as dropAt and dropMany.
// Without a drag all the marks stay empty, so a call after drag_ is reset clears both boards.
void PalettePanel::updateDragHighlight() {
  std::set<int> dimmed;
  std::vector<PaletteCell> cells;
  bool trayLit = false;
  if (drag_) {
    const auto& positions = s_.document.view()->palettePositions;
    auto at = [&](int i) {
      return i < static_cast<int>(positions.size()) ? positions[i] : std::nullopt;
    };
    if (drag_->visible) dimmed.insert(drag_->indices.begin(), drag_->indices.end());
    if (drag_->over && *drag_->over) {
      const PaletteCell target = **drag_->over;
      if (drag_->indices.size() == 1) {
        if (at(drag_->index) != target) cells.push_back(target);
      } else if (auto plan = palette_rules::blockPlan(
                     drag_->indices, drag_->index, target, s_.document.view()->paletteGridCols,
                     s_.document.view()->paletteGridRows, positions)) {
        for (const auto& [i, cell] : *plan) cells.push_back(cell);
      }
    } else if (drag_->over) {
      // Lit if at least one dragged colour has a cell to leave; colours already in the tray would
      // not move.
      trayLit = std::any_of(drag_->indices.begin(), drag_->indices.end(),
                            [&](int i) { return at(i).has_value(); });
    }
  }
  grid_->setDragMarks(dimmed, cells, false);
  tray_->setDragMarks(dimmed, {}, trayLit);
}

void PalettePanel::dropAt(QPoint globalPos) {
  if (!drag_) return;
  dragTo(globalPos);
  const Drag d = *drag_;
  // The drag is copied and ended before any palette action, so code run by that action finds none
  // in progress, and updateDragHighlight wipes the marks.
  drag_.reset();
  if (ghost_) ghost_->hide();
  updateDragHighlight();
  if (!d.over) return;
  auto& c = s_.document;
  const auto& positions = c.view()->palettePositions;
  auto placedAt = [&](int i) {
    return i < static_cast<int>(positions.size()) ? positions[i] : std::nullopt;
  };
  const std::optional<PaletteCell> target = *d.over;
  if (d.indices.size() == 1) {
    // Dropping a colour on its own cell, or an unplaced one on the tray, calls no action.
    if (target && placedAt(d.index) != target) {
      showResult(
          c.paletteActions().placePaletteColor(d.index, Json{{"x", target->x}, {"y", target->y}}));
    } else if (!target && placedAt(d.index)) {
      showResult(c.paletteActions().placePaletteColor(d.index, nullptr));
    }
    return;
  }
  dropMany(d.indices, d.index, target);
}

// Moves a block together. Without a target, meaning the tray, there is no plan and each placed
// colour is simply unplaced. With one, blockPlan fixes all cells first; if it gives no plan,
// nothing moves.
void PalettePanel::dropMany(const std::vector<int>& indices, int pressed,
                            const std::optional<PaletteCell>& target) {
  auto& c = s_.document;
  const auto positions = c.view()->palettePositions;
  auto placedAt = [&](int i) {
    return i < static_cast<int>(positions.size()) ? positions[i] : std::nullopt;
  };
  std::optional<palette_rules::BlockPlan> plan;
  if (target) {
    plan = palette_rules::blockPlan(indices, pressed, *target, c.view()->paletteGridCols,
                                    c.view()->paletteGridRows, positions);
    if (!plan) {
      showNotice(t("palette.multiDropBlocked"), true);
      return;
    }
    const bool movesNothing = std::all_of(plan->begin(), plan->end(), [&](const auto& step) {
      return placedAt(step.first) == std::optional<PaletteCell>(step.second);
    });
    if (movesNothing) return;
  }
  // Every placed colour of the block goes to the tray first, then each takes its planned
  // cell: one undo step, or nothing at all.
  std::vector<std::pair<int, std::optional<PaletteCell>>> moves;
  // Say 4 lies at (0,0), 5 at (1,0), and the plan is one cell to the right. The list becomes 4 to
  // the tray, 5 to the tray, 4 to (1,0), 5 to (2,0); moving 4 directly would meet 5 still in that
  // cell.
  for (int i : indices) {
    if (placedAt(i)) moves.emplace_back(i, std::nullopt);
  }
  if (plan) {
    for (const auto& [i, cell] : *plan) moves.emplace_back(i, cell);
  }
  showResult(c.paletteActions().placePaletteColors(moves));
}

}  // namespace zek
