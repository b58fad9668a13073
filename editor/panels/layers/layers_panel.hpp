#pragma once
// The layers panel: the active document's layer tree, one painted row per shown layer (no
// widget per row; only the rows in view are painted), with the visibility, lock and
// disclosure buttons, thumbnails, the click selection, drag to reorder or (with Alt) copy,
// renaming and the layer menu. It keeps only the rename field and the current drag; every
// change goes through the shared LayerCommands to the controller.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/view/view_subscribers.hpp"
#include "panels/common/rename_field.hpp"
#include "panels/layers/layer_commands.hpp"
#include "panels/layers/layer_thumbnail.hpp"
#include "panels/layers/row_layout.hpp"

class QLabel;
class QScrollArea;
class QPushButton;

namespace zek {

class LayerRowsView : public QWidget {
 public:
  static constexpr int kRowHeight = 34;

  // A row shows the layer row of the view it was made from, which the rows view holds.
  struct Row {
    const LayerRow& layer;
    int depth = 0;
    bool locked = false, inheritedLock = false, selected = false, active = false;
    PicturePtr picture;
    RectPtr crop;
  };
  struct Drag {
    EntityId layerId;
    int fromRow = 0, overRow = 0;
  };

  LayerRowsView(LayerCommands& commands, QWidget* parent = nullptr);

  // `view` is the view whose layer rows the rows show.
  void setRows(std::vector<Row> rows, CanvasSize canvas, DocumentViewPtr view);
  // Drops the rows and the view they show before a rebuild (the next rows follow before
  // anything is drawn), so that the rebuild may draw the view's pictures and composites again
  // in their memory.
  void letGoOfView();
  int rowCount() const { return static_cast<int>(rows_.size()); }
  const Row& row(int i) const { return rows_[i]; }
  QRect rowRect(int row) const;
  // A part of a row in this widget's coordinates (empty when the row has no such part).
  QRect partRect(int row, RowPart part) const;
  std::optional<int> rowAt(QPoint pos) const;
  // The title shown for the part under a point.
  QString titleAt(QPoint pos) const;
  const std::optional<Drag>& drag() const { return drag_; }
  RenameField* renameField() const { return rename_; }
  void startRename(const EntityId& layerId);
  // Closes the rename field and drops the drag.
  void reset();
  const ThumbnailCache& thumbnails() const { return thumbs_; }
  int paintedRows() const { return painted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  std::vector<PartBox> parts(int row) const;
  void pressButton(int row, RowPart part);
  void endDrag();
  void paintRow(QPainter& p, int i);

  LayerCommands& commands_;
  DocumentViewPtr view_;
  std::vector<Row> rows_;
  CanvasSize canvas_;
  std::optional<Drag> drag_;
  std::optional<std::pair<int, RowPart>> pressedButton_;
  QPointer<RenameField> rename_;
  EntityId renaming_;
  ThumbnailCache thumbs_;
  int painted_ = 0;
};

class LayersPanel : public QWidget {
 public:
  // The commands are shared with the timeline's layer column.
  LayersPanel(std::shared_ptr<LayerCommands> commands, QWidget* parent = nullptr);
  ~LayersPanel() override;

  // Reads the controller again.
  void refresh();
  // The dock's chips as the header's title (the panel's own title until then).
  void setTitleWidget(QWidget* title);
  LayerRowsView* rows() const { return rows_; }
  QScrollArea* scrollArea() const { return scroll_; }
  QPushButton* headerButton(std::string_view key) const;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  std::shared_ptr<LayerCommands> commands_;
  LayerRowsView* rows_;
  QScrollArea* scroll_;
  QWidget* titleHolder_;
  QLabel* title_;
  std::vector<std::pair<std::string, QPushButton*>> buttons_;
  ViewSubscription subscription_ = 0;
  int listener_ = 0;
};

}  // namespace zek
