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
#include "controller/state/action_types.hpp"
#include "controller/state/action_result.hpp"
#include "controller/state/active_stroke.hpp"
#include "controller/state/floating_pixels.hpp"
#include "controller/state/selection_mask_cache.hpp"
#include "controller/state/stroke_ink.hpp"
#include "controller/state/transform_session.hpp"
#include "controller/view/document_view.hpp"
#include "controller/view/view_subscribers.hpp"
#include "core/editing/quad_metrics.hpp"
#include "core/editing/view_cache.hpp"
#include "core/history/document_editor.hpp"
#include "core/raster/brush.hpp"
#include "core/raster/points.hpp"
#include "core/selection/selection.hpp"
#include "core/store/key_value_store.hpp"
#include "core/tools/tool_options_store.hpp"
#include "core/util/rect.hpp"
#include "core/util/result.hpp"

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
  // Calls `onViewChanged` once with each new view, from the moment of the call on; the
  // interface redraws when the view it holds is not the one it is given.
  ViewSubscription subscribe(ViewListener onViewChanged) {
    return viewSubscribers_.add(std::move(onViewChanged));
  }
  void unsubscribe(ViewSubscription id) { viewSubscribers_.remove(id); }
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

  // The action groups still to be written, declared with the signatures the shell and the
  // panels are built against; each group gets a file of its own (named in its heading).
  using Ids = std::vector<EntityId>;

  // Selection, clipboard and move (controller_selection.cpp, controller_move.cpp).
  ActionResult copySelection();
  ActionResult cutSelection();
  ActionResult deleteSelection();
  ActionResult fillSelection();
  ActionResult fillSelectionBg();
  ActionResult trimLayerToSelection();
  void paste();
  void selectAll();
  void invertSelection();
  void clearSelection();
  void layerFromSelection(const std::string& mode);  // "copy" or "cut"
  std::optional<Rect> selectionBounds() const;
  void setSelectionMode(SelectionMode mode);
  void beginMove(int x, int y, bool pickLayer, std::optional<bool> scopeAll = std::nullopt);
  void nudgeFloating(int dx, int dy);
  void commitFloating();
  void cancelFloating();
  void disarmMoveTarget();
  std::optional<std::string> getPixelColor(int x, int y) const;

  // Canvas and document (controller_canvas.cpp).
  bool trimCanvas();
  bool centerContent();
  void resizeCanvas(int width, int height, std::optional<int> offsetX = std::nullopt,
                    std::optional<int> offsetY = std::nullopt);
  void cropToSelection();
  void setDocMeta(const DocumentMeta& meta);
  void clearCanvas();
  void flipPixels(const std::string& axis);       // "x" or "y"
  void mirrorHalf(const std::string& direction);  // "l2r", "r2l", "t2b", "b2t"
  void toggleSymmetry();
  void toggleTileMode();
  void toggleMirror(const std::string& mirror);
  void toggleTileAxis(const std::string& axis);
  void stampText(int x, int y, const TextStampOptions& options);
  ImageLayerImport importImageAsLayer(const Bytes& rgba, int width, int height, std::string name,
                                      bool expandCanvas);

  // Tool settings and the brush library (controller_tool_settings.cpp).
  void setToolBrush(const ToolId& tool, const ToolBrushPatch& patch);
  const std::vector<CustomBrush>& customBrushes() const { return customBrushes_; }
  ActionResult createBrushFromSelection();
  ActionResult importCustomBrush(std::string name, int width, int height, const Bytes& rgba);
  void renameCustomBrush(const EntityId& id, std::string name);
  void deleteCustomBrush(const EntityId& id);
  void setToolInk(const std::string& key, const std::string& ink);  // key "pen", "fill", "shape"
  void setDitherPattern(const std::string& pattern);
  void setDitherBg(const std::string& background);  // "transparent" or "bg"
  void setGradientOpts(const GradientPatch& patch);
  void setPixelPerfect(bool on);
  void setFillSampleAllLayers(bool on);
  void setWandContiguous(bool on);
  void setWandSampleAllLayers(bool on);
  void setMoveScope(const std::string& scope);  // "active", "all", "auto"

  // Layers (controller_layers.cpp).
  void setActiveLayer(const EntityId& id);
  void toggleLayerVisibility(const EntityId& id);
  void toggleLayerLocked(const EntityId& id);
  void toggleLayerAlphaLocked(const EntityId& id);
  void toggleLayerClipped(const EntityId& id);
  void toggleLayerCollapsed(const EntityId& groupId);
  void renameLayer(const EntityId& id, std::string name);
  void setLayerOpacity(const EntityId& id, double value);
  void setLayerOutline(const EntityId& id, const std::optional<LayerOutlinePatch>& outline,
                       bool live = false);
  void setLayerLabel(const EntityId& id, const std::optional<std::string>& color);
  void addLayer();
  void addGroup();
  ErrorText addTerrainLayer(const TerrainSettings& terrain);
  void duplicateLayer(const EntityId& id);
  void deleteLayer(const EntityId& id);
  void groupLayers(const Ids& ids);
  void ungroupLayers(const EntityId& groupId);
  void mergeLayers(const Ids& ids);
  void moveLayerTo(const EntityId& id, int to, const std::optional<EntityId>& parentId = {});
  ErrorText copyLayerTo(const EntityId& id, int to, const std::optional<EntityId>& parentId);

  // Frames, cels, tags and the cel clipboard (controller_frames.cpp).
  void setActiveFrame(const EntityId& id);
  void addFrame(double durationMs);
  void duplicateFrame(const std::optional<EntityId>& id = {});
  void deleteFrame(const EntityId& id);
  void deleteFrames(const Ids& ids);
  ErrorText moveFrames(const Ids& ids, int to);
  ErrorText copyFramesTo(const Ids& ids, int to);
  void setFrameDuration(const EntityId& id, double ms);
  void retimeFrames(double oldMs, double newMs);
  void linkCels(const EntityId& layerId, const Ids& frameIds);
  void unlinkCels(const EntityId& layerId, const Ids& frameIds);
  ErrorText dropCels(const CelRun& from, const CelDropTarget& to, bool copy);
  void selectCelOpaque(const EntityId& layerId, const EntityId& frameId, SelectionMode mode);
  int copyCelsToClipboard(const EntityId& layerId, const Ids& frameIds);
  std::optional<ClipboardPaste> pasteCelsFromClipboard(const EntityId& layerId, int frameIndex);
  int copyLayersToClipboard(const Ids& ids);
  std::optional<ClipboardPaste> pasteLayersFromClipboard(const EntityId& targetId);
  std::optional<EntityId> addTag(const EntityId& fromFrameId, const EntityId& toFrameId);
  ErrorText renameTag(const EntityId& id, std::string name);
  void setTagDirection(const EntityId& id, const std::string& direction);
  void deleteTag(const EntityId& id);

  // Transform, tween and deformer sessions (controller_sessions.cpp).
  void beginTransform(const std::string& kind);
  bool beginTransformFromMoveFrame();
  ErrorText commitTransform();
  void cancelTransform();
  void armWarpCheckpoint();
  void setTransformCorners(const Quad& corners);
  void setMeshHandles(bool on);
  void setMeshDivisions(int cols, int rows);
  void generateInbetweens(int count);
  void saveCurrentDeformer();
  ErrorText createTweenSpan(const EntityId& layerId, const EntityId& fromFrameId,
                            const EntityId& toFrameId);
  bool openTweenSpan(const EntityId& id);
  void bakeTweenSpan(const EntityId& id);
  void setTweenEasing(const EntityId& id, const std::string& easing);
  void beginTweenSpanSession(const EntityId& layerId, const EntityId& fromFrameId,
                             const EntityId& toFrameId, const std::string& kind);
  bool beginTweenPathSession(const EntityId& layerId, const EntityId& fromFrameId,
                             const EntityId& toFrameId);
  ErrorText applyPathSession();
  void cancelPathSession();
  void removeLastPathPoint();
  void setPathSmooth(bool on);
  void setPathClosed(bool on);
  bool beginTweenWaveSession(const EntityId& layerId, const EntityId& fromFrameId,
                             const EntityId& toFrameId);
  void updateWaveSession(const nlohmann::ordered_json& patch);
  ErrorText applyWaveSession();
  void cancelWaveSession();
  void applyDeformerToLayer(const EntityId& id);
  bool editDeformer(const EntityId& id);
  void duplicateDeformer(const EntityId& id);
  void renameDeformer(const EntityId& id, std::string name);
  void deleteDeformer(const EntityId& id);

  // Palette, variants and ramps (controller_palette.cpp).
  ErrorText importPalette(const std::vector<std::string>& colors,
                          const std::optional<std::vector<std::string>>& names = {});
  ErrorText setPaletteColor(int index, const std::string& color);
  ErrorText addPaletteColor(const std::string& color);
  ErrorText removePaletteColor(int index, PaletteOnUsed onUsed = {});
  ErrorText removePaletteColors(const std::vector<int>& indices, PaletteOnUsed onUsed = {});
  ErrorText placePaletteColor(int index, const std::optional<PaletteCell>& cell);
  ErrorText sortPaletteColors(const std::vector<int>& indices, const std::string& by);
  ErrorText setPaletteGridCols(int count);
  ErrorText setPaletteGridRows(int count);
  ErrorText setPaletteColorName(int index, const std::string& text);
  std::int64_t paletteUsageOf(int index) const;
  int selectPaletteIndex(int index, SelectionMode mode);
  void setColorUsageIndices(std::vector<int> indices);
  void setColorUsageOn(bool on);
  std::optional<EntityId> addVariant();
  ErrorText renameVariant(const EntityId& id, const std::string& name);
  ErrorText deleteVariant(const EntityId& id);
  void setActiveVariant(const std::optional<EntityId>& id);
  ErrorText setVariantColor(const EntityId& variantId, int index,
                            const std::optional<std::string>& color);
  ErrorText setSlotColor(int index, const std::string& color, bool live);
  void cancelSlotEdit();
  ErrorText shiftVariantColors(const EntityId& variantId, const VariantShiftTarget& target,
                               double hue, double saturation, double lightness, bool live);
  void cancelVariantShift();
  std::optional<EntityId> addRamp(const std::vector<int>& indices);
  RampGeneration generatePaletteRamp(const std::vector<std::string>& colors, bool registerRamp);
  ErrorText renameRamp(const EntityId& id, const std::string& name);
  void deleteRamp(const EntityId& id);
  ErrorText setRampCycle(const EntityId& id, const RampCycle& cycle);

  // Slices, saved selections and exports (controller_slices.cpp, controller_exports.cpp).
  std::optional<EntityId> addSlice(const Rect& rect);
  std::optional<EntityId> addSliceFromSelection();
  ErrorText updateSlice(const EntityId& id, const nlohmann::ordered_json& patch);
  void deleteSlice(const EntityId& id);
  const std::optional<EntityId>& selectedSliceId() const { return selectedSliceId_; }
  void setSelectedSliceId(std::optional<EntityId> id) { selectedSliceId_ = std::move(id); }
  std::optional<EntityId> saveSelection(const std::optional<std::string>& name = {});
  void loadSelection(const EntityId& id, SelectionMode mode = "new");
  ErrorText renameSavedSelection(const EntityId& id, const std::string& name);
  void deleteSavedSelection(const EntityId& id);
  Document exportDoc() const;
  Bytes exportPngPixels() const;
  Result<Bytes> exportGifBytes(bool bakeCycles) const;
  ExportPictures exportVariantPixels(const std::string& baseName) const;
  ExportPictures exportSlicePixels(int scale) const;
  std::optional<ExportPicture> exportOneSlicePixels(const EntityId& sliceId, int scale) const;

 private:
  void keepActiveValid();
  // The stroke's refresh, at most once per display frame.
  void refreshStrokeComposite();
  void refreshPaletteColors();
  void resetViewCache();
  // Makes `next` the view and tells the subscribers.
  void publish(DocumentViewPtr next);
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
  ViewSubscribers viewSubscribers_;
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
  std::optional<EntityId> selectedSliceId_;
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
