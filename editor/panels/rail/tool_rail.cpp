#include "panels/rail/tool_rail.hpp"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "panels/common/panel_theme.hpp"
#include "panels/common/tool_button.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/escape_guard.hpp"
#include "ui/widgets/qt_text.hpp"

namespace zek {

namespace {

// The bar at the rail's edge while the tools do not all fit even in two columns of the
// smallest buttons: the rail grows by its width, so the buttons stay whole beside it.
constexpr int kRailBarWidth = 6;
// The pixel-grid and onion-skin toggles under the tools.
constexpr int kToggles = 2;

}  // namespace

ToolRail::ToolRail(const strings::StringTable& strings,
                   std::function<std::string(KeymapCommand)> shortcut, QWidget* parent)
    : QWidget(parent), strings_(&strings), shortcut_(std::move(shortcut)) {
  setObjectName("toolRail");
  stylePanel(*this);
  // A short window lays the buttons out in two columns, smaller ones when it must; shorter
  // still, it scrolls the rail rather than cutting its foot off, and a thin bar at its edge
  // shows that more tools wait below.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->verticalScrollBar()->setStyleSheet(
      QStringLiteral(
          "QScrollBar:vertical { width: %1px; background: transparent; margin: 0; }"
          "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 150);"
          " border-radius: %2px; min-height: 24px; }"
          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
          .arg(kRailBarWidth)
          .arg(kRailBarWidth / 2));
  scroll_->setWidgetResizable(true);
  auto* inner = new QWidget;
  stylePanel(*inner);
  scroll_->setWidget(inner);
  outer->addWidget(scroll_);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, kRailMargin, 0, kRailMargin);
  column->setSpacing(kRailSpacing);
  column->setAlignment(Qt::AlignHCenter);
  // The tools and the toggles each in a grid of one column, or of two in a short rail.
  const auto grid = [column] {
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(kRailSpacing);
    column->addLayout(g);
    return g;
  };
  toolGrid_ = grid();
  for (const RailEntry& entry : railEntries()) {
    if (entry.isGroup()) {
      auto* group = new ToolGroupButton(*this, entry);
      groups_.push_back(group);
      items_.push_back(group);
      continue;
    }
    const RailTool& tool = entry.tools[0];
    auto* button = new ToolButton(std::string(tool.id), this);
    QObject::connect(button, &QAbstractButton::clicked, this,
                     [this, id = std::string(tool.id)] { choose(id); });
    singles_.emplace_back(&tool, button);
    tips_.emplace_back(button, new HoverTip(button, TipSide::Right));
    items_.push_back(button);
  }
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  column->addWidget(divider);
  toggleGrid_ = grid();
  grid_ = new ToolButton("grid", this);
  onion_ = new ToolButton("onion", this);
  QObject::connect(grid_, &QAbstractButton::clicked, this, &ToolRail::gridToggleRequested);
  QObject::connect(onion_, &QAbstractButton::clicked, this, &ToolRail::onionToggleRequested);
  tips_.emplace_back(grid_, new HoverTip(grid_, TipSide::Right));
  tips_.emplace_back(onion_, new HoverTip(onion_, TipSide::Right));
  column->addStretch(1);
  help_ = new ToolButton("help", this);
  tips_.emplace_back(help_, new HoverTip(help_, TipSide::Right));
  column->addWidget(help_, 0, Qt::AlignHCenter);
  arrange(arrangement_, true);
  relabelButtons();
  setCurrentTool(current_);
}

ToolRail::~ToolRail() = default;

void ToolRail::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(railArrangement(height(), static_cast<int>(items_.size()), kToggles), false);
}

void ToolRail::arrange(const RailArrangement& arrangement, bool first) {
  if (arrangement == arrangement_ && !first) return;
  arrangement_ = arrangement;
  const int side = arrangement.side, columns = arrangement.columns;
  const auto place = [columns](QGridLayout* grid, const std::vector<QWidget*>& widgets) {
    for (QWidget* w : widgets) grid->removeWidget(w);
    for (int i = 0; i < static_cast<int>(widgets.size()); ++i)
      grid->addWidget(widgets[i], i / columns, i % columns);
  };
  for (const auto& [tool, button] : singles_) button->setSide(side);
  for (ToolGroupButton* group : groups_) group->button()->setSide(side);
  for (ToolButton* button : {grid_, onion_, help_}) button->setSide(side);
  place(toolGrid_, items_);
  place(toggleGrid_, {grid_, onion_});
  // A rail that scrolls keeps the buttons whole beside its bar.
  const bool scrolls =
      railHeight(arrangement, static_cast<int>(items_.size()), kToggles) > height() && !first;
  setFixedWidth(railWidth(arrangement) + (scrolls ? kRailBarWidth : 0));
  // Called from the resize that gave the height, the new width reaches the scroll area now.
  if (QLayout* own = layout()) own->setGeometry(rect());
}

