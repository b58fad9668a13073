#include "shell/stage/session_controls.hpp"

#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <cstdio>

#include "controller/actions/transform_actions.hpp"
#include "core/util/rounding.hpp"
#include "shell/stage/flow_layout.hpp"
#include "shell/stage/session_bars.hpp"
#include "shell/stage/session_parts.hpp"
#include "shell/stage/stage_sessions.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek {

std::string transformReadout(const QuadScale& scale) {
  const auto whole = [](double v) {
    return std::to_string(static_cast<long long>(roundHalfUp(v)));
  };
  double tenths = roundHalfUp(scale.angle * 10);
  if (tenths == 0) tenths = 0;  // never "-0.0"
  char angle[32];
  std::snprintf(angle, sizeof angle, "%.1f", tenths / 10);
  std::string text = "W";
  text += whole(scale.w);
  text += "% H";
  text += whole(scale.h);
  text += "% ∠";
  text += angle;
  text += "°";
  return text;
}

SessionControls::SessionControls(StageSessions& shell, TransformActions& transforms,
                                 TweenSessionActions& tweens, const strings::StringTable& strings,
                                 QWidget* parent)
    : QWidget(parent), shell_(shell), transforms_(transforms), tweens_(tweens), strings_(strings) {
  auto* row = new FlowLayout(this, 8);
  buildTransform();
  buildWave();
  buildPath();
  for (QWidget* part : {transform_, wave_, path_}) row->addWidget(part);
}

void SessionControls::changed() {
  shell_.refreshMenus();
}

void SessionControls::refresh(SessionBarKind kind) {
  transform_->setVisible(kind == SessionBarKind::Transform);
  wave_->setVisible(kind == SessionBarKind::Wave);
  path_->setVisible(kind == SessionBarKind::Path);
  if (kind == SessionBarKind::Transform) refreshTransform();
  if (kind == SessionBarKind::Wave) refreshWave();
  if (kind == SessionBarKind::Path) refreshPath();
}

void SessionControls::buildTransform() {
  const SessionParts parts{strings_};
  TransformActions& c = transforms_;
  transform_ = parts.group(this);
  readout_ = parts.label(transform_);
  mesh_ = parts.group(transform_);
  handles_ = parts.toggle(mesh_, "warp.handles");
  QObject::connect(handles_, &QPushButton::clicked, this, [this, &c] {
    c.setMeshHandles(c.transformKind() != "bezierMesh");
    changed();
  });
  cols_ =
      parts.stepper(mesh_, "warp.cols", 1, 8, "warp.meshDivHint", "warp.colsDown", "warp.colsUp");
  rows_ =
      parts.stepper(mesh_, "warp.rows", 1, 8, "warp.meshDivHint", "warp.rowsDown", "warp.rowsUp");
  cols_->onChange = [this, &c](double v) {
    c.setMeshDivisions(v, rows_->value());
    changed();
  };
  rows_->onChange = [this, &c](double v) {
    c.setMeshDivisions(cols_->value(), v);
    changed();
  };
  inbetweenGroup_ = parts.group(transform_);
  inbetweens_ = parts.stepper(inbetweenGroup_, "", 1, 48, "warp.inbetweenCountHint",
                              "warp.inbetweenDown", "warp.inbetweenUp");
  inbetweens_->setValue(4);
  inbetweens_->onChange = [this](double v) { inbetweens_->setValue(v); };
  inbetween_ = parts.button(inbetweenGroup_, "warp.inbetween");
  QObject::connect(inbetween_, &QPushButton::clicked, this, [this, &c] {
    c.generateInbetweens(static_cast<int>(inbetweens_->value()));
    changed();
  });
  keyframe_ = parts.button(inbetweenGroup_, "warp.keyframe");
  QObject::connect(keyframe_, &QPushButton::clicked, this,
                   [this] { shell_.keyframeFromCelRange(); });
  save_ = parts.button(transform_, "menu.file.save");
  QObject::connect(save_, &QPushButton::clicked, this, [this, &c] {
    c.saveCurrentDeformer();
    changed();
  });
}

void SessionControls::refreshTransform() {
  const TransformActions& c = transforms_;
  const auto& strings = strings_;
  const std::string kind = c.transformKind().value_or("freeTransform");
  const auto corners = c.transformCorners();
  const auto source = c.transformSrcCorners();
  const bool free = kind == "freeTransform" && corners && source;
  readout_->setVisible(free);
  if (free)
    readout_->setText(
        QString::fromStdString(transformReadout(quadScalePercent(*corners, *source))));
  const bool mesh = kind == "mesh" || kind == "bezierMesh";
  mesh_->setVisible(mesh);
  if (mesh) {
    handles_->setChecked(kind == "bezierMesh");
    handles_->setToolTip(QString::fromStdString(
        strings.text(kind == "bezierMesh" ? "warp.handlesHideHint" : "warp.handlesShowHint")));
    if (const auto data = c.transforms().meshData()) {
      cols_->setValue(data->cols);
      rows_->setValue(data->rows);
    }
  }
  inbetweenGroup_->setVisible(!c.transformTweenId() && !c.transformTweenPending() &&
                              c.transformTargetCount() == 1);
  const bool ready = shell_.celRange() && shell_.celRange()->frameIds.size() >= 2;
  keyframe_->setEnabled(ready);
  keyframe_->setToolTip(QString::fromStdString(
      strings.text(ready ? "warp.keyframeHintReady" : "warp.keyframeHintNeedRange")));
}

}  // namespace zek
