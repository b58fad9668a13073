#include "panels/tabs/tab_strip.hpp"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "core/util/utf16.hpp"
#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/common/rename_field.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/qt_text.hpp"

namespace zek {
namespace {

constexpr int kTabMaxWidth = 200;
constexpr int kSlot = 16;

QString withShortcut(const QString& text, const QString& kbd) {
  return kbd.isEmpty() ? text : text + " (" + kbd + ")";
}

}  // namespace

void TabStrip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) return rebuild();
  if (event->type() != QEvent::PaletteChange || !newTab_) return;
  newTab_->setIcon(panelIcon("plus", panelThemeFor(this).text));
  rebuild();
}

TabStrip::TabStrip(const strings::StringTable& strings, QWidget* parent)
    : QWidget(parent), strings_(&strings) {
  setObjectName("tabStrip");
  stylePanel(*this);
  setKeyedText(this, "tab.listAria", strings, TextRole::AccessibleName);
  setAccessibleDescription("tablist");
  setFixedHeight(34);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(4, 2, 4, 0);
  outer->setSpacing(2);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  row_ = new QWidget;
  row_->setProperty("panel", true);
  rowLayout_ = new QHBoxLayout(row_);
  rowLayout_->setContentsMargins(0, 0, 0, 0);
  rowLayout_->setSpacing(2);
  rowLayout_->addStretch(1);
  scroll_->setWidget(row_);
  newTab_ = new QToolButton(this);
  newTab_->setAutoRaise(true);
  newTab_->setIcon(panelIcon("plus", panelThemeFor(this).text));
  newTab_->setFixedSize(28, 28);
  QObject::connect(newTab_, &QToolButton::clicked, this, &TabStrip::newTabRequested);
  // The tabs take the room they need (up to the strip's width, then they scroll sideways) and
  // the new-tab button follows them.
  outer->addWidget(scroll_, 10);
  outer->addWidget(newTab_);
  outer->addStretch(1);
  setShortcuts({});
}

TabStrip::~TabStrip() {
  delete ghost_;
}

void TabStrip::setStrings(const strings::StringTable& strings) {
  strings_ = &strings;
  setKeyedText(this, "tab.listAria", strings, TextRole::AccessibleName);
  setShortcuts(shortcuts_);
}

void TabStrip::setShortcuts(TabShortcuts shortcuts) {
  shortcuts_ = std::move(shortcuts);
  const QString label = qs(strings_->text("menu.file.newTab"));
  newTab_->setAccessibleName(label);
  newTab_->setToolTip(withShortcut(label, shortcuts_.newTab));
  rebuild();
}

void TabStrip::setTabs(std::vector<TabEntry> tabs, const std::string& activeId) {
  if (!renaming_.empty()) {
    bool still = false;
    for (const auto& t : tabs) still = still || (t.id == renaming_ && t.untitled);
    if (!still) renaming_.clear();
  }
  const bool same =
      tabs.size() == tabs_.size() && activeId == activeId_ &&
      std::equal(tabs.begin(), tabs.end(), tabs_.begin(), [](auto& a, auto& b) {
        return a.id == b.id && a.title == b.title && a.dirty == b.dirty && a.untitled == b.untitled;
      });
  tabs_ = std::move(tabs);
  activeId_ = activeId;
  if (!same && !press_.pressed()) rebuild();
}

TabItem* TabStrip::item(const std::string& id) const {
  for (auto* i : items_)
    if (i->id() == id) return i;
  return nullptr;
}

QLabel* TabStrip::ghost() const {
  return ghost_ && ghost_->isVisible() ? ghost_ : nullptr;
}

void TabStrip::rebuild() {
  for (auto* i : items_) {
    rowLayout_->removeWidget(i);
    i->hide();
    i->deleteLater();
  }
  items_.clear();
  int index = 0;
  for (const auto& tab : tabs_) {
    auto* item = new TabItem(*this, tab, tab.id == activeId_, tab.id == renaming_);
    rowLayout_->insertWidget(index++, item);
    // Shown at once: a tab left for the layout to show later would not count in the row's
    // width below, and the row would be cut to nothing.
    item->show();
    items_.push_back(item);
  }
  row_->adjustSize();
  // Many tabs scroll sideways rather than widen the window.
  scroll_->setMinimumWidth(std::min(row_->sizeHint().width(), kTabMaxWidth));
  scroll_->setMaximumWidth(row_->sizeHint().width());
  if (auto* active = item(activeId_)) scroll_->ensureWidgetVisible(active, 0, 0);
}

