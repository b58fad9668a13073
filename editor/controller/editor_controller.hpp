#pragma once
// The one editing interface of the editor: the shell, the panels, the canvas and the agent
// listener reach the active document through it. Attached to the active tab's
// DocumentEditor; the tool, colours, brushes and the pixel clipboard survive re-attaching.
//
// One class, implemented over several files by concern: controller_attach.cpp (construction,
// attaching, captured views), controller_sync.cpp (view refresh, size changes),
// controller_history.cpp (undo and redo with their folding), controller_checks.cpp (cel
// checks), controller_tool_state.cpp (tool and colour setters), controller_stroke.cpp
// (strokes), controller_agent.cpp (the agent context). Selection, clipboard and move,
// transform sessions, previews, tool settings and the action groups (layers, tweens, frames,
// palette, slices) join as files of their own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/seams/agent_context.hpp"
#include "controller/seams/edit_feedback.hpp"
#include "controller/seams/scheduler.hpp"
#include "controller/state/action_result.hpp"
#include "controller/state/active_stroke.hpp"
#include "controller/state/floating_pixels.hpp"
#include "controller/state/selection_mask_cache.hpp"
#include "controller/state/stroke_ink.hpp"
#include "controller/state/transform_session.hpp"
#include "controller/view/document_view.hpp"
#include "core/editing/view_cache.hpp"
#include "core/history/document_editor.hpp"
#include "core/raster/brush.hpp"
#include "core/raster/points.hpp"
#include "core/selection/selection.hpp"
#include "core/store/key_value_store.hpp"
#include "core/tools/tool_options_store.hpp"

namespace zek {

// "pen", "eraser", "fill", "move", "transform", …
using ToolId = std::string;
// "new", "add", "subtract", "intersect".
using SelectionMode = std::string;

// What the shell keeps of a tab while another one is active.
struct CapturedDocView {
  EntityId activeLayerId;
  EntityId activeFrameId;
  std::optional<Selection> selection;
};

// The construction arguments, in their order.
struct ControllerSetup {
  int width = 32;
  int height = 32;
  std::function<std::shared_ptr<const DescribeContext>()> getDescribeContext;
  std::optional<std::vector<std::string>> initialColors;  // ColorText list
  std::function<void(InkFeedbackCode)> onInkFeedback;
  std::function<void(EditFeedbackCode, std::optional<std::string>)> onEditFeedback;
  ReferencePlacer setReference;
  std::function<DocumentHost*()> getHost;
};

// What the controller runs on; each must outlive it. A null store gives every tool option
// its default; a null listener mounts nothing.
struct ControllerServices {
  Scheduler& scheduler;
  KeyValueStore* toolStore = nullptr;
  AgentListener* agentListener = nullptr;
};

class EditorController {
 public:
  EditorController(ControllerSetup setup, ControllerServices services);
  ~EditorController();
  EditorController(const EditorController&) = delete;
  EditorController& operator=(const EditorController&) = delete;

