/*
 * Builds the timeline's bar above the grid and keeps what it shows in step with the document and
 * the shell. The constructor makes the widgets once; from then on refresh() reads the view, the
 * host and the grid again and sets texts, checks and visibility from them. Clicks act on the
 * document, the host or the grid, and the bar follows at the next refresh(), called directly after
 * a change of the shell's state or through the document subscription. Buttons are found again by
 * their label key, which ties the constructor to refresh().
 */
#include "panels/timeline/timeline_panel.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "controller/roles/timeline_document.hpp"
#include "core/animation/playback.hpp"
#include "panels/common/panel_theme.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek {

using namespace timeline;

// The document is held by reference and must outlive the widget; the host is owned here and lent
// to the grid. Some click handlers name grid_ before it is assigned further down, which works
// because they run only on a click. The first refresh() comes last, since it needs the buttons,
// the labels and the grid to exist.
Timeline::Timeline(std::shared_ptr<LayerCommands> commands, TimelineDocument& document,
                   std::unique_ptr<TimelineHost> host, QWidget* parent)
    : QWidget(parent), commands_(std::move(commands)), document_(document), host_(std::move(host)) {
  setObjectName("timeline");
  stylePanel(*this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 2, 6, 2);
  row->setSpacing(2);
  // A pointer, so that handlers can capture the document by value without needing this.
  TimelineDocument* c = &document_;
  addButton(row, "timeline.firstFrame", QString::fromUtf8("|\u25c0"), [this] { step("first"); });
  addButton(row, "timeline.prevFrame", QString::fromUtf8("\u25c0"), [this] { step("prev"); });
  auto* play = addButton(row, "timeline.play", QString::fromUtf8("\u25b6"), [this] {
    host_->togglePlay();
    refresh();
  });
  play->setFixedSize(28, 28);
  play->setContextMenuPolicy(Qt::CustomContextMenu);
  // The item is built anew at each request, so the frame count of that moment decides whether it
  // is disabled: a preview needs at least two frames.
  connect(play, &QWidget::customContextMenuRequested, play, [this, play, c](QPoint at) {
    ContextMenuItem item{.label = commands_->text("menu.view.animPreview"),
                         .onSelect = [this] { host_->openAnimPreview(); }};
    item.disabled = c->view()->frames.size() <= 1;
    if (auto provider = ContextMenuProvider::of(play); provider.ok())
      (*provider)->open(play->mapTo(play->window(), at), {item});
  });
  addButton(row, "timeline.nextFrame", QString::fromUtf8("\u25b6"), [this] { step("next"); });
  addButton(row, "timeline.lastFrame", QString::fromUtf8("\u25b6|"), [this] { step("last"); });
  // The rate is printed with frameNumber, which takes a zero-based index, so it goes in less one:
  // 12 fps is passed as 11, the index of the twelfth frame.
  StepperOptions fpsOptions{
      .min = 1,
      .max = 24,
      .step = 1,
      .unit = "fps",
      .format =
          [](double v) { return QString::fromStdString(frameNumber(static_cast<int>(v) - 1)); },
      .small = true,
      .decrementLabel = commands_->text("timeline.fpsDown"),
      .incrementLabel = commands_->text("timeline.fpsUp")};
  fps_ = new Stepper(host_->fps(), fpsOptions, bar);
  setKeyedText(fps_, "timeline.fpsHint", commands_->strings(), TextRole::ToolTip);
  setKeyedText(fps_->minusButton(), "timeline.fpsDown", commands_->strings(),
               TextRole::AccessibleName);
  setKeyedText(fps_->plusButton(), "timeline.fpsUp", commands_->strings(),
               TextRole::AccessibleName);
  // Once the host has the new rate, refresh() puts host_->fps() back into the stepper, so it shows
  // the rate the host really holds.
  fps_->onChange = [this](double v) {
    host_->setFps(static_cast<int>(v));
    refresh();
  };
  row->addWidget(fps_);
  auto* onion = addButton(row, "menu.view.onionSkin", QString::fromUtf8("\u25ce"), [this] {
    host_->toggleOnion();
    refresh();
  });
  // A click flips the check mark by itself; the refresh() in the handler then sets it from the
  // host, which keeps the real state. The colour-cycle button does the same with the document.
  onion->setCheckable(true);
  auto* cycle = addButton(row, "timeline.cyclePreview", QString::fromUtf8("\u21bb"), [this, c] {
    c->toggleCyclePreview();
    refresh();
  });
  cycle->setCheckable(true);
  addButton(row, "timeline.tagListHint", QString::fromUtf8("\u2691"), [this] { openTagList(); });
  row->addStretch(1);
  // The cel range chip: "cel NN" or "cel NN–MM", link and unlink for a range, clear.
  celBox_ = new QWidget(bar);
  auto* celRow = new QHBoxLayout(celBox_);
  celRow->setContentsMargins(0, 0, 0, 0);
  celChip_ = new QLabel(celBox_);
  setKeyedText(celChip_, "timeline.celRangeHint", commands_->strings(), TextRole::ToolTip);
  celRow->addWidget(celChip_);
  // Adds a chip button that runs an action on the current cel range and then clears the range
  // through the grid. Without a range the click does nothing.
  auto celAction = [this, celRow](const char* key, const QString& glyph,
                                  std::function<void(const CelRangeReport&)> run) {
    addButton(celRow, key, glyph, [this, run] {
      if (!celRange_) return;
      // A copy, because the action changes the document and celRange_ may be replaced while it
      // still runs.
      const CelRangeReport range = *celRange_;
      run(range);
      grid_->setCelRange(std::nullopt);
    });
  };
  celAction("timeline.linkCelsHint", QString::fromUtf8("\u221e"),
            [c](const CelRangeReport& r) { c->linkCels(r.layerId, r.frameIds); });
  celAction("timeline.unlinkCelsHint", QString::fromUtf8("\u2702"),
            [c](const CelRangeReport& r) { c->unlinkCels(r.layerId, r.frameIds); });
  // The empty action leaves only the clearing that celAction does after each run.
  celAction("canvas.deselect", QString::fromUtf8("\u00d7"), [](const CelRangeReport&) {});
  row->addWidget(celBox_);
  // The loop chip: "loop NN–MM", +Tag and clear.
  loopBox_ = new QWidget(bar);
  auto* loopRow = new QHBoxLayout(loopBox_);
  loopRow->setContentsMargins(0, 0, 0, 0);
  loopChip_ = new QLabel(loopBox_);
  setKeyedText(loopChip_, "timeline.loopChipHint", commands_->strings(), TextRole::ToolTip);
  loopRow->addWidget(loopChip_);
  // Added without a glyph: the label text becomes its face, the tooltip from addButton gives way
  // to the loop hint, and the width grows from 24 to 40 to fit the text.
  auto* addTag =
      addButton(loopRow, "timeline.addTagChip", {}, [this] { grid_->addTagFromLoopRange(); });
  setKeyedText(addTag, "timeline.addTagChip", commands_->strings());
  setKeyedText(addTag, "timeline.loopToTagHint", commands_->strings(), TextRole::ToolTip);
  addTag->setFixedWidth(40);
  addButton(loopRow, "timeline.loopClearHint", QString::fromUtf8("\u00d7"), [this] {
    host_->setLoopRange(std::nullopt);
    refresh();
  });
  row->addWidget(loopBox_);
  counter_ = new QLabel(bar);
  row->addWidget(counter_);
  addButton(row, "timeline.duplicateFrame", QString::fromUtf8("\u2750"),
            [c] { c->duplicateFrame(); });
  // The new frame lasts one tick of the current rate, in whole milliseconds: 12 fps gives 83.33,
  // rounded to 83, and 24 fps gives 41.67, rounded to 42.
  addButton(row, "timeline.addEmptyFrame", "+",
            [this, c] { c->addFrame(std::round(1000.0 / host_->fps())); });
  column->addWidget(bar);
  grid_ = new TimelineGrid(commands_, document_, *host_, this);
  column->addWidget(grid_, 1);
  // What the grid changes of the shell's state shows in the bar at once; the cel range goes to
  // the chip.
  connect(grid_, &TimelineGrid::shellStateChanged, this, &Timeline::refresh);
  connect(grid_, &TimelineGrid::celRangeChanged, this, [this](std::optional<CelRangeReport> range) {
    // The one place that writes celRange_. The grid owns the selection, so other code clears it
    // through grid_->setCelRange() and lets the change come back here.
    celRange_ = std::move(range);
    refresh();
  });
  subscription_ = c->subscribe([this](const DocumentViewPtr&) { refresh(); });
  refresh();
}