QSize ToolRail::sizeHint() const {
  const RailArrangement column{1, 40};
  return {railWidth(column), railHeight(column, static_cast<int>(items_.size()), kToggles)};
}

int ToolRail::buttonsRight() const {
  QWidget* inner = scroll_->widget();
  const int buttons = railWidth(arrangement_) - 2 * kRailMargin;
  return inner->mapTo(window(), QPoint((inner->width() + buttons) / 2, 0)).x();
}

void ToolRail::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && strings_) relabelButtons();
}

void ToolRail::relabel(const strings::StringTable& strings) {
  strings_ = &strings;
  relabelButtons();
}

void ToolRail::relabelButtons() {
  const strings::StringTable& s = *strings_;
  for (std::size_t i = 0; i < singles_.size(); ++i) {
    const auto& [tool, button] = singles_[i];
    const std::string label = s.text(tool->labelKey);
    const std::string hint = tool->hintKey.empty() ? "" : s.text(tool->hintKey);
    const std::string kbd = shortcut_(tool->command);
    button->setKbd(qs(kbd));
    button->setLabel(qs(railAccessibleLabel(label, kbd, hint)), false);
    tips_[i].second->setText(qs(railTooltipText(label, hint)), qs(kbd));
  }
  const std::size_t n = singles_.size();
  const std::pair<ToolButton*, const char*> toggles[] = {
      {grid_, "menu.view.pixelGrid"}, {onion_, "menu.view.onionSkin"}, {help_, "tool.help"}};
  for (std::size_t i = 0; i < 3; ++i) {
    const QString label = qs(s.text(toggles[i].second));
    toggles[i].first->setLabel(label, false);
    tips_[n + i].second->setText(label, {});
  }
  for (auto* g : groups_) g->relabel();
}

void ToolRail::choose(const std::string& id) {
  emit toolChosen(id);
}

void ToolRail::setCurrentTool(const std::string& tool) {
  current_ = tool;
  for (const auto& [t, button] : singles_) button->setActive(t->id == tool);
  for (auto* g : groups_) g->follow(tool);
  // A tool chosen by its key shows, however far down the rail it sits.
  for (const auto& [t, button] : singles_)
    if (t->id == tool) scroll_->ensureWidgetVisible(button, 0, 4);
  for (auto* g : groups_)
    if (g->button()->active()) scroll_->ensureWidgetVisible(g, 0, 4);
}

void ToolRail::setShowGrid(bool on) {
  grid_->setActive(on);
}
void ToolRail::setShowOnion(bool on) {
  onion_->setActive(on);
}

ToolButton* ToolRail::toolButton(const std::string& id) const {
  for (const auto& [t, button] : singles_)
    if (t->id == id) return button;
  return nullptr;
}

ToolGroupButton* ToolRail::groupButton(std::string_view titleKey) const {
  for (auto* g : groups_)
    if (g->button()->property("groupTitleKey").toString() == qs(titleKey)) return g;
  return nullptr;
}

ToolGroupButton::ToolGroupButton(ToolRail& rail, const RailEntry& group)
    : QWidget(&rail), rail_(rail), group_(group), shown_(group) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  button_ = new ToolButton(std::string(shown_.shown()), this);
  button_->setGroupMark(true);
  button_->setProperty("groupTitleKey", qs(group.groupTitleKey));
  button_->setAccessibleDescription("haspopup menu");
  button_->installEventFilter(this);
  tip_ = new HoverTip(button_, TipSide::Right);
  layout->addWidget(button_);
}

ToolGroupButton::~ToolGroupButton() {
  closeStrip();
}

ToolButton* ToolGroupButton::stripButton(const std::string& id) const {
  for (const auto& [tid, b] : stripButtons_)
    if (tid == id) return b;
  return nullptr;
}

void ToolGroupButton::follow(const std::string& current) {
  shown_.follow(current);
  button_->setIconName(std::string(shown_.shown()));
  button_->setActive(shown_.contains(current));
  for (const auto& [id, b] : stripButtons_) b->setActive(id == current);
  relabel();
}

