#pragma once
// The one editing interface of the editor: the shell, the panels, the canvas and the agent
// listener reach the active document through it. Attached to the active tab's
// DocumentEditor; the tool, colours, brushes and the pixel clipboard survive re-attaching.
//
// The controller keeps the attachment, the view with its cache and subscribers, and the rules
// that join its parts: attaching (controller_attach.cpp), the view refresh and size changes
// (controller_sync.cpp), undo and redo with their folding (controller_history.cpp). Its parts
// by concern each own their state or their actions: the tool state (tools/), the selection
// and the move state (selection/), the transform and tween sessions (transform/), the stroke
// engine (stroke/), how painted pixels join the history (history/), and the action parts
// (actions/), which reach the controller only through ActionHost. A caller reaches each part
// as what it is (`layerActions().duplicateLayer(id)`). Nothing here knows of agents: the agent
// layer reads and drives the controller through this public interface.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/actions/action_host.hpp"
#include "controller/actions/canvas_actions.hpp"
#include "controller/actions/clipboard_actions.hpp"
#include "controller/actions/frame_actions.hpp"
#include "controller/actions/frame_answers.hpp"
#include "controller/actions/layer_actions.hpp"
#include "controller/actions/live_previews.hpp"
#include "controller/actions/move_actions.hpp"
#include "controller/actions/palette_actions.hpp"
#include "controller/actions/selection_actions.hpp"
#include "controller/actions/slice_actions.hpp"
#include "controller/actions/symmetry_actions.hpp"
#include "controller/actions/transform_actions.hpp"
#include "controller/actions/tween_session_actions.hpp"
#include "controller/history/pixel_history.hpp"
#include "controller/roles/agent_document.hpp"
#include "controller/roles/canvas_document.hpp"
#include "controller/roles/edit_document.hpp"
#include "controller/roles/float_document.hpp"
#include "controller/roles/flow_document.hpp"
#include "controller/roles/palette_document.hpp"
#include "controller/roles/playback_document.hpp"
#include "controller/roles/timeline_document.hpp"
#include "controller/roles/view_source.hpp"
#include "controller/roles/view_toggles.hpp"
#include "controller/seams/clock.hpp"
#include "controller/seams/edit_feedback.hpp"
#include "controller/seams/scheduler.hpp"
#include "controller/seams/settings_reader.hpp"
#include "controller/seams/strings.hpp"
#include "controller/selection/selection_move.hpp"
#include "controller/state/action_result.hpp"
#include "controller/state/attached_document.hpp"
#include "controller/stroke/stroke_engine.hpp"
#include "controller/tools/text_stamp.hpp"
#include "controller/tools/tool_settings.hpp"
#include "controller/transform/transforms.hpp"
#include "controller/transform/tween_sessions.hpp"
#include "controller/view/canvas_previews.hpp"
#include "controller/view/document_view.hpp"
#include "controller/view/view_cache.hpp"
#include "controller/view/view_subscribers.hpp"
#include "core/history/document_editor.hpp"
#include "core/selection/combine.hpp"
#include "core/selection/selection.hpp"
#include "core/store/key_value_store.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"
#include "ops/op_result.hpp"

namespace zek {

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
  std::optional<std::vector<std::string>> initialColors;  // ColorText list
  std::function<void(InkFeedbackCode)> onInkFeedback;
  std::function<void(EditFeedbackCode, std::optional<std::string>)> onEditFeedback;
};

// What the controller runs on; each must outlive it. A null store gives every tool option
// its default.
struct ControllerServices {
  Scheduler& scheduler;
  KeyValueStore* toolStore = nullptr;
  // Null: a steady clock, the built-in English texts, every setting at its default.
  const Clock* clock = nullptr;
  const Strings* strings = nullptr;
  const SettingsReader* settings = nullptr;
};

