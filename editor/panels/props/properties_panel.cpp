#include "panels/props/properties_panel.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "canvas/view/canvas_view.hpp"
#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/common/segmented.hpp"
#include "panels/props/numeric_field.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/panel_frame.hpp"
#include "ui/widgets/qt_text.hpp"

namespace zek {
namespace {

QuadMetrics shownMetrics(const PropertiesTarget& t) {
  if (t.kind == PropertiesTarget::Kind::Transform) return quadMetrics(t.corners);
  return {t.bounds.x, t.bounds.y, t.bounds.w, t.bounds.h, 0};
}

}  // namespace

PropertiesPanel::PropertiesPanel(const strings::StringTable& strings, QWidget* parent)
    : QWidget(parent), strings_(strings) {
  stylePanel(*this);
  setMinimumWidth(240);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // A press inside does not commit the canvas's transform.
  markCommitShield(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  // Its texts are kept for a change of language; the size and angle hints, which a refresh
  // chooses, are chosen again then.
  Wording t(strings);
  auto* heading = new QLabel(t("props.targetHeading"));
  column->addWidget(heading);

  const QString expr = t("props.exprHint");
  const struct {
    const char* label;
    const char* aria;
    const char* unit;
    int precision;
  } specs[] = {{"X", "props.x", "", 0},
               {"Y", "props.y", "", 0},
               {"W", "props.w", "", 0},
               {"H", "props.h", "", 0},
               {"\u2220", "props.angle", "\u00b0", 1}};
  for (int i = 0; i < 5; ++i) {
    fields_[i] = new NumericField({.label = QString::fromUtf8(specs[i].label),
                                   .unit = QString::fromUtf8(specs[i].unit),
                                   .precision = specs[i].precision,
                                   .title = expr,
                                   .ariaLabel = t(specs[i].aria)});
    const auto field = static_cast<Field>(i);
    fields_[i]->onCommit = [this, field](double v, bool continuous) {
      entry(field, v, continuous);
    };
    fields_[i]->onScrubStart = [this] {
      if (target_ && target_->kind == PropertiesTarget::Kind::Transform) emit armRequested();
    };
  }
  lock_ = new QPushButton;
  lock_->setProperty("class", "mini");
  setThemedIcon(*lock_, "lock");
  lock_->setToolTip(t("props.lockRatio"));
  lock_->setAccessibleName(t("props.lockRatio"));
  QObject::connect(lock_, &QPushButton::clicked, this, [this] {
    lockRatio_ = !lockRatio_;
    refresh();
  });

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  const char* groups[] = {"props.groupPosition", "props.groupSize", "props.groupRotation"};
  for (int c = 0; c < 3; ++c) {
    auto* title = new QLabel(t(groups[c]));
    title->setProperty("dim", true);
    grid->addWidget(title, 0, c);
  }
  grid->addWidget(fields_[X], 1, 0);
  grid->addWidget(fields_[Y], 2, 0);
  grid->addWidget(fields_[W], 1, 1);
  grid->addWidget(fields_[H], 2, 1);
  grid->addWidget(lock_, 3, 1, Qt::AlignLeft);
  grid->addWidget(fields_[Angle], 1, 2);
  column->addLayout(grid);
  auto* hint = new QLabel(expr);
  hint->setProperty("dim", true);
  hint->setWordWrap(true);
  column->addWidget(hint);

  auto* frame = new PanelFrame(
      {.title = t("props.title"), .icon = panelIcon("props", panelThemeFor(this).text)});
  if (!frame->body()->layout()) frame->body()->setLayout(new QVBoxLayout);
  frame->body()->layout()->addWidget(body);
  outer->addWidget(frame);
  t.keep(this);
  onLanguageChange(this, [this] { refresh(); });
  setEnabled(false);
}

void PropertiesPanel::setTarget(const PropertiesTarget& target) {
  target_ = target;
  setEnabled(true);
  refresh();
}

void PropertiesPanel::refresh() {
  if (!target_) return;
  const PropertiesTarget& t = *target_;
  const QuadMetrics m = shownMetrics(t);
  const bool transform = t.kind == PropertiesTarget::Kind::Transform;
  const bool skewed = transform && !isParallelogram(t.corners);
  const double values[] = {m.x, m.y, m.w, m.h, m.angle};
  for (int i = 0; i < 5; ++i) {
    fields_[i]->setValue(values[i]);
    const bool sizeOrAngle = i >= W;
    fields_[i]->setReadOnly(sizeOrAngle && skewed);
    fields_[i]->setApprox(sizeOrAngle && skewed);
  }
  // Percentages of W and H: a transform's starting quad (none without one), else the size now.
  std::optional<double> baseW, baseH;
  if (transform) {
    if (t.srcCorners) {
      const QuadMetrics src = quadMetrics(*t.srcCorners);
      baseW = src.w;
      baseH = src.h;
    }
  } else {
    baseW = m.w;
    baseH = m.h;
  }
  fields_[W]->setPercentBase(baseW);
  fields_[H]->setPercentBase(baseH);
  fields_[X]->setPercentBase(std::nullopt);
  fields_[Y]->setPercentBase(std::nullopt);
  fields_[Angle]->setPercentBase(std::nullopt);

  const char* sizeHint = skewed                                    ? "props.skewedHint"
                         : transform                               ? "props.sizeHint"
                         : t.kind == PropertiesTarget::Kind::Armed ? "props.armedSizeHint"
                                                                   : "props.floatSizeHint";
  fields_[W]->setTitle(qs(strings_.text(sizeHint)));
  fields_[H]->setTitle(qs(strings_.text(sizeHint)));
  fields_[Angle]->setTitle(qs(strings_.text(skewed      ? "props.skewedHint"
                                            : transform ? "props.exprHint"
                                                        : "props.angleStartHint")));
  lock_->setEnabled(!skewed);
  lock_->setProperty("active", lockRatio_);
  lock_->setAccessibleDescription(lockRatio_ ? "pressed" : QString());
  retintThemedIcons(*lock_);
  restyle(lock_);
}

void PropertiesPanel::entry(Field field, double value, bool continuous) {
  if (!target_) return;
  const PropertiesTarget& t = *target_;
  const QuadMetrics m = shownMetrics(t);
  if (t.kind == PropertiesTarget::Kind::Transform) {
    if (!continuous) emit armRequested();
    TransformEntry patch;
    switch (field) {
      case X:
        patch.x = value;
        break;
      case Y:
        patch.y = value;
        break;
      case W:
        patch.w = value;
        break;
      case H:
        patch.h = value;
        break;
      case Angle:
        patch.angle = value;
        break;
    }
    const Quad next = applyTransformEntry(t.corners, patch, {t.pivot, lockRatio_});
    emit cornersChanged(next);
    return;
  }
  if (field == X || field == Y) {
    emit floatingNudged(field == X ? value - m.x : 0, field == Y ? value - m.y : 0);
    return;
  }
  BoundsPatch patch;
  if (field == W) patch.w = value;
  if (field == H) patch.h = value;
  if (field == Angle) patch.angle = value;
  emit boundsTransformed(patch, lockRatio_);
}

}  // namespace zek
