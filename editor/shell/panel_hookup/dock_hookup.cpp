// The dock with its side lists and the properties panel over the controller.
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>
#include <algorithm>

#include "controller/actions/move_actions.hpp"
#include "controller/actions/slice_actions.hpp"
#include "controller/actions/transform_actions.hpp"
#include "controller/roles/op_document.hpp"
#include "controller/roles/view_source.hpp"
#include "controller/selection/selection_move.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/app/shell_notices.hpp"
#include "shell/panel_hookup/panel_headers.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "shell/panel_hookup/properties_switch.hpp"
#include "shell/stage/stage_input.hpp"

namespace zek {
namespace {

// The result is the name's position in selectionModeNames cast to SelectionMode, so that table
// must keep the order of the enum's values. An unknown name gives none, and the load that asked
// for it is then skipped.
std::optional<SelectionMode> modeNamed(const std::string& name) {
  for (std::size_t i = 0; i < selectionModeNames.size(); ++i)
    if (selectionModeNames[i] == name) return static_cast<SelectionMode>(i);
  return std::nullopt;
}

// Runs an op the controller has no action for, beside the live previews, and rebuilds the
// view; the op's error or none.
std::optional<Failure> runDocumentOp(OpDocument& document, const Op& op) {
  OpResult result;
  // The lambda fills result by reference, so it must have run by the time besidePreviews returns.
  document.besidePreviews([&] { result = applyOp(document.editor(), op); });
  // Called for a refused op as well, before the result is looked at.
  document.afterChange();
  if (opOk(result)) return std::nullopt;
  Failure refusal = opRefusalOf(result);
  // A refusal without words still needs some text for the notice that report shows.
  if (refusal.message.empty()) refusal.message = "failed";
  return refusal;
}

}  // namespace

// Needs connectDock to have made layersPanel_, which the constructor sees to. Call it once: a
// widget holds one layout, so the layout of a second call would not be installed. The layout makes
// the panel a child of layersPanel_.
void PanelHookup::setLayersPanel(QWidget* panel) {
  auto* box = new QVBoxLayout(layersPanel_);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(panel);
}

// Runs once, from the constructor, after the panels are made and before the first refresh, which
// fills the lists made here. The slots may hold parts by reference because it names the member p_,
// not a local copy; with this as their context, they are disconnected when the hookup goes.
void PanelHookup::connectDock() {
  const PanelHookupParts& parts = p_;
  const strings::StringTable& s = p_.strings;
  // The layers tab's place; setLayersPanel puts the layers panel in it.
  layersPanel_ = new QWidget(dock_);
  layersPanel_->setProperty("panel", true);
  // Kept by the dock from the start; each is shown while its tab is.
  deformers_ = new DeformerList(s, dock_);
  slices_ = new SliceList(s, dock_);
  selections_ = new SavedSelectionList(s, dock_);
  for (QWidget* list :
       {static_cast<QWidget*>(deformers_.data()), static_cast<QWidget*>(slices_.data()),
        static_cast<QWidget*>(selections_.data())})
    list->hide();

  DeformerList* deformers = deformers_;
  connect(deformers, &DeformerList::applyRequested, this, [this, &parts](const std::string& id) {
    // The active layer and frame are read when the request comes, not when the slot is connected.
    // There is no refreshDock here: the rebuilt view reaches refresh through the constructor's
    // subscription.
    report(runDocumentOp(parts.dock, {{"op", "applyDeformer"},
                                      {"deformerId", id},
                                      {"layerId", parts.dock.activeLayerId()},
                                      {"frameId", parts.dock.activeFrameId()}}));
  });
  connect(deformers, &DeformerList::duplicateRequested, this,
          [this, &parts](const std::string& id) {
            report(runDocumentOp(parts.dock, {{"op", "duplicateDeformer"}, {"deformerId", id}}));
          });
  connect(deformers, &DeformerList::renameRequested, this,
          [this, &parts](const std::string& id, const std::string& name) {
            report(runDocumentOp(parts.dock,
                                 {{"op", "renameDeformer"}, {"deformerId", id}, {"name", name}}));
          });
  connect(deformers, &DeformerList::deleteRequested, this, [this, &parts](const std::string& id) {
    report(runDocumentOp(parts.dock, {{"op", "deleteDeformer"}, {"deformerId", id}}));
  });
  connect(deformers, &DeformerList::editRequested, this,
          [this](const std::string& id) { p_.shell.onEditDeformer(EntityId(id)); });

  SliceList* slices = slices_;
  connect(slices, &SliceList::overlayToggleRequested, this, [this] {
    // The overlay flag is the hookup's own and no part of the document, so no new view follows and
    // the dock is refreshed by hand.
    sliceOverlay_ = !sliceOverlay_;
    refreshDock();
  });
  connect(slices, &SliceList::sliceChosen, this,
          [this, &parts](const std::optional<std::string>& id) {
            parts.slices.setSelectedSliceId(id);
            refreshDock();
          });
  connect(slices, &SliceList::updateRequested, this,
          [this, &parts](const std::string& id, const SlicePatch& p) {
            // Holds just the fields the user changed. The tests ask whether a value is present,
            // not whether it is non-zero: a patch with only x set to 0 becomes {"x": 0}, and a
            // field left out gets no key.
            Json patch = Json::object();
            if (p.name) patch["name"] = *p.name;
            if (p.x) patch["x"] = *p.x;
            if (p.y) patch["y"] = *p.y;
            if (p.w) patch["w"] = *p.w;
            if (p.h) patch["h"] = *p.h;
            if (p.exported) patch["export"] = *p.exported;
            report(parts.slices.updateSlice(id, patch));
            // Done after a refusal too, so the list is filled again from the view and not left
            // with what was typed.
            refreshDock();
          });
  connect(slices, &SliceList::deleteRequested, this, [this, &parts](const std::string& id) {
    parts.slices.deleteSlice(id);
    refreshDock();
  });
  // The exports go through the shell's slice export, which reports every outcome.
  connect(slices, &SliceList::exportAllRequested, this, [this] { p_.flows.openSliceExport(); });
  connect(slices, &SliceList::exportRequested, this,
          [this](const std::string& id) { p_.flows.exportOneSlice(id); });
  connect(slices, &SliceList::renamingEnded, this, [this] { renamingSlice_.reset(); });

  SavedSelectionList* selections = selections_;
  connect(selections, &SavedSelectionList::saveRequested, this, [this] { saveSelection(); });
  connect(selections, &SavedSelectionList::loadRequested, this,
          [this, &parts](const std::string& id, const std::string& mode) {
            // With an unknown mode name nothing is loaded and no notice is shown.
            if (auto m = modeNamed(mode)) parts.slices.loadSelection(id, *m);
            refreshDock();
          });
  connect(selections, &SavedSelectionList::renameRequested, this,
          [this, &parts](const std::string& id, const std::string& name) {
            report(parts.slices.renameSavedSelection(id, name));
          });
  connect(selections, &SavedSelectionList::deleteRequested, this,
          [this, &parts](const std::string& id) {
            parts.slices.deleteSavedSelection(id);
            refreshDock();
          });
  // Without this the next refreshDock would hand the same id to setRenamingId again, after the
  // user had finished with the name.
  connect(selections, &SavedSelectionList::renamingEnded, this,
          [this] { renamingSelection_.reset(); });

  // The dock's height: dragged by its handle, growing upwards only by what the palette or
  // properties above it give up beyond 168 px (all the way down leaves 34 px), reset to
  // 180 px by a double-click.
  dock_->setFixedHeight(dockHeight_);
  Dock* dock = dock_;
  connect(dock, &Dock::resizeStarted, this, [this](int y) {
    dockDrag_ = std::pair{y, dockHeight_};
  });
  connect(dock, &Dock::resizeMoved, this, [this](int y) {
    // Moves count only between the start and the end of a drag. The double-click reset ends the
    // drag as well, so a late move cannot undo the height it set.
    if (!dockDrag_) return;
    // The dock's bottom edge and the pointer are both put into window coordinates before they are
    // compared. The pointer arrives as a global y: with the window's contents starting at global y
    // 100, a y of 700 becomes 600. The x is 0 because only the y is read.
    const int bottom = dock_->mapTo(&p_.window, QPoint(0, dock_->height())).y();
    const int pointer = p_.window.mapFromGlobal(QPoint(0, y)).y();
    // The height of the panes above the dock that are on screen. A hidden widget keeps its old
    // height, hence the visibility test: a visible palette of 400 px and hidden properties of 300
    // px give 400, not 700.
    int stack = 0;
    for (QWidget* pane :
         {static_cast<QWidget*>(paletteScroll_.data()), static_cast<QWidget*>(props_.data())})
      if (pane && pane->isVisible()) stack += pane->height();
    dockHeight_ = dockHeightFor(bottom, pointer, dockHeight_, stack);
    dock_->setFixedHeight(dockHeight_);
  });
  connect(dock, &Dock::resizeEnded, this, [this] { dockDrag_.reset(); });
  connect(dock, &Dock::resizeResetRequested, this, [this] {
    dockDrag_.reset();
    dockHeight_ = kDockHeight;
    dock_->setFixedHeight(dockHeight_);
  });

  PropertiesSwitch* chooser = switch_;
  connect(chooser, &PropertiesSwitch::paletteChosen, this, [this] {
    // The choice is kept as the target's key, not as a plain flag, so it is tied to the target on
    // show when the user made it. The key is the one the last refreshProperties recorded.
    propertiesChoice_ = shownPropertiesKey_;
    refreshProperties();
  });
  connect(chooser, &PropertiesSwitch::propertiesChosen, this, [this] {
    propertiesChoice_.reset();
    refreshProperties();
  });
  PropertiesPanel* props = props_;
  connect(props, &PropertiesPanel::floatingNudged, this, [this](double dx, double dy) {
    // The casts cut towards zero: 1.9 moves by 1 and -0.5 does not move at all.
    p_.shell.nudgeSelection(static_cast<int>(dx), static_cast<int>(dy));
    refreshProperties();
  });
  connect(props, &PropertiesPanel::armRequested, this,
          [&parts] { parts.transforms.armWarpCheckpoint(); });
  connect(props, &PropertiesPanel::cornersChanged, this, [this, &parts](const Quad& corners) {
    parts.transforms.setTransformCorners(std::vector<Point>(corners.begin(), corners.end()));
    refreshProperties();
  });
  connect(props, &PropertiesPanel::boundsTransformed, this,
          [this](const BoundsPatch& patch, bool lockRatio) {
            p_.shell.editBounds({patch.w, patch.h, patch.angle, lockRatio});
            refreshProperties();
          });
}

// Refreshes the dock twice. The first pass gives the list its new row and the dock the tab that
// activate asks for; the second passes on the id whose name is to be edited. When nothing could be
// saved, the dock is left as it was.
void PanelHookup::saveSelection() {
  const auto id = p_.slices.saveSelection();
  if (!id) {
    p_.notices.showNotice(p_.strings.text("sel.noSelection"), NoticeKind::Info);
    return;
  }
  // Saved from the menu, the list may lie behind another tab of the dock: it comes to the
  // front before its rename field opens, which a field hidden by the switch would close.
  refreshDock();
  if (dock_) dock_->activate("selection");
  renamingSelection_ = *id;
  refreshDock();
}

// Fills the side lists from the current view first, then builds the tabs with their counts from
// the same data. The lists were made as children of the dock, so the one test for the dock covers
// them too.
void PanelHookup::refreshDock() {
  if (!dock_) return;
  const PanelHookupParts& parts = p_;
  const strings::StringTable& s = p_.strings;
  const CanvasSize size = *parts.views.view()->canvasSize;
  int layerCount = 0;
  // Groups are not counted: each comparison adds 1 or 0, so two groups and five other layers give
  // 5, not 7.
  for (const LayerRow& row : parts.views.view()->layers) layerCount += row.kind != LayerKind::Group;

  std::vector<DeformerItem> deformers;
  for (const auto& d : parts.views.view()->deformers) deformers.push_back({d.id, d.name, d.kind});
  deformers_->setDeformers(deformers);
  slices_->setSlices(parts.views.view()->slices, parts.slices.selectedSliceId(), size.width,
                     size.height, sliceOverlay_);
  slices_->setRenamingId(renamingSlice_);
  // The document keeps every saved mask fitted to the canvas, so a mask is made for the
  // canvas exactly when its cell count is the canvas's.
  std::vector<SavedSelectionItem> saved;
  // Both sides are widened before the multiplication, so a large canvas cannot overflow int.
  const std::size_t cells =
      static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  for (const auto& row : parts.views.view()->selections) {
    const bool fits = row.mask.size() == cells;
    // A mask of another size is handed over as 0 by 0: on a 64 by 64 canvas, 4096 cells pass as 64
    // by 64, while 1024 cells give 0 by 0.
    saved.push_back({row.id, row.name, row.mask, fits ? size.width : 0, fits ? size.height : 0});
  }
  selections_->setSelections(saved, size.width, size.height,
                             parts.selection.selection().has_value());
  selections_->setRenamingId(renamingSelection_);

  const DockContents contents{.hasSavedSelections = !saved.empty(),
                              .hasLiveSelection = parts.selection.selection().has_value(),
                              .hasSlices = !parts.views.view()->slices.empty(),
                              .hasDeformers = !deformers.empty()};
  auto label = [&s](const char* key) { return QString::fromStdString(s.text(key)); };
  std::vector<DockTab> tabs;
  // The tabs follow the order of the keys from dockKeys. A new key there needs a branch here, or
  // it gets no tab.
  for (const std::string& key : dockKeys(contents)) {
    if (key == "layers")
      tabs.push_back({key, label("layers.title"), "layers", layerCount, layersPanel_});
    if (key == "selection")
      tabs.push_back({key, label("sel.title"), "selection", static_cast<int>(saved.size()),
                      selections_.data()});
    if (key == "slice")
      tabs.push_back({key, label("slice.title"), "slice",
                      static_cast<int>(parts.views.view()->slices.size()), slices_.data()});
    if (key == "deformer")
      tabs.push_back({key, label("deform.title"), "deformer", static_cast<int>(deformers.size()),
                      deformers_.data()});
  }
  dock_->setTabs(std::move(tabs));
}

// Finds what the properties panel should show from the transform, the floating pixels and the move
// state, then gives the column to either that panel or the palette.
void PanelHookup::refreshProperties() {
  if (!props_) return;
  const PanelHookupParts& parts = p_;
  const auto shown = propertiesTargetOf(
      {.corners = parts.transforms.transformCorners(),
       .srcCorners = parts.transforms.transformSrcCorners(),
       .pivot = parts.transforms.transformPivot(),
       .floating = parts.selection.floating() ? &*parts.selection.floating() : nullptr,
       .moveArmed = parts.selection.moveArmed(),
       .moveFrame = parts.move.moveFrameBounds()});
  const bool cover = propertiesCoverPalette(shown, propertiesChoice_);
  // Set before the panel is shown, so it does not appear with the previous target. Without a
  // target the panel keeps its last one.
  if (shown) props_->setTarget(shown->target);
  // The palette stays alive under the properties, as it was. A pane not yet in its place
  // is left alone (shown without a parent it would become a window of its own).
  const auto show = [](QWidget* pane, bool on) {
    if (pane && pane->parentWidget()) pane->setVisible(on);
  };
  show(props_, cover);
  show(paletteScroll_, !cover);
  // Depends on the target alone, not on cover, so a user who chose the palette still has the way
  // back to the properties.
  show(switch_, shown.has_value());
  if (switch_) switch_->setCovered(cover);
  // Kept for the paletteChosen slot, and cleared when there is no target.
  shownPropertiesKey_ = shown ? std::optional(shown->key) : std::nullopt;
}

}  // namespace zek
