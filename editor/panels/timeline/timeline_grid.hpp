#pragma once
// The timeline's grid, painted as one widget: the tag lanes, the frame header with the loop
// highlight, the preview row, the sticky layer-name column and the cel cells. Only the rows
// and columns in view (plus four on each side) are painted. It keeps the interface state of
// the gestures (loop selection, frame and tag moves, the cel range and its moves, the layer
// drag, the name column's width) and reports each gesture to the document (TimelineDocument)
// or the shell (TimelineHost); what it changed of the shell's state and the cel range it
// also tells as signals, for the bar above it.
#include <QAbstractScrollArea>
#include <QPointer>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "panels/common/rename_field.hpp"
#include "panels/layers/layer_commands.hpp"
#include "panels/layers/layer_thumbnail.hpp"
#include "panels/layers/row_layout.hpp"
#include "panels/timeline/cel_rules.hpp"
#include "panels/timeline/grid_layout.hpp"
#include "panels/timeline/timeline_host.hpp"

class QLineEdit;
class QPushButton;

namespace zek {

class TimelineDocument;

// How far the pointer travels, in pixels, before a press on a frame or a cel becomes a drag.
inline constexpr int kTimelineMoveThreshold = 4;

class TimelineGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  TimelineGrid(std::shared_ptr<LayerCommands> commands, TimelineDocument& document,
               TimelineHost& host, QWidget* parent = nullptr);
  ~TimelineGrid() override;

  // Reads the document and the shell again.
  void refresh();
  // As tall as its tags, header, preview row and layer rows (and the sideways scroll bar when
  // the frames are wider than the view), up to the scroll limit.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // What the grid shows now.
  const timeline::GridMetrics& metrics() const { return metrics_; }
  const std::vector<timeline::TimelineColumn>& columns() const { return columns_; }
  const std::vector<layer_rules::ShownRow>& rows() const { return rows_; }
  std::optional<timeline::CelSpan> celSpan() const;
  void setCelRange(std::optional<timeline::CelRange> range);
  int nameWidth() const { return metrics_.nameWidth; }
  // Viewport rectangles of a frame head, a preview cell, a cel cell, a name cell and a tag band.
  QRect headRect(int column) const;
  QRect previewRect(int column) const;
  QRect celRect(int row, int column) const;
  QRect nameRect(int row) const;
  // A part of a name cell (a button, a badge), or an empty rectangle when the row has none.
  QRect partRect(int row, RowPart part) const;
  QRect tagRect(int tag) const;
  // The scroll position.
  QPoint scroll() const;
  void scrollTo(int left, int top);
  QLineEdit* durationField() const { return duration_; }
  // The corner's buttons over the layer names ("timeline.addGroup", "timeline.addLayer").
  QPushButton* addGroupButton() const { return addGroup_; }
  QPushButton* addLayerButton() const { return addLayer_; }
  RenameField* tagRenameField() const { return tagRename_; }
  RenameField* layerRenameField() const { return layerRename_; }
  void startTagRename(const EntityId& tagId);
  void startLayerRename(const EntityId& layerId);
  // The cells painted by the last paint (rows × columns of cels).
  int paintedCels() const { return paintedCels_; }
  int paintedRows() const { return paintedRows_; }
  // The frames shown highlighted in the header.
  std::optional<std::pair<int, int>> loopHighlight() const;
  // The drop gap of an active frame or tag move.
  std::optional<timeline::FrameGap> dropGap() const;
  std::optional<std::pair<int, int>> loopIndices() const;
  const std::vector<TagRow>& tags() const;
  QString titleAt(QPoint viewportPos) const;
  // A tag over the loop range, named "tag-<n>", with its rename field open.
  void addTagFromLoopRange();
  // Jumps to a tag: expands it, makes it the loop range, its first frame active, and scrolls
  // so that one column before it shows.
  void jumpToTag(int tag);