void TabStrip::startRename(const std::string& id) {
  for (const auto& t : tabs_)
    if (t.id == id && t.untitled) {
      renaming_ = id;
      rebuild();
      if (auto* i = item(id); i && i->renameField())
        static_cast<RenameField*>(i->renameField())->begin();
    }
}

void TabStrip::pressTab(const std::string& id, QMouseEvent* event) {
  std::string title;
  for (const auto& t : tabs_)
    if (t.id == id) title = t.title;
  const QPoint p = mapTo(window(), mapFromGlobal(event->globalPosition().toPoint()));
  press_.press(id, title, 0, p.x(), p.y());
}

void TabStrip::moveTab(QMouseEvent* event) {
  const QPoint p = mapTo(window(), mapFromGlobal(event->globalPosition().toPoint()));
  if (press_.move(0, p.x(), p.y())) showGhost();
}

void TabStrip::releaseTab(QMouseEvent* event) {
  const QPoint p = mapTo(window(), mapFromGlobal(event->globalPosition().toPoint()));
  const TabPressOutcome out = press_.release(0, p.x(), p.y());
  if (ghost_) ghost_->hide();
  rebuild();
  if (out.kind == TabPressOutcome::Kind::Select) emit tabChosen(out.id);
  if (out.kind == TabPressOutcome::Kind::Detach) emit detachRequested(out.id, out.x, out.y);
}

void TabStrip::cancelPress() {
  press_.cancel();
  if (ghost_) ghost_->hide();
}

void TabStrip::showGhost() {
  const auto& g = press_.ghost();
  if (!g) return;
  if (!ghost_) {
    const PanelTheme& t = panelThemeFor(this);
    ghost_ = new QLabel(window());
    ghost_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost_->setTextFormat(Qt::PlainText);
    ghost_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3;"
                                         " border-radius: 4px; padding: 4px 10px; }")
                              .arg(t.surface.name(), t.text.name(), t.accent.name()));
  }
  ghost_->setText(qs(g->title));
  ghost_->adjustSize();
  ghost_->move(g->x, g->y);
  ghost_->raise();
  ghost_->show();
}

std::vector<TabStrip::MenuRow> TabStrip::menuFor(const std::string& id, QPoint windowPoint) const {
  std::size_t index = tabs_.size();
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (tabs_[i].id == id) index = i;
  if (index == tabs_.size()) return {};
  const TabEntry& tab = tabs_[index];
  const bool active = id == activeId_;
  auto* self = const_cast<TabStrip*>(this);
  auto call = [self, id](void (TabStrip::*signal)(const std::string&)) {
    return [self, id, signal] { emit(self->*signal)(id); };
  };
  std::vector<MenuRow> rows;
  rows.push_back({qs(strings_->text("tab.close")), active ? shortcuts_.closeTab : "", false, false,
                  call(&TabStrip::closeRequested)});
  rows.push_back({qs(strings_->text("tab.closeOthers")), "", tabs_.size() <= 1, false,
                  call(&TabStrip::closeOthersRequested)});
  rows.push_back({qs(strings_->text("tab.closeRight")), "", index + 1 == tabs_.size(), false,
                  call(&TabStrip::closeRightRequested)});
  rows.push_back({{}, {}, false, true, {}});
  rows.push_back({qs(strings_->text("menu.file.save")), active ? shortcuts_.save : "", false, false,
                  call(&TabStrip::saveRequested)});
  rows.push_back({qs(strings_->text("common.rename")), "", !tab.untitled, false,
                  [self, id] { self->startRename(id); }});
  rows.push_back({{}, {}, false, true, {}});
  rows.push_back({qs(strings_->text("tab.openFloat")), "", false, false, [self, id, windowPoint] {
                    emit self->detachRequested(id, windowPoint.x(), windowPoint.y());
                  }});
  return rows;
}

void TabStrip::openMenu(const std::string& id, QPoint windowPoint) {
  auto provider = ContextMenuProvider::of(this);
  if (!provider.ok()) return;
  std::vector<ContextMenuItem> items;
  for (auto& row : menuFor(id, windowPoint)) {
    if (row.separator) {
      items.push_back(ContextMenuItem::separator());
      continue;
    }
    items.push_back(
        {.label = row.label, .kbd = row.kbd, .disabled = row.disabled, .onSelect = row.run});
  }
  provider.value()->open(windowPoint, std::move(items));
}

