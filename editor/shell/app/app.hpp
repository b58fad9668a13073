#pragma once
// The editor shell: the one top-level object of the editor, made when the main window is
// created and living as long as it. It owns the settings, the editor controller, the tabs,
// the notices and the saved float entries, and wires them to the window: the document view,
// the tab bar, the status line, the File, Edit and Select menus, the keyboard and the close
// guard.
//
// Start-up order (each step uses the ones before it): settings loaded and validated, the
// keymap and the string table; theme and checkerboard; the notices; the controller with the
// first untitled document (doc.newWidth × doc.newHeight, the colours of doc.newPalette); the
// agent listener, mounted with an agent context over the controller; the file service (FileActions
// over the host's dialogs and scoped file writes); the tabs with "untitled-1"; the time-lapse
// recorder's place; the describe state and the agents' document host; the float entries; the close
// guard; the widgets and their style sheet; the menus; the keyboard handler.
//
// Nothing here waits in place. A save or open that needs a dialog continues when the dialog
// answers; after every wait the tab is looked up again by its id, and a save marks the tab
// saved at the revision read before the wait, so edits made meanwhile (by the user or by an
// agent) keep the tab dirty.
#include <QObject>
#include <QPointer>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/listener/agent_shell.hpp"
#include "controller/editor_controller.hpp"
#include "core/util/json.hpp"
#include "core/util/rect.hpp"
#include "file_service/file_actions.hpp"
#include "formats/import/import_result.hpp"
#include "shell/app/canvas_shell.hpp"
#include "shell/app/describe_state.hpp"
#include "shell/app/flow_parts.hpp"
#include "shell/app/native_host.hpp"
#include "shell/app/notices.hpp"
#include "shell/app/shell_state.hpp"
#include "shell/app/tab_floats.hpp"
#include "shell/app/widget_shell.hpp"
#include "shell/commands/command_shell.hpp"
#include "shell/commands/edit_shell.hpp"
#include "shell/commands/file_shell.hpp"
#include "shell/floats/float_shell.hpp"
#include "shell/menus/menu_template.hpp"
#include "shell/panel_hookup/panel_shell.hpp"
#include "shell/panel_hookup/timeline_shell.hpp"
#include "shell/stage/stage_sessions.hpp"
#include "shell/tabs/document_tabs.hpp"
#include "shell/underlay/reference_underlay.hpp"
#include "ui/keymap/key_combo.hpp"
#include "ui/settings/settings_store.hpp"

class QMainWindow;