 signals:
  // The grid changed the loop range, a tag's collapse or the preview row (the shell has
  // been told).
  void shellStateChanged();
  // The cel range changed (the shell has been told); none without one.
  void celRangeChanged(std::optional<CelRangeReport> range);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // Tells the layout when the size hint moved.
  void hintChanged();
  struct LoopSelect {
    int a = 0, b = 0;
  };
  struct FrameMove {
    int from = 0, to = 0, press = 0, startX = 0;
    bool active = false, copy = false;
    std::optional<timeline::FrameGap> gap;
  };
  struct TagMove {
    int tag = 0, startX = 0;
    bool active = false;
    std::optional<timeline::FrameGap> gap;
  };
  struct CelSelect {
    EntityId layerId;
    int a = 0, b = 0;
  };
  struct CelMove {
    timeline::CelSpan span;
    int press = 0;
    QPoint start;
    bool active = false, copy = false;
    std::optional<std::pair<int, int>> over;  // row, frame
  };
  struct LayerDrag {
    EntityId layerId;
    int fromRow = 0, overRow = 0;
  };
  struct OpacityDrag {
    EntityId layerId;
    int startX = 0;
    double startValue = 1;
    bool moved = false;
  };
  struct ColumnResize {
    int startX = 0, startWidth = 0;
  };

  void updateScrollBars();
  // The layer column corner's add-group and add-layer buttons, at the header's right end.
  void placeCornerButtons();
  // The parts of a name cell, left to right.
  std::vector<PartBox> nameParts(int row) const;
  const LayerRow& rowLayer(int row) const;
  // The frames of the current view.
  const std::vector<Frame>& frames() const;
  // The shell's state, changed and told to the bar.
  void setLoopRange(std::optional<TimelineLoop> loop);
  void setTagCollapsed(const EntityId& tagId, bool collapsed);
  int frameCount() const;
  int activeFrameIndex() const;
  std::vector<EntityId> frameIds(int from, int to) const;
  void reportCelRange();
  // Painting (grid_paint.cpp).
  void paintHeader(QPainter& p, const timeline::DrawnRange& cols);
  void paintPreview(QPainter& p, const timeline::DrawnRange& cols);
  void paintTags(QPainter& p);
  void paintCels(QPainter& p, const timeline::DrawnRange& cols, const timeline::DrawnRange& rows);
  void paintNames(QPainter& p, const timeline::DrawnRange& rows);
  void paintCorners(QPainter& p);
  // Frame-axis gestures (grid_frames.cpp).
  void pressHead(int column, QMouseEvent* event);
  void pressTag(int tag, QMouseEvent* event);
  void moveFrameAxis(QMouseEvent* event);
  bool releaseFrameAxis(QMouseEvent* event);
  void clickTag(int tag);
  void openDuration(int column);
  std::vector<ContextMenuItem> frameMenu(int fi);
  std::vector<ContextMenuItem> tagMenu(int tag);
  int tagAt(QPoint pos) const;
  // Layer-axis gestures (grid_cels.cpp).
  void pressCel(int row, int column, QMouseEvent* event);
  void moveCels(QMouseEvent* event);
  bool releaseCels(QMouseEvent* event);
  std::vector<ContextMenuItem> celMenu(int row, int fi);
  void pressName(int row, QMouseEvent* event);
  bool releaseName(QMouseEvent* event);
  void moveOpacity(QMouseEvent* event);

  std::shared_ptr<LayerCommands> commands_;
  TimelineDocument& document_;
  TimelineHost& host_;
  timeline::GridMetrics metrics_;
  QSize shownHint_;  // the size hint the layout last heard of
  std::vector<timeline::TimelineColumn> columns_;
  std::vector<layer_rules::ShownRow> rows_;
  std::vector<TagRow> tagsShown_;
  timeline::TagLanes lanes_;
  std::set<EntityId> collapsed_;
  timeline::TweenIndex tweens_;
  std::optional<LoopSelect> loopSelect_;
  std::optional<FrameMove> frameMove_;
  std::optional<TagMove> tagMove_;
  std::optional<timeline::CelRange> celRange_;
  std::optional<CelSelect> celSelect_;
  std::optional<CelMove> celMove_;
  std::optional<LayerDrag> layerDrag_;
  std::optional<std::pair<int, RowPart>> pressedButton_;
  std::optional<ColumnResize> resize_;
  std::optional<OpacityDrag> opacityDrag_;
  QPushButton* addGroup_ = nullptr;
  QPushButton* addLayer_ = nullptr;
  QPointer<QLineEdit> duration_;
  QPointer<RenameField> tagRename_, layerRename_;
  EntityId renamingTag_, renamingLayer_;
  ThumbnailCache thumbs_;
  int paintedCels_ = 0, paintedRows_ = 0;
  int listener_ = 0;
};

}  // namespace zek