TabItem::TabItem(TabStrip& strip, const TabEntry& entry, bool active, bool renaming)
    : QWidget(strip.row_), strip_(strip), id_(entry.id), active_(active), dirty_(entry.dirty) {
  const strings::StringTable& s = *strip.strings_;
  setAccessibleDescription("tab");
  setProperty("selected", active);
  setMaximumWidth(kTabMaxWidth);
  setFixedHeight(30);
  setToolTip(qs(s.format("tab.dragHint", {entry.title})));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 0, 6, 0);
  row->setSpacing(6);
  if (renaming) {
    TabStrip* owner = &strip;
    auto* field = new RenameField(
        qs(entry.title),
        [owner, id = id_](std::optional<std::string> name) {
          owner->renaming_.clear();
          owner->rebuild();
          if (name) emit owner->renameRequested(id, *name);
        },
        this);
    field->setAccessibleName(qs(s.text("tab.renameAria")));
    field->setFixedWidth(96);
    rename_ = field;
    row->addWidget(rename_);
  } else {
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    const QString full = qs(entry.title);
    title_->setText(title_->fontMetrics().elidedText(full, Qt::ElideRight, kTabMaxWidth - 44));
    title_->setAccessibleName(full);
    row->addWidget(title_, 1);
  }
  const PanelTheme& t = panelThemeFor(&strip);
  dot_ = new QLabel(this);
  dot_->setFixedSize(kSlot, kSlot);
  dot_->setAccessibleName(qs(s.text("tab.dirtyAria")));
  QPixmap dot(kSlot * 2, kSlot * 2);
  dot.setDevicePixelRatio(2);
  dot.fill(Qt::transparent);
  {
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(t.text);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(5, 5, 6, 6));
  }
  dot_->setPixmap(dot);
  close_ = new QToolButton(this);
  close_->setAutoRaise(true);
  close_->setFixedSize(kSlot, kSlot);
  close_->setIcon(panelIcon("close", t.text, 12));
  close_->setIconSize({12, 12});
  close_->setAccessibleName(qs(s.format("tab.closeTabAria", {entry.title})));
  close_->setToolTip(withShortcut(qs(s.text("menu.file.closeTab")), strip.shortcuts_.closeTab));
  QObject::connect(close_, &QToolButton::clicked, this, [this] { closeTab(); });
  row->addWidget(dot_);
  row->addWidget(close_);
  showSlot(false);
}

void TabItem::showSlot(bool hover) {
  dot_->setVisible(dirty_ && !hover);
  close_->setVisible(!dirty_ || hover);
}

void TabItem::enterEvent(QEnterEvent* event) {
  showSlot(true);
  QWidget::enterEvent(event);
}

void TabItem::leaveEvent(QEvent* event) {
  showSlot(false);
  QWidget::leaveEvent(event);
}

void TabItem::paintEvent(QPaintEvent*) {
  const PanelTheme& t = panelThemeFor(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 2.5, -0.5, 0.5);
  p.setPen(active_ ? t.border : Qt::transparent);
  p.setBrush(active_ ? t.sunken : t.surface);
  p.drawRoundedRect(r, 5, 5);
  if (active_) p.fillRect(QRectF(r.left() + 6, r.top(), r.width() - 12, 2), t.accent);
}

void TabItem::mousePressEvent(QMouseEvent* event) {
  if (rename_) return;
  if (event->button() == Qt::LeftButton) strip_.pressTab(id_, event);
  if (event->button() == Qt::MiddleButton) event->accept();
}

void TabItem::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) strip_.moveTab(event);
}

void TabItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    strip_.releaseTab(event);  // may rebuild the strip, and this tab with it
  } else if (event->button() == Qt::MiddleButton && rect().contains(event->position().toPoint())) {
    closeTab();
  }
}

void TabItem::closeTab() {
  // The id is copied: what closes the tab may delete this item before the last receiver runs.
  const std::string id = id_;
  emit strip_.closeRequested(id);
}

void TabItem::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  strip_.openMenu(id_, mapTo(window(), event->pos()));
}

}  // namespace zek