  // Document and view.
  DocumentEditor& editor() { return *editor_; }
  const DocumentEditor& editor() const { return *editor_; }
  const EntityId& activeLayerId() const { return activeLayerId_; }
  const EntityId& activeFrameId() const { return activeFrameId_; }
  // The current view; a new one replaces it after every change.
  const DocumentViewPtr& view() const { return view_; }
  const std::vector<LayerRow>& layers() const { return view_->layers; }
  const std::shared_ptr<const CanvasSize>& canvasSize() const { return view_->canvasSize; }
  const std::vector<Frame>& frames() const { return view_->frames; }
  CompositePtr frameComposite(const EntityId& frameId) const { return view_->compositeOf(frameId); }
  const CompositePtr& compositePixels() const { return view_->compositePixels; }
  const std::unordered_map<CelKey, PicturePtr>& cels() const { return view_->cels; }
  const std::unordered_map<EntityId, RectPtr>& layerCrops() const { return view_->layerCrops; }
  const std::unordered_map<CelKey, std::string>& celLinks() const { return view_->celLinks; }
  const std::vector<TweenRow>& tweens() const { return view_->tweens; }
  const std::vector<DeformerRow>& deformers() const { return view_->deformers; }
  const std::vector<TagRow>& tags() const { return view_->tags; }
  const PaletteHex& palette() const { return view_->palette; }
  const std::vector<std::optional<std::string>>& paletteNames() const {
    return view_->paletteNames;
  }
  const std::vector<std::optional<PaletteCell>>& palettePositions() const {
    return view_->palettePositions;
  }
  int paletteGridCols() const { return view_->paletteGridCols; }
  const std::optional<int>& paletteGridRows() const { return view_->paletteGridRows; }
  const std::vector<std::string>& paletteBase() const { return view_->paletteBase; }
  const std::vector<bool>& paletteOverrides() const { return view_->paletteOverrides; }
  const std::vector<VariantRow>& variants() const { return view_->variants; }
  const std::optional<EntityId>& activeVariantId() const { return view_->activeVariantId; }
  const std::vector<RampRow>& ramps() const { return view_->ramps; }
  const DocumentMeta& docMeta() const { return view_->meta; }
  const std::vector<Slice>& slices() const { return view_->slices; }
  const std::vector<SavedSelectionRow>& selections() const { return view_->selections; }
  bool canUndo() const { return view_->canUndo; }
  bool canRedo() const { return view_->canRedo; }

  // Attachment.
  // Hands the first document's editor to its owner (the tab model); the controller stays
  // attached to it. Null once handed over.
  std::unique_ptr<DocumentEditor> releaseFirstEditor() { return std::move(firstEditor_); }
  void attachEditor(DocumentEditor& editor, const std::optional<CapturedDocView>& saved);
  CapturedDocView captureDocView() const;
  nlohmann::ordered_json serialize() const;

  // Strokes.
  void startStroke();
  void setPixel(int x, int y, bool erase = false, bool alt = false);
  void endStroke();
  bool strokeOpen() const { return stroke_.has_value(); }

  // History.
  void undo();
  void redo();
  void toggleLastState();

  // Tool state.
  const ToolId& currentTool() const { return currentTool_; }
  void setCurrentTool(ToolId tool);
  const std::string& currentColor() const { return currentColor_; }
  void setCurrentColor(std::string color) { currentColor_ = std::move(color); }
  const std::string& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::string color) { backgroundColor_ = std::move(color); }
  void swapColors() { std::swap(currentColor_, backgroundColor_); }
  const std::optional<EntityId>& activeRampId() const { return activeRampId_; }
  void setActiveRampId(std::optional<EntityId> id) { activeRampId_ = std::move(id); }
  const std::vector<EntityId>& selectedLayerIds() const { return selectedLayerIds_; }
  void setSelectedLayerIds(std::vector<EntityId> ids) { selectedLayerIds_ = std::move(ids); }

  // State read by the later groups and the canvas.
  const std::optional<Selection>& selection() const { return selection_; }
  const std::optional<FloatingPixels>& floating() const { return floating_; }
  const std::optional<TransformSession>& transform() const { return transform_; }
  const WarpHistory& warpHistory() const { return warpHistory_; }
  bool moveArmed() const { return moveArmed_; }
  int layerCounter() const { return layerCounter_; }
  const std::optional<Symmetry>& symmetry() const { return symmetry_; }
  const std::optional<std::string>& tile() const { return tile_; }