void ToolGroupButton::relabel() {
  const strings::StringTable& s = *rail_.strings_;
  std::vector<GroupToolText> texts;
  GroupToolText shown;
  for (const RailTool& t : group_.tools) {
    texts.push_back({s.text(t.labelKey), rail_.shortcut_(t.command)});
    if (t.id == shown_.shown()) shown = texts.back();
  }
  button_->setKbd(qs(shown.kbd));
  button_->setLabel(qs(groupAccessibleLabel(s.text(group_.groupTitleKey), shown, texts)), false);
  tip_->setText(qs(shown.label), qs(shown.kbd));
  for (std::size_t i = 0; i < stripButtons_.size(); ++i) {
    stripButtons_[i].second->setKbd(qs(texts[i].kbd));
    stripButtons_[i].second->setLabel(qs(railAccessibleLabel(texts[i].label, texts[i].kbd, "")));
  }
}

void ToolGroupButton::openStrip() {
  if (strip_) return;
  QWidget* window = rail_.window();
  strip_ = new QFrame(window);
  strip_->setProperty("class", "popover");
  strip_->setProperty("panel", true);
  strip_->setAccessibleName(qs(rail_.strings_->text(group_.groupAriaKey)));
  strip_->setAccessibleDescription("menu");
  strip_->setStyleSheet(panelStyleSheet(panelThemeFor(this)));
  auto* row = new QHBoxLayout(strip_);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(2);
  for (const RailTool& t : group_.tools) {
    auto* b = new ToolButton(std::string(t.id), strip_);
    b->setProperty("groupTool", qs(t.id));
    b->setActive(t.id == rail_.current_);
    QObject::connect(b, &QAbstractButton::clicked, this, [this, id = std::string(t.id)] {
      closeStrip();
      rail_.choose(id);
    });
    stripButtons_.emplace_back(std::string(t.id), b);
    row->addWidget(b);
  }
  relabel();
  strip_->adjustSize();
  // Beside the rail's buttons, past a second column.
  strip_->move(rail_.buttonsRight() + 6, button_->mapTo(window, QPoint()).y());
  strip_->raise();
  strip_->show();
  button_->setProperty("expanded", true);
  qApp->installEventFilter(this);
  escape_ = std::make_unique<EscapeHandler>([this] { closeStrip(); });
}

void ToolGroupButton::closeStrip() {
  if (!strip_) return;
  qApp->removeEventFilter(this);
  escape_.reset();
  stripButtons_.clear();
  strip_->hide();
  strip_->deleteLater();
  strip_ = nullptr;
  button_->setProperty("expanded", false);
  for (const auto& [id, b] : stripButtons_) b->setHot(false);
}

std::optional<std::string> ToolGroupButton::toolAt(QPoint global) const {
  if (!strip_) return std::nullopt;
  QWidget* hit = strip_->childAt(strip_->mapFromGlobal(global));
  for (; hit && hit != strip_; hit = hit->parentWidget()) {
    const QString id = hit->property("groupTool").toString();
    if (!id.isEmpty()) return id.toStdString();
  }
  return std::nullopt;
}

bool ToolGroupButton::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  const bool isMouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease;
  if (watched == button_) {
    if (!isMouse) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      rail_.choose(std::string(shown_.shown()));
      closeStrip();
      openStrip();
      press_.begin();
      return true;
    }
    if (type == QEvent::MouseMove && press_.pressing()) {
      const auto hot = toolAt(mouse->globalPosition().toPoint());
      press_.moveOver(hot);
      for (const auto& [id, b] : stripButtons_) b->setHot(hot && *hot == id);
      return true;
    }
    if (type == QEvent::MouseButtonRelease && press_.pressing() &&
        mouse->button() == Qt::LeftButton) {
      const auto result = press_.end(toolAt(mouse->globalPosition().toPoint()));
      for (const auto& [id, b] : stripButtons_) b->setHot(false);
      if (result.closeStrip) closeStrip();
      if (result.choose) rail_.choose(*result.choose);
      return true;
    }
    return false;
  }
  if (!strip_) return false;
  // The open strip closes on a press outside it and the button, when the window is resized
  // and when the application loses focus.
  if (type == QEvent::MouseButtonPress) {
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    const bool inStrip = strip_->rect().contains(strip_->mapFromGlobal(global));
    const bool inButton = button_->rect().contains(button_->mapFromGlobal(global));
    if (!inStrip && !inButton) closeStrip();
  } else if ((type == QEvent::Resize && watched == rail_.window()) ||
             (type == QEvent::WindowDeactivate && watched == rail_.window()) ||
             type == QEvent::ApplicationDeactivate) {
    closeStrip();
  }
  return false;
}

}  // namespace zek