namespace zek {

namespace strings {
class StringTable;
class QtTranslations;
}  // namespace strings
class AgentListener;
class ControllerAgentContext;
class CanvasBinding;
class CloseGuard;
class DocumentHost;
class PixelBytesReport;
class CanvasView;
class Keymap;
class ConfirmDialog;
class SerialWorker;
class TimelapseDialog;
class TimelapseRecorder;
struct TimelapseExportOptions;
class LiveKeymap;
class AppWidgets;
class FloatLayer;
class PanelHookup;
class DialogFlows;
class TextClipboard;
class ViewCommands;
class LayerCommands;
class FileCommands;
class EditCommands;
class FrameCommands;
class TextCommands;
class Clock;
class MenuBarView;
class SpringTools;
class StageView;
class Timeline;
struct CanvasDecor;
struct KeyDispatch;

// What the shell runs on; each must outlive the App.
struct AppServices {
  SettingsStorage& settingsStorage;
  SaveTimer& settingsTimer;
  Scheduler& scheduler;
  NativeHost& host;  // native commands (files and dialogs go through them) and events
  KeyValueStore* localStore = nullptr;          // tool options and the legacy settings keys
  AgentListener* agentListener = nullptr;       // given: used instead of the built-in one
  std::function<void(const std::string&)> log;  // the console
  std::string platformLanguageTag;              // for ui.language "system"
  // Where time-lapse recordings of saved documents go (~/.zek/timelapse); none keeps them in
  // memory only.
  std::optional<std::string> timelapseFolder;
  // Where file dialogs start when no document or earlier dialog says otherwise; empty: the
  // HOME folder.
  std::string homeFolder;
  // Playback and the spring-loaded tools' hold time; none gives a steady clock.
  const Clock* clock = nullptr;
};

// The editor window: it builds the tabs, the panels, the stage and its bars, and gives each
// the parts it uses; whatever runs the window's commands gets it as its CommandRunner, the
// command table's parts as their CommandShell, FileShell and EditShell, the window's widgets
// as their WidgetShell, the session bars as their StageSessions, the floating windows as
// their FloatShell, the canvas's binding as its CanvasShell, the agents' document host and
// the tab strip as their TabFiles, the dialog flows as their FlowShell
// (whose ShellNotices the panels' hookups show their notices through), the agent context as
// its AgentShell, the panels' hookups as their PanelShell and TimelineShell, the tab list as
// its TabSwitchObserver.
class App : public CommandShell,
            public WidgetShell,
            public StageSessions,
            public FloatShell,
            public CanvasShell,
            public FileShell,
            public EditShell,
            public FlowShell,
            public AgentShell,
            public PanelShell,
            public TimelineShell,
            private TabSwitchObserver {
 public:
  App(QMainWindow& window, AppServices services);
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  SettingsStore& settings() { return settings_; }
  EditorController& controller() { return *controller_; }
  DocumentTabs& tabs() { return *tabs_; }
  const strings::StringTable& strings() const { return *strings_; }
  FloatWindowStore& floats() { return floats_; }
  ReferenceUnderlay& underlay() { return *underlay_; }
  FileActions& files() { return *files_; }
  // The canvas of the active tab's document.
  CanvasView& canvasView();
  Scheduler& scheduler() { return services_.scheduler; }
  NativeHost& host() { return services_.host; }
  const Keymap& keymap() const;
  AppWidgets& widgets() { return *widgets_; }

  // Notices: replace the current one; it goes 5 s after its own start.
  void showNotice(std::string text, NoticeKind kind = NoticeKind::Info) override;
  // An engine refusal as an error notice, localised by its message's name when the interface
  // has a text for it; a refusal without a name (`fail(text)`) as it is.
  void showOpError(const Failure& refusal) override;
  const std::optional<Notice>& notice() const { return notices_.current(); }
  // Raised after each refused edit; the canvas shows a refusal cue when it changes.
  int refusalCount() const { return refusals_; }

  // The command table's handlers (shell/commands/command_table.cpp) by name ("onSave",
  // "onZoomFit" …): every menu entry, shortcut and context-menu entry runs one. None for a
  // name the table has no row of, or whose part the window has not made.
  using Handler = CommandHandler;
  Handler handler(std::string_view name) const;
  // Runs the handler of that name; false when there is none.
  bool runCommand(std::string_view name) override;

  // The floating windows on the stage; none before the panels exist.
  FloatLayer* floatLayer() { return floatLayer_.get(); }
  // The stage's visible size the floats are kept in; none while it is unknown.
  std::optional<StageSize> floatArea() const;
  // The import, export and document dialogs' flows (app_dialogs.cpp).
  DialogFlows& dialogFlows() { return *dialogs_; }

  // The status bar (app_status.cpp): rebuilt after every change of the view, the notice, the
  // tool or the pointer.
  void refreshStatus() override;

  // Edit commands that more than one place runs.
  // Commits floating pixels, ends a transform the target does not continue, begins one the
  // target needs, then selects the target.
  void switchTool(const std::string& tool) override;
  // The eyedropper's pick: the foreground colour, then the last drawing tool unless a tool
  // key is held.
  void pickColor(const std::string& color) override;
  // The cel range the timeline has selected (none without one).
  const std::optional<CelRange>& celRange() const override { return celRange_; }
  // The properties panel (app_transform_entry.cpp): a free transform from the move tool's
  // frame (whether it began).
  bool transformFromMoveFrame();
  void cancelTransform() override;

  // The stage, its view and playback (app_view_commands.cpp).
  StageView& stage();
  ShellFlags& flags() { return flags_; }
  Playback& playback() { return *playback_; }
  // The onion skin for the canvas: the composites of up to onion.before frames before the
  // active one (nearest first) and onion.after after it; none while off or playing.
  struct OnionFrames {
    std::vector<CompositePtr> before;
    std::vector<CompositePtr> after;
  };
  OnionFrames onionFrames() const;
  // How many frames before and after the active one the onion skin shows (0 and 0 while off
  // or playing).
  struct OnionReach {
    int before = 0, after = 0;
  };
  OnionReach onionReach() const;
  SpringTools& springs() { return *springs_; }
  // The editing sessions the shell drives are the controller's once the commands are
  // installed; another port put in their place (a test's) is asked instead, by the shell and
  // its bars.
  void setSessions(std::unique_ptr<SessionPort> sessions) { sessions_ = std::move(sessions); }
  // The draft while it counts: its tab is active and the canvas still has its size.
  const ResizeDraft* resizeDraft() const override;
  const std::string& returnTool() const { return returnTool_; }
  const std::string& lastDrawingTool() const { return lastDrawingTool_; }

  // The menus' record of the editor's state now, and the menus drawn from it again where it
  // changed (and the session bars).
  MenuState menuState() const;
  void refreshMenus() override;
  void viewStateChanged() override;
  // The editor's state may have changed: the session bars and an open menu follow at once; a
  // closed menu catches up when it opens. The keyboard dispatcher never reads the menus, so
  // shortcuts run whatever the closed menus show.
  void stateChanged();
  // The canvas builds its scene again when what it shows changed outside its own input.
  void canvasCaughtUp();
  MenuBarView& menuBar() { return *menuBar_; }

  // What agents read of the shell, as it is at the moment of the call.
  std::shared_ptr<const ShellDescribeState> describeState() const;

  // Dialogs of the shell that hold the keyboard now (the close question, the quit dialog, the
  // import dialogs and questions, the import report, canvas size and document settings, and
  // the progress of a long export or import).
  bool modalOpen() const;
  ConfirmDialog* closeQuestion() const;
  ConfirmDialog* quitDialog() const;
  ConfirmDialog* importQuestion() const;
  ConfirmDialog* importReport() const;
  TimelapseDialog* timelapseDialog() const;
  // The time-lapse recorder on the active tab.
  TimelapseRecorder& timelapseRecorder() const;

 private:
  // The shell interfaces' members that only the parts given them call.
  bool japanese() const override;
  // A playing preview window of the active tab's document (app_floats.cpp).
  void onOpenAnimPreview() override;
  // A tab let go off the tab strip at a point of the main window opens as a float there.
  void openTabFloat(const std::string& tabId, int windowX, int windowY) override;
  // The canvas reports the document pixel under the pointer and the bounds of a selection
  // being dragged.
  void setStatusPointer(std::optional<PixelPoint> cursor) override;
  void setSelectionDragSize(std::optional<std::pair<int, int>> size) override;
  void onToggleOnion() override;
  // The playback's loop range; none without one or before playback exists (app_floats.cpp).
  std::optional<LoopRange> playbackLoop() const override;
  void commitTransform() override;
  // The transform bar's keyframe button: the open pose becomes a tween over the cel range.
  void setCelRange(std::optional<CelRange> range) override;
  void keyframeFromCelRange() override;
  // The cel menu's sessions (app_tween_commands.cpp): a pose span of the kind
  // ("freeTransform", "mesh" or "puppet"), a path or a wave over the first and last of the
  // frames; a span's session opened again; a span baked into plain cels.
  void onKeyframeRange(const EntityId& layerId, const std::vector<EntityId>& frameIds,
                       const std::string& kind) override;
  void onPathRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) override;
  void onWaveRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) override;
  void onOpenTweenSession(const EntityId& spanId) override;
  void onBakeTween(const EntityId& spanId) override;
  // A saved deformer opened for editing in the transform of its kind.
  void onEditDeformer(const EntityId& deformerId) override;
  // The canvas's move frame began a transform: it returns to the move tool.
  void transformBeganFromMoveFrame() override;
  // The bounds typed for floating pixels or an armed target, and a nudge, which lifts the
  // selection first when nothing floats (the arrow keys' nudge too).
  void editBounds(const BoundsEdit& edit) override;
  void nudgeSelection(int dx, int dy) override;
  void applyPathSession() override;
  void cancelPathSession() override;
  void applyWaveSession() override;
  void cancelWaveSession() override;
  // A new frame rate: the frames at the old rate's duration take the new one, as one step.
  void setFps(int fps) override;
  // What the canvas shows of the shell's own state: the view flags, the onion skins' reach,
  // the text draft, the held keys, the resize draft, the refusal cue, an open dialog and the
  // reference picture. The canvas host asks for it after every input event and builds a new
  // scene only when it differs.
  CanvasDecor canvasDecor() const override;
  TextDraft& textDraft() override { return textDraft_; }
  // The canvas shows the draft again.
  void textDraftChanged() override;
  SessionPort& sessions() override { return *sessions_; }
  void setResizeDraftBounds(int x0, int y0, int x1, int y1) override;
  void applyResizeDraft() override;
  void cancelResizeDraft() override;
  // Saves the tab to its file (asking for one when it has none) and marks it saved; answers
  // the written path, cancelled when there is no such tab or the dialog was cancelled, or the
  // failure of the write (an error notice says so).
  void writeTab(const TabId& id, WrittenTab done = {}) override;
  // Opens a .zek file for an agent through the native command agent_read_zek. Fails with
  // the command's or the parser's text, or "failed to parse .zek file: <path>".
  void openZekPath(const std::string& path,
                   std::function<void(Result<OpenedDocument>)> done) override;
  // The agents' part of the shell: the describe state once the tabs exist, the reference
  // underlay's placement and the agents' document host.
  std::shared_ptr<const DescribeContext> describeContext() override;
  void placeReference(const Json& params, ReferenceDone done) override;
  DocumentHost* documentHost() override { return agentHost_.get(); }

  void loadSettings();
  void applyAppearance();
  // The agent request listener, mounted for the controller's whole life with the App's
  // ControllerAgentContext (over the controller's public interface, with the App as its
  // AgentShell), before the host starts the servers.
  // Unless the services give one, the router's listener is created here and owned by the App:
  // it subscribes to the host's "mcp:request" event through `services_.host` and answers
  // with the command "mcp_respond".
  void mountAgentListener();
  void createController();
  void createFileService();
  void createTabs();
  // The import, export and document dialogs' flows and the status bar's subscription.
  void createDialogFlows();
  // The panels around the stage, each put in its place of the window (app_panels.cpp).
  void createPanels();
  // The time-lapse recorder, attached to the active tab (app_timelapse.cpp), recording into
  // ~/.zek/timelapse.
  void startTimelapseRecorder();
  // Encodes the active tab's recording off the UI thread, then hands it to the save dialog.
  void exportTimelapse(const std::string& format, const TimelapseExportOptions& options);
  void timelapseExported(const std::string& format, const std::string& name, Result<Bytes> bytes);
  // Rebuilt after every change of the tabs; the agents' document host is built here from
  // the App's tab list, openZekPath and writeTab once it exists.
  void rebuildAgentState();
  void underlayChanged();
  void tabsChanged();
  // The menus (only entries whose handlers exist) and the keyboard handler.
  void installCommands();
  void installMenus();
  // The key listeners (app_keys.cpp): the dispatcher's command or move for a press; true
  // when the press is consumed.
  bool dispatchKeyPress(const KeyEvent& event, bool inTextField);
  void runKeyDispatch(const KeyDispatch& press);
  void installSpringTools();
  // What the canvas draws of the spring-loaded tools: the temporary hand, the temporary zoom,
  // a tool key held.
  struct SpringMarks {
    bool pan = false, zoom = false, held = false;
    friend bool operator==(const SpringMarks&, const SpringMarks&) = default;
  };
  SpringMarks springMarks() const;
  // The session port over the controller's transform, path and wave sessions.
  void connectSessions();
  void installStage();
  // The canvas's edits and requests, bound to the controller, the stage and the shell
  // (shell/app/canvas_binding.hpp).
  void bindCanvas();
  // The tab list's switch: the pending edits put in, what is kept of the tab left, the tab
  // entered attached (app.cpp); the stage's half of the view (app_view_commands.cpp).
  void flushPendingEdits() override;
  TabViews leavingTab() override;
  void enteredTab(DocumentEditor& editor, const TabViews* saved) override;
  std::any captureAppView() const;
  void restoreAppView(const std::any* view);
  // The arriving tab's stage view, once its document is attached.
  void applyPendingView();
  void noteTool(const std::string& tool);
  // The command table's parts, made once the panels and the stage exist.
  void makeCommands();
  // EditShell: an error notice with the refusal cue, and the resize draft begun.
  void refuse(std::string text) override;
  void beginResizeDraft() override;
  // FileShell (app_files.cpp).
  void openDocument() override;
  void saveTabAs(const TabId& id) override;
  void openTimelapse() override;
  void afterToolChange();
  // Commits floating pixels and cancels an open transform, and the path or wave session
  // unless it is kept.
  void settleForSession(bool keepPath, bool keepWave);
  // Selects the tool of the open transform's kind, to go back to the pen.
  void selectTransformTool();
  // A pending bounds edit is applied once a free transform with corners and pivot is open.
  void applyPendingBounds();
  void showEditFeedback(EditFeedbackCode code, std::optional<std::string> layerName);
  void showInkFeedback(InkFeedbackCode code);

  // Writes the tab's document (looked up by id when the path is known) to `path`, or to the
  // path the save dialog answers when none is given.
  void saveZek(const TabId& id, std::optional<std::string> path, const std::string& defaultName,
               SavedPath done);
  // The same, answering the file service's outcome with the reason of a failure.
  void saveZekFile(const TabId& id, std::optional<std::string> path, const std::string& defaultName,
                   WrittenTab done);
  // A document the open dialog read: a .zek or .vurle file opens into a tab (or activates
  // the tab that shows it); anything else shows an error notice and changes no tab.
  void openDocumentResult(FileOutcome<DocumentOpenResult> outcome);
  void saveTab(const DocumentTab& tab, SavedPath done);
  // Opens the editor in a tab (or activates the tab of that path) and restores the file's
  // float entries into a new tab. The rest of the file object is let go before the tab's view
  // is built: for a long layer list it is several times the size of the document.
  OpenedDocument openParsed(std::unique_ptr<DocumentEditor> editor, const std::string& path,
                            Json file);
  void log(const std::string& line) const;

  QMainWindow& window_;
  AppServices services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SettingsStore settings_;
  int settingsSubscription_ = 0;
  QMetaObject::Connection flushOnQuit_;
  std::unique_ptr<LiveKeymap> keymap_;
  // The table every view reads: a copy of the chosen language's, replaced in place when the
  // language changes, so the panels holding it read the new language at their next redraw.
  std::unique_ptr<strings::StringTable> strings_;
  const strings::StringTable* chosenStrings_ = nullptr;  // the built-in table copied there
  std::unique_ptr<strings::QtTranslations> qtTexts_;     // Qt's own texts in the same language
  Notices notices_;
  int refusals_ = 0;
  std::unique_ptr<AgentListener> ownListener_;
  AgentListener* listener_ = nullptr;  // the mounted one: given or own
  // What the controller reads of the settings and the string table.
  std::unique_ptr<SettingsReader> controllerSettings_;
  std::unique_ptr<Strings> controllerStrings_;
  std::unique_ptr<EditorController> controller_;
  std::unique_ptr<ControllerAgentContext> agentContext_;  // what the listener is mounted with
  std::unique_ptr<FileActions> files_;
  std::unique_ptr<DocumentTabs> tabs_;
  FloatWindowStore floats_;
  std::unique_ptr<ReferenceUnderlay> underlay_;
  std::unique_ptr<DocumentHost> agentHost_;       // the agents' document host, once the tabs exist
  std::unique_ptr<PixelBytesReport> pixelBytes_;  // once the tabs exist
  ViewSubscription pixelBytesSubscription_ = 0;
  std::unique_ptr<CloseGuard> closeGuard_;
  QPointer<ConfirmDialog> closeQuestion_;
  std::unique_ptr<DialogFlows> dialogs_;
  ViewSubscription statusSubscription_ = 0;
  std::optional<PixelPoint> statusCursor_;
  std::optional<std::pair<int, int>> selectionDrag_;
  std::unique_ptr<TimelapseRecorder> recorder_;
  std::unique_ptr<SerialWorker> timelapseWorker_;
  QPointer<TimelapseDialog> timelapseDialog_;
  std::optional<std::string> timelapseExporting_;
  std::optional<bool> canMp4_;
  std::unique_ptr<CanvasBinding> canvasBinding_;  // outlives the widgets
  std::unique_ptr<AppWidgets> widgets_;
  std::unique_ptr<FloatLayer> floatLayer_;
  QPointer<PanelHookup> panels_;  // owned by the tool rail
  QPointer<Timeline> timeline_;   // owned by its place in the window
  std::unique_ptr<QObject> keyFilter_;
  std::unique_ptr<TextClipboard> clipboard_;
  std::unique_ptr<Clock> ownClock_;
  const Clock* clock_ = nullptr;
  ShellFlags flags_;
  std::unique_ptr<SessionPort> sessions_ = std::make_unique<SessionPort>();
  std::unique_ptr<Playback> playback_;
  std::unique_ptr<SpringTools> springs_;
  std::unique_ptr<MenuBarView> menuBar_;
  std::unique_ptr<ViewCommands> viewCommands_;
  std::unique_ptr<FileCommands> fileCommands_;
  std::unique_ptr<TextCommands> textCommands_;
  std::unique_ptr<EditCommands> editCommands_;
  std::unique_ptr<FrameCommands> frameCommands_;
  std::shared_ptr<LayerCommands> layerCommands_;  // shared with the layers panel and timeline
  // What the menu bar shows now: the state, and whether a text field had the focus.
  std::optional<std::pair<MenuState, bool>> menusShown_;
  std::optional<ResizeDraft> resizeDraft_;
  std::string returnTool_ = "pen";
  std::string lastDrawingTool_ = "pen";
  std::optional<bool> styledDark_;  // the theme the widgets' style sheet was made for
  TextDraft textDraft_{"", "k5x7"};
  std::optional<CelRange> celRange_;
  std::optional<BoundsEdit> pendingBounds_;
  std::vector<EntityId> collapsedTagIds_;
  std::optional<SavedAppView> pendingView_;
  int keymapSubscription_ = 0;
  ViewSubscription viewSubscription_ = 0;
};

}  // namespace zek