  // Rebuilds the view from the document for the active frame; every action that changes
  // the document calls it once at its end.
  void sync();
  // The palette actions' refresh during live colour edits, at most once per display frame:
  // the active composite, the effective palette, the override flags, variants and ramps.
  void syncPaletteColors();
  // The agent layer's hook after an agent edit, undo or redo.
  void afterChange();
  // Puts lifted pixels back where they were, drops them and restores the earlier selection;
  // false when nothing was lifted. Does not rebuild the view.
  bool foldMoveSession();
  // True when the layer is effectively locked or the cel is generated by a tween span.
  bool celLocked(const EntityId& layerId, const EntityId& frameId) const;
  bool activeLayerHidden() const;

 private:
  void keepActiveValid();
  // The stroke's refresh, at most once per display frame.
  void refreshStrokeComposite();
  void refreshPaletteColors();
  void resetViewCache();
  // The rebuild after a committed pixel change of one image; a full sync when anything else
  // was recorded since the last build.
  void syncAfterPixels(const EntityId& layerId, const EntityId& frameId);
  void dropSizeBoundState();
  std::optional<EditFeedbackCode> paintRefusal() const;
  enum class HistoryStep { Undo, Redo, Toggle };
  void stepHistory(HistoryStep step);
  bool stepTransformHistory(bool forward);
  AgentContext agentContext();
  std::string resolvePaintColor(const std::string& color) const;
  std::optional<StrokeInk> strokeInk(bool erasing, bool colourBrush, bool alt);
  void stampPoints(Cel& cel, const PixelPoints& points, const Footprint& cells,
                   const std::vector<int>* cellIndex, StrokeInk& ink, bool alphaLocked,
                   const SelectionMask* mask);
  // Records the changes and rebuilds the view.
  void commitChanges(const EntityId& layerId, const EntityId& frameId,
                     const ActiveStroke& changes);
  void paintTerrainCell(int x, int y, bool erase);
  // False when tween spans were rendered again with the step.
  bool recordPixelDelta(const EntityId& layerId, const EntityId& frameId,
                        std::vector<std::uint32_t> positions, std::vector<std::uint8_t> before,
                        std::vector<std::uint8_t> after);

  ControllerSetup setup_;
  ControllerServices services_;
  EditFeedback feedback_;
  ToolOptionsStore toolOptions_;

  std::unique_ptr<DocumentEditor> firstEditor_;  // the first document, until a tab takes over
  DocumentEditor* editor_ = nullptr;
  DocumentViewPtr view_;
  ViewCache viewCache_;
  std::uint64_t viewRevision_ = 0;  // the editor's revision at the last build
  CanvasSize attachedSize_;  // the size the size-bound state was made for

  EntityId activeLayerId_;
  EntityId activeFrameId_;
  std::vector<EntityId> selectedLayerIds_;
  std::string currentColor_ = "#000000";
  std::string backgroundColor_ = "#ffffff";
  ToolId currentTool_ = "pen";

  // Tool settings, loaded from the tool options store.
  ToolBrushes brushes_;
  std::vector<CustomBrush> customBrushes_;
  InkOptions inks_;  // inks, ditherPattern, ditherBg
  GradientOptions gradientOpts_;
  bool pixelPerfect_ = false;
  bool wandContiguous_ = true;
  bool wandSampleAllLayers_ = false;
  bool fillSampleAllLayers_ = false;
  std::string moveScope_ = "auto";

  std::optional<EntityId> activeRampId_;
  std::optional<Symmetry> symmetry_;
  std::optional<std::string> tile_;
  std::optional<Selection> selection_;  // an empty set is stored as none
  SelectionMaskCache selectionMask_;
  SelectionMode selectionMode_ = "new";

  std::optional<FloatingPixels> floating_;
  std::optional<PixelClipboard> clipboard_;
  std::optional<LiftedMove> liftedMove_;
  bool moveArmed_ = false;

  std::optional<TransformSession> transform_;
  WarpHistory warpHistory_;

  std::optional<ActiveStroke> stroke_;
  FrameCoalescer strokeRefresh_;
  FrameCoalescer paletteRefresh_;
  int layerCounter_ = 1;

  friend struct ControllerTestAccess;
};

}  // namespace zek