// The subscribed callback holds this, so it has to go before the widget does.
Timeline::~Timeline() {
  document_.unsubscribe(subscription_);
}

// The key serves four ends: object name, tooltip, accessible name and the entry in buttons_ by
// which button() finds the widget. It must therefore be unique in the bar. The parent is the
// widget the row lies in, so buttons of the cel and loop chips hide with their box.
QPushButton* Timeline::addButton(QHBoxLayout* row, const char* key, const QString& glyph,
                                 std::function<void()> run) {
  auto* b = new QPushButton(glyph, row->parentWidget());
  b->setObjectName(key);
  b->setProperty("class", "mini");
  // The tooltip names the button's shortcut when it runs a command of the keymap.
  QString kbd;
  // Keys that are no keymap command, and commands without a shortcut, leave the suffix empty.
  if (const auto command = keymapCommandFromId(key); command && !commands_->kbd(*command).isEmpty())
    kbd = "  " + commands_->kbd(*command);
  setKeyedText(b, key, commands_->strings(), TextRole::ToolTip, kbd);
  setKeyedText(b, key, commands_->strings(), TextRole::AccessibleName);
  b->setFixedSize(24, 24);
  connect(b, &QPushButton::clicked, b, [run = std::move(run)] { run(); });
  buttons_.push_back({key, b});
  row->addWidget(b);
  return b;
}