class EditorController final : public TimelineDocument,
                               public PlaybackDocument,
                               public AgentDocument,
                               public ViewToggles,
                               public EditDocument,
                               public CanvasDocument,
                               public FloatDocument,
                               public PaletteDocument,
                               public FlowDocument,
                               public ViewSource,
                               private ActionHost,
                               private StrokeObserver {
 public:
  EditorController(ControllerSetup setup, ControllerServices services);
  ~EditorController() override;
  EditorController(const EditorController&) = delete;
  EditorController& operator=(const EditorController&) = delete;

  // The parts, reached as what they are. The tool settings' setters are their own (each is
  // stored at once); the current tool changes through setCurrentTool, which also disarms the
  // move target. The selection itself (set, cleared, the wand's preview), the floating
  // pixels' place and the move target's disarming change on the selection and move state;
  // lifting, putting down and the transform session change through the members below, which
  // keep the document and the view in step. The slice chosen is the slice actions' own.
  ToolSettings& tools() override { return tools_; }
  const ToolSettings& tools() const override { return tools_; }
  SelectionAndMove& selectionAndMove() override { return selection_; }
  const SelectionAndMove& selectionAndMove() const override { return selection_; }
  // The selection actions (controller_selection.cpp).
  SelectionActions& selectionActions() { return selectionActions_; }
  // The symmetry and tile mode of the attached document (controller_symmetry.cpp).
  SymmetryActions& symmetryActions() { return symmetry_; }
  // The one-shot tool actions on the active cel (controller_paint.cpp, controller_canvas.cpp).
  CanvasActions& canvasActions() { return canvas_; }
  const CanvasActions& canvasActions() const { return canvas_; }
  // The move tool (controller_move.cpp).
  MoveActions& moveActions() { return move_; }
  const MoveActions& moveActions() const { return move_; }
  // The pixel clipboard and the floating pixels (controller_clipboard.cpp,
  // controller_floating.cpp).
  ClipboardActions& clipboardActions() { return clipboard_; }
  const ClipboardActions& clipboardActions() const { return clipboard_; }
  const Transforms& transforms() const { return transforms_; }
  // The transform, keyframe and deformer sessions' actions (controller_transform*.cpp,
  // controller_keyframes.cpp, controller_deformers.cpp).
  TransformActions& transformActions() { return transformActions_; }
  const TransformActions& transformActions() const { return transformActions_; }
  // The path and wave sessions, changed through their actions.
  const TweenSessions& tweenSessions() const { return tweens_; }
  TweenSessionActions& tweenSessionActions() { return tweenActions_; }
  // The palette, variant and ramp actions (actions/palette_*.cpp), whose changes the view
  // shows as the controller's own.
  PaletteActions& paletteActions() override { return palette_; }
  // The slice, saved-selection and export actions (actions/slice_actions.cpp,
  // actions/export_actions.cpp), with the slice chosen.
  SliceActions& sliceActions() { return slices_; }
  const SliceActions& sliceActions() const { return slices_; }
  // The layer actions (actions/layer_*.cpp), with the layers panel's selection and the counter
  // behind new layers' names.
  LayerActions& layerActions() { return layers_; }
  const LayerActions& layerActions() const { return layers_; }
  // The frame, cel and tag actions (actions/frame_actions.cpp, actions/timeline_actions.cpp).
  FrameActions& frameActions() { return frames_; }
  // The stroke engine: a stroke opens with start() and takes its pointer samples with
  // setPixel; it ends through the controller's endStroke.
  StrokeEngine& strokes() { return strokes_; }
  const StrokeEngine& strokes() const { return strokes_; }

  // Document and view.
  DocumentEditor& editor() override { return *attached_.editor; }
  const DocumentEditor& editor() const override { return *attached_.editor; }
  const EntityId& activeLayerId() const override { return attached_.layerId; }
  const EntityId& activeFrameId() const override { return attached_.frameId; }
  // The current view; a new one replaces it after every change.
  const DocumentViewPtr& view() const override { return view_; }
  // Calls `onViewChanged` once with each new view, from the moment of the call on; the
  // interface redraws when the view it holds is not the one it is given.
  ViewSubscription subscribe(ViewListener onViewChanged) override {
    return viewSubscribers_.add(std::move(onViewChanged));
  }
  // The same, for a subscriber that holds the view's pixels between views: `letGo` is called
  // just before each rebuild, which then draws into what nobody holds any more.
  ViewSubscription subscribe(ViewListener onViewChanged, ViewLetGo letGo) override {
    return viewSubscribers_.add(std::move(onViewChanged), std::move(letGo));
  }
  void unsubscribe(ViewSubscription id) override { viewSubscribers_.remove(id); }
  const std::vector<LayerRow>& layers() const override { return view_->layers; }
  const std::shared_ptr<const CanvasSize>& canvasSize() const { return view_->canvasSize; }
  const std::vector<Frame>& frames() const override { return view_->frames; }
  CompositePtr frameComposite(const EntityId& frameId) const { return view_->compositeOf(frameId); }
  // What the canvas draws for the active frame: a live preview, else the frame's composite.
  const CompositePtr& compositePixels() const { return view_->shownPixels(); }
  const std::unordered_map<CelKey, PicturePtr>& cels() const override { return view_->cels; }
  const std::unordered_map<EntityId, RectPtr>& layerCrops() const override {
    return view_->layerCrops;
  }
  const std::vector<TweenRow>& tweens() const { return view_->tweens; }
  const std::vector<DeformerRow>& deformers() const { return view_->deformers; }
  const std::vector<TagRow>& tags() const override { return view_->tags; }
  const PaletteHex& palette() const { return view_->palette; }
  int paletteGridCols() const { return view_->paletteGridCols; }
  const std::vector<VariantRow>& variants() const { return view_->variants; }
  const std::vector<RampRow>& ramps() const { return view_->ramps; }
  const DocumentMeta& docMeta() const override { return view_->meta; }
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

  // Ends the stroke the engine holds (one undo step) and drops its pending refresh.
  void endStroke() override;

  // History.
  void undo() override;
  void redo() override;
  void toggleLastState() override;

  // Tool state, reached through tools(). Any tool other than "move" disarms the move target.
  void setCurrentTool(ToolId tool) override;

  // The floating pixels, else the selected pixels of the composite, become a library brush
  // (controller_brushes.cpp).
  ActionResult createBrushFromSelection() override;

  // No document change; a new view only when the tile rings show the active layer.
  void setActiveLayer(const EntityId& layerId) override;

  // No document change: the view of another frame.
  void setActiveFrame(const EntityId& frameId) override;
  // The document's meta data, none or the op's error text; the tile role turns tile mode
  // "both" on for a document without one.
  std::optional<std::string> setDocMeta(const Json& meta) override;

  // Runs an edit made past the controller (an agent's request) on the document without the
  // live previews: their starting values are put back, the edit runs and records its step,
  // and the previews are laid over the result again, so no preview leaks into a step. Open
  // sessions are settled first: a transform is committed, path and wave sessions cancelled.
  void besidePreviews(const std::function<void()>& edit) override;

  // Runs `read` on the attached document as its history knows it: pixels that a lifted move
  // took off their layers are in their places during the call. Saves, exports and snapshots
  // read through it, so that they never see the holes of a move in progress.
  void readSettled(const std::function<void()>& read) const override {
    selection_.readSettled(attached_.doc(), read);
  }

  // Canvas previews (controller_previews.cpp): pictures of their own in the view, never
  // written into the document. The view's shownPixels() is what the canvas draws.
  bool colorUsageOn() const override { return previewState_.colorUsageOn; }
  void setColorUsageOn(bool on) override;
  void setColorUsageIndices(std::vector<int> indices) override;
  bool cyclePreview() const override { return previewState_.cycleOn; }
  void toggleCyclePreview() override;
  // The settings the previews read (tile.scope) changed: a view with fresh previews.
  void settingsChanged() { republish(); }

  // The animated GIF export (controller_gif_export.cpp): the document as its active palette
  // variant shows it, colour cycles baked into frames when asked, a lifted move's pixels in
  // place.
  Result<Bytes> exportGifBytes(bool bakeCycles = false) const;

  // Rebuilds the view from the document for the active frame; every action that changes
  // the document calls it once at its end.
  void sync() override;
  // The palette actions' refresh during live colour edits, at most once per display frame:
  // the active composite, the effective palette, the override flags, variants and ramps.
  void syncPaletteColors() override;
  // After an edit made past the controller (an agent's op, undo or redo): keeps the active
  // layer and frame valid and rebuilds the view.
  void afterChange() override;
  // Puts lifted pixels back where they were, drops them and restores the earlier selection;
  // false when nothing was lifted. Does not rebuild the view.
  bool foldMoveSession() override { return selection_.foldMove(attached_.doc()); }

 private:
  // The host the action parts reach the controller through.
  std::optional<std::string> runOpAndSync(const Op& op) override;
  std::optional<Failure> runOpRefusing(const Op& op) override;
  bool celLocked(const EntityId& layerId, const EntityId& frameId) const override;
  AttachedDocument& attached() override { return attached_; }
  Result<void> resizeCanvas(int width, int height, int offsetX, int offsetY) override {
    return canvas_.resizeCanvas(width, height, offsetX, offsetY);
  }
  void activate(const EntityId& layerId, const EntityId& frameId) override;
  const EditFeedback& feedback() const override { return feedback_; }

  // LayerDocument's layer actions, reached through the role: the layer actions' own.
  const std::vector<EntityId>& selectedLayerIds() const override {
    return layers_.selectedLayerIds();
  }
  void setSelectedLayerIds(std::vector<EntityId> ids) override {
    layers_.setSelectedLayerIds(std::move(ids));
  }
  std::optional<Failure> addLayer() override { return layers_.addLayer(); }
  void addGroup() override { layers_.addGroup(); }
  void duplicateLayer(const EntityId& id) override { layers_.duplicateLayer(id); }
  void deleteLayer(const EntityId& id) override { layers_.deleteLayer(id); }
  void groupLayers(const std::vector<EntityId>& ids) override { layers_.groupLayers(ids); }
  void ungroupLayers(const EntityId& id) override { layers_.ungroupLayers(id); }
  void mergeLayers(const std::vector<EntityId>& ids) override { layers_.mergeLayers(ids); }
  void moveLayerTo(const EntityId& id, int position,
                   const std::optional<EntityId>& parentId) override {
    layers_.moveLayerTo(id, position, parentId);
  }
  void toggleLayerVisibility(const EntityId& id) override { layers_.toggleLayerVisibility(id); }
  void toggleLayerLocked(const EntityId& id) override { layers_.toggleLayerLocked(id); }
  void toggleLayerAlphaLocked(const EntityId& id) override { layers_.toggleLayerAlphaLocked(id); }
  void toggleLayerClipped(const EntityId& id) override { layers_.toggleLayerClipped(id); }
  void toggleLayerCollapsed(const EntityId& id) override { layers_.toggleLayerCollapsed(id); }
  void setLayerOpacity(const EntityId& id, double value) override {
    layers_.setLayerOpacity(id, value);
  }
  void renameLayer(const EntityId& id, const std::string& name) override {
    layers_.renameLayer(id, name);
  }
  void setLayerLabel(const EntityId& id, const std::optional<std::string>& label) override {
    layers_.setLayerLabel(id, label);
  }
  void setLayerOutline(const EntityId& id, const std::optional<OutlinePatch>& patch,
                       bool live) override {
    layers_.setLayerOutline(id, patch, live);
  }
  int copyLayersToClipboard(const std::vector<EntityId>& ids) override {
    return layers_.copyLayersToClipboard(ids);
  }
  std::optional<ClipboardAnswer> pasteLayersFromClipboard(
      const std::optional<EntityId>& targetLayerId) override {
    return layers_.pasteLayersFromClipboard(targetLayerId);
  }
  std::optional<std::string> copyLayerTo(const EntityId& id, int position,
                                         const std::optional<EntityId>& parentId) override {
    return layers_.copyLayerTo(id, position, parentId);
  }

  // TimelineDocument's frame, cel and tag actions, reached through the role: the frame
  // actions' own.
  void addFrame(double durationMs) override { frames_.addFrame(durationMs); }
  void duplicateFrame(const std::optional<EntityId>& id) override { frames_.duplicateFrame(id); }
  void deleteFrame(const EntityId& id) override { frames_.deleteFrame(id); }
  void deleteFrames(const std::vector<EntityId>& ids) override { frames_.deleteFrames(ids); }
  std::optional<Failure> moveFrames(const std::vector<EntityId>& ids, int position) override {
    return frames_.moveFrames(ids, position);
  }
  std::optional<Failure> copyFramesTo(const std::vector<EntityId>& ids, int position) override {
    return frames_.copyFramesTo(ids, position);
  }
  void setFrameDuration(const EntityId& id, double durationMs) override {
    frames_.setFrameDuration(id, durationMs);
  }
  void linkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds) override {
    frames_.linkCels(layerId, frameIds);
  }
  void unlinkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds) override {
    frames_.unlinkCels(layerId, frameIds);
  }
  int copyCelsToClipboard(const EntityId& layerId, const std::vector<EntityId>& frameIds) override {
    return frames_.copyCelsToClipboard(layerId, frameIds);
  }
  std::optional<ClipboardAnswer> pasteCelsFromClipboard(const EntityId& layerId,
                                                        int startPosition) override {
    return frames_.pasteCelsFromClipboard(layerId, startPosition);
  }
  std::optional<Failure> dropCels(const CelDropSource& source, const CelDropTarget& target,
                                  bool copy) override {
    return frames_.dropCels(source, target, copy);
  }
  std::optional<EntityId> addTag(const EntityId& from, const EntityId& to) override {
    return frames_.addTag(from, to);
  }
  std::optional<std::string> renameTag(const EntityId& id, const std::string& name) override {
    return frames_.renameTag(id, name);
  }
  void setTagDirection(const EntityId& id, const std::string& direction) override {
    frames_.setTagDirection(id, direction);
  }
  void deleteTag(const EntityId& id) override { frames_.deleteTag(id); }
  void selectCelOpaque(const EntityId& layerId, const EntityId& frameId,
                       SelectionMode mode) override {
    selectionActions_.selectCelOpaque(layerId, frameId, mode);
  }
  void bakeTweenSpan(const EntityId& id) override { frames_.bakeTweenSpan(id); }
  void setTweenEasing(const EntityId& id, const std::string& easing) override {
    frames_.setTweenEasing(id, easing);
  }

  // PaletteDocument's colours and the selection of a colour's pixels, reached through the
  // role: the tool settings' and the selection actions' own.
  const std::string& currentColor() const override { return tools_.currentColor(); }
  void setCurrentColor(std::string color) override { tools_.setCurrentColor(std::move(color)); }
  const std::string& backgroundColor() const override { return tools_.backgroundColor(); }
  void setBackgroundColor(std::string color) override {
    tools_.setBackgroundColor(std::move(color));
  }
  void swapColors() override { tools_.swapColors(); }
  const std::optional<EntityId>& activeRampId() const override { return tools_.activeRampId(); }
  void setActiveRampId(std::optional<EntityId> id) override {
    tools_.setActiveRampId(std::move(id));
  }
  int selectPaletteIndex(int index) override {
    return selectionActions_.selectPaletteIndex(index, selection_.selectionMode());
  }

  void keepActiveValid();
  // The one rule for edits that reach the document from past the controller (an agent's op,
  // transaction, undo or redo) and for history steps that reach it: an open transform is
  // committed first (cancelled when the commit is refused), path and wave sessions are
  // cancelled.
  void settleSessions();
  std::string text(std::string_view key, const std::vector<std::string>& args = {}) const override;
  std::int64_t nowMs() const;
  // The tile.scope setting: "all", "group" or "layer".
  std::string tileScope() const;
  // A copy of the current view with fresh previews, told to the subscribers.
  void republish() override;
  // Lays the previews (transform, wave, cycle, tile rings, colour usage) over a view.
  DocumentViewPtr decorate(DocumentViewPtr view);
  // The cycle and wave loops start over (the view, the frame or the document changed).
  void restartPreviewLoops() override;
  void runCycleLoop();
  void runWaveLoop(std::uint64_t generation);
  void stopWaveLoop() override;
  // The stroke's refresh, at most once per display frame.
  void refreshStrokeComposite();
  void refreshPaletteColors();
  void resetViewCache();
  // Makes `next` the view and tells the subscribers.
  void publish(DocumentViewPtr next);
  void dropViewForRebuild();
  // The rebuild after a committed pixel change of one image; a full sync when anything else
  // was recorded since the last build.
  void syncAfterPixels(const EntityId& layerId, const EntityId& frameId);
  // The rebuild after one step that wrote cel pixels only, reading them where it wrote; false
  // (nothing done) after any other change.
  bool syncAfterStep();
  // Ends the live previews, putting their starting values back (before another document is
  // attached); true when there were any.
  bool dropPreviews();
  void dropSizeBoundState();
  enum class HistoryStep { Undo, Redo, Toggle };
  void stepHistory(HistoryStep step);
  // The stroke engine's observer: the refresh at most once per display frame, and the finished
  // stroke recorded as one step with a rebuilt view.
  void strokePainted() override { strokeRefresh_.request(); }
  void strokeCommitted(const EntityId& layerId, const EntityId& frameId,
                       const ActiveStroke& changes) override;
  // Records pixels written in place as one step and rebuilds the view.
  void recordPixels(const EntityId& layerId, const EntityId& frameId,
                    PixelChanges changes) override;

  ControllerSetup setup_;
  ControllerServices services_;
  EditFeedback feedback_;

  std::unique_ptr<DocumentEditor> firstEditor_;  // the first document, until a tab takes over
  AttachedDocument attached_;
  DocumentViewPtr view_;
  ViewSubscribers viewSubscribers_;
  ViewCache viewCache_;
  std::uint64_t viewRevision_ = 0;  // the editor's revision at the last build
  CanvasSize attachedSize_;         // the size the size-bound state was made for

  ToolSettings tools_;
  // Mutable for readSettled: the lifted pixels go back into the document only for a read.
  mutable SelectionAndMove selection_;
  Transforms transforms_;
  TweenSessions tweens_;
  PreviewState previewState_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // guards posted callbacks
  LivePreviews previews_;
  LayerActions layers_{*this, previews_};
  PaletteActions palette_{*this, previews_};
  FrameActions frames_{*this};
  SliceActions slices_{*this};
  TransformActions transformActions_{*this, transforms_, tweens_};
  TweenSessionActions tweenActions_{*this, tweens_};
  MoveActions move_{*this, transformActions_, transforms_};
  SelectionActions selectionActions_{*this};
  ClipboardActions clipboard_{*this, transforms_, move_};
  CanvasActions canvas_{*this};
  SymmetryActions symmetry_{*this};
  StrokeEngine strokes_;
  FrameCoalescer strokeRefresh_;
  FrameCoalescer paletteRefresh_;

  friend struct ControllerTestAccess;
};

}  // namespace zek