// Returns the first match. refresh() uses the result without a null check, so a key renamed in the
// constructor must be renamed there too.
QPushButton* Timeline::button(std::string_view key) const {
  for (const auto& [k, b] : buttons_)
    if (k == key) return b;
  return nullptr;
}

// Turns the active frame's id into an index, lets navigateFrame choose the target for "first",
// "prev", "next" or "last", within the loop if there is one, and turns the result back into an id.
// An active id that is not found counts as index 0.
void Timeline::step(std::string_view action) {
  const TimelineDocument& c = document_;
  const auto& frames = c.view()->frames;
  int active = 0;
  for (int i = 0; i < static_cast<int>(frames.size()); ++i)
    if (frames[i].id == c.activeFrameId()) active = i;
  std::optional<FrameRange> range;
  if (const auto loop = grid_->loopIndices()) range = FrameRange{loop->first, loop->second};
  const int next = navigateFrame(active, static_cast<int>(frames.size()), range, action);
  // An unchanged index causes no document call, and with no frames the bounds check fails for
  // every index.
  if (next != active && next >= 0 && next < static_cast<int>(frames.size()))
    document_.setActiveFrame(frames[next].id);
}

void Timeline::openTagList() {
  const auto& tags = grid_->tags();
  if (tags.empty()) return;
  const auto collapsed = host_->collapsedTagIds();
  std::vector<ContextMenuItem> items{
      ContextMenuItem::heading(commands_->text("timeline.tagListLabel"))};
  // The position in the grid's tags is what jumpToTag takes, so each item captures its index and
  // the order here must stay that of grid_->tags().
  for (int t = 0; t < static_cast<int>(tags.size()); ++t) {
    const TagRow& tag = tags[t];
    // A direction other than "reverse" or "pingpong" is listed as forward.
    const char* dir = tag.direction == "reverse"    ? "timeline.dirReverse"
                      : tag.direction == "pingpong" ? "timeline.dirPingpong"
                                                    : "timeline.dirForward";
    QString label =
        QString::fromStdString(tag.name + "  " + frameRangeText(tag.from, tag.to) + "  ") +
        commands_->text(dir);
    if (std::find(collapsed.begin(), collapsed.end(), tag.id) != collapsed.end())
      label += commands_->text("timeline.tagListCollapsedSuffix");
    QPixmap chip(10, 10);
    chip.fill(QColor(QString::fromStdString(tag.color)));
    items.push_back(
        {.label = label, .icon = QIcon(chip), .onSelect = [this, t] { grid_->jumpToTag(t); }});
  }
  // The menu opens at the button's lower left corner, given in window coordinates.
  QPushButton* b = button("timeline.tagListHint");
  if (auto provider = ContextMenuProvider::of(b); provider.ok())
    (*provider)->open(b->mapTo(b->window(), QPoint(0, b->height())), std::move(items));
}

// Safe to repeat at any time after construction, since it derives everything from current state
// and adds no widgets. Handlers that change only the host must call it themselves, as the document
// subscription does not cover the shell's state.
void Timeline::refresh() {
  const TimelineDocument& c = document_;
  const auto& frames = c.view()->frames;
  const int n = static_cast<int>(frames.size());
  for (const char* key :
       {"timeline.firstFrame", "timeline.prevFrame", "timeline.nextFrame", "timeline.lastFrame"})
    button(key)->setEnabled(n > 1);
  const bool playing = host_->playing();
  QPushButton* play = button("timeline.play");
  play->setText(playing ? QString::fromUtf8("\u25a0") : QString::fromUtf8("\u25b6"));
  // The wording depends on playback, so it is set again here and the accessible name copies it.
  play->setToolTip(commands_->text(playing ? "timeline.stop" : "timeline.play"));
  play->setAccessibleName(play->toolTip());
  button("menu.view.onionSkin")->setChecked(host_->onion());
  // One ramp with an enabled cycle is enough to show the preview button; without one there is
  // nothing to preview.
  const bool hasCycle = std::any_of(c.view()->ramps.begin(), c.view()->ramps.end(),
                                    [](const RampRow& r) { return r.cycle && r.cycle->enabled; });
  button("timeline.cyclePreview")->setVisible(hasCycle);
  button("timeline.cyclePreview")->setChecked(c.cyclePreview());
  button("timeline.tagListHint")->setVisible(!c.view()->tags.empty());
  fps_->setValue(host_->fps());
  // Both numbers are zero-based indices: for the third of eight frames, active is 2 and n - 1 is
  // 7.
  int active = -1;
  for (int i = 0; i < n; ++i)
    if (frames[i].id == c.activeFrameId()) active = i;
  counter_->setText(QString::fromStdString(frameNumber(active) + " / " + frameNumber(n - 1)));
  // The grid is refreshed before loopIndices() is asked, so the loop chip is worked out from the
  // same view as the rest of the bar.
  grid_->refresh();
  const auto loop = grid_->loopIndices();
  loopBox_->setVisible(loop.has_value());
  if (loop)
    loopChip_->setText(QString::fromStdString("loop " + frameRangeText(loop->first, loop->second)));
  // The range is kept as ids and resolved to indices against the present frames each time, from
  // its first and last id only. A report must hold at least one frame id, because front() and
  // back() are read. Indices 2 to 4 give a range text; 2 to 2 gives a single frame number.
  const auto span = resolveCelRange(
      celRange_ ? std::optional(CelRange{celRange_->layerId, celRange_->frameIds.front(),
                                         celRange_->frameIds.back()})
                : std::nullopt,
      frames);
  celBox_->setVisible(span.has_value());
  if (span) {
    celChip_->setText(QString::fromStdString(
        "cel " + (span->start == span->end ? frameNumber(span->start)
                                           : frameRangeText(span->start, span->end))));
    // Linking needs two cels or more; for a single one only the clear button stays.
    button("timeline.linkCelsHint")->setVisible(span->end > span->start);
    button("timeline.unlinkCelsHint")->setVisible(span->end > span->start);
  }
}

}  // namespace zek
