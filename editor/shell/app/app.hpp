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
// agent listener, mounted with an agent context over the controller; the file service (FileActions over the host's
// dialogs and scoped file writes); the tabs with "untitled-1";
// the time-lapse recorder's place; the describe state and the agents' document host; the
// float entries; the close guard; the widgets and their style sheet; the menus; the keyboard
// handler.
//
// Nothing here waits in place. A save or open that needs a dialog continues when the dialog
// answers; after every wait the tab is looked up again by its id, and a save marks the tab
// saved at the revision read before the wait, so edits made meanwhile (by the user or by an
// agent) keep the tab dirty.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/editor_controller.hpp"
#include "file_service/file_actions.hpp"
#include "formats/import/import_result.hpp"
#include "core/util/rect.hpp"
#include "shell/app/describe_state.hpp"
#include "shell/app/native_host.hpp"
#include "shell/app/notices.hpp"
#include "shell/app/tab_floats.hpp"
#include "ui/keymap/key_combo.hpp"
#include "ui/settings/settings_store.hpp"
#include "shell/tabs/document_tabs.hpp"

class QMainWindow;

namespace zek {

namespace strings {
class StringTable;
}
class AgentListener;
class CloseGuard;
class DocumentHost;
class CanvasView;
class Keymap;
class ConfirmDialog;
class SerialWorker;
class TimelapseDialog;
class TimelapseRecorder;
struct TimelapseExportOptions;
class LiveKeymap;
class AppWidgets;
class DialogFlows;
class TextClipboard;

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
};

// The answer of opening a document for an agent.
// The path a save wrote, or none when it was cancelled or failed.
using SavedPath = std::function<void(std::optional<std::string>)>;

struct OpenedDocument {
  TabId documentId;
  bool alreadyOpen = false;
};

class App {
 public:
  App(QMainWindow& window, AppServices services);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  SettingsStore& settings() { return settings_; }
  EditorController& controller() { return *controller_; }
  DocumentTabs& tabs() { return *tabs_; }
  const strings::StringTable& strings() const { return *strings_; }
  TabFloats& floats() { return floats_; }
  FileActions& files() { return *files_; }
  // The canvas of the active tab's document.
  CanvasView& canvasView();
  Scheduler& scheduler() { return services_.scheduler; }
  NativeHost& host() { return services_.host; }
  const Keymap& keymap() const;

  // Notices: replace the current one; it goes 5 s after its own start.
  void showNotice(std::string text, NoticeKind kind = NoticeKind::Info);
  // An engine message, localised when it is one the interface knows, as an error notice.
  void showOpError(std::string_view message);
  const std::optional<Notice>& notice() const { return notices_.current(); }
  // Raised after each refused edit; the canvas shows a refusal cue when it changes.
  int refusalCount() const { return refusals_; }

  // Menu and shortcut handlers.
  void onNewTab();
  void onOpen();
  void onSave();
  void onSaveAs();
  void onCloseTab();
  void onUndo();
  void onRedo();
  void onOpenTimelapse();
  // Imports, exports and the document dialogs (app_dialogs.cpp, over DialogFlows).
  void onImportImage();
  void onPasteImage();
  void onExportPng();
  void onExportVariants();
  void onExportGif();
  void onExportSequence();
  void onExportSpriteSheet();
  void onExportAutotile();
  void onExportAse();
  void onExportPsd();
  void onNewAutotileTemplate();
  void onCanvasSize();
  void onDocSettings();
  void onNewTerrainLayer();
  void onCreateSlice();
  DialogFlows& dialogFlows() { return *dialogs_; }

  // The status bar (app_status.cpp): rebuilt after every change of the view, the notice, the
  // tool or the pointer. The canvas reports the document pixel under the pointer and the
  // bounds of a selection being dragged.
  void refreshStatus();
  void setStatusPointer(std::optional<PixelPoint> cursor);
  void setSelectionDragSize(std::optional<std::pair<int, int>> size);
  // Copy, Cut, Paste and Select All act on the focused text field; without one they do
  // nothing yet.
  void onCopy();
  void onCut();
  void onPaste();
  void onSelectAll();

  // Saves the tab to its file (asking for one when it has none) and marks it saved; answers
  // the written path, or none when there is no such tab, the dialog was cancelled or writing
  // failed (an error notice says so).
  void writeTab(const TabId& id, SavedPath done = {});
  // Opens a .zek file for an agent through the native command agent_read_zek. Fails with
  // the command's or the parser's text, or "failed to parse .zek file: <path>".
  void openZekPath(const std::string& path, std::function<void(Result<OpenedDocument>)> done);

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

 private:
  void loadSettings();
  void applyAppearance();
  // The agent request listener, mounted for the controller's whole life with an agent
  // context over the controller's public interface, before the host starts the servers.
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
  void tabsChanged();
  // The menus (only entries whose handlers exist) and the keyboard handler.
  void installCommands();
  void installMenus();
  // Runs the shortcut command the key press matches; false when none does.
  bool runShortcut(const KeyEvent& event);
  void showEditFeedback(EditFeedbackCode code, std::optional<std::string> layerName);
  void showInkFeedback(InkFeedbackCode code);

  // Writes the tab's document (looked up by id when the path is known) to `path`, or to the
  // path the save dialog answers when none is given.
  void saveZek(const TabId& id, std::optional<std::string> path, const std::string& defaultName,
               SavedPath done);
  // A document the open dialog read: a .zek or .vurle file opens into a tab (or activates
  // the tab that shows it); anything else shows an error notice and changes no tab.
  void openDocumentResult(FileOutcome<DocumentOpenResult> outcome);
  void saveTab(const DocumentTab& tab, SavedPath done);
  // Opens the editor in a tab (or activates the tab of that path) and restores the file's
  // float entries into a new tab.
  OpenedDocument openParsed(std::unique_ptr<DocumentEditor> editor, const std::string& path,
                            const nlohmann::ordered_json& file);
  void log(const std::string& line) const;

  QMainWindow& window_;
  AppServices services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SettingsStore settings_;
  int settingsSubscription_ = 0;
  QMetaObject::Connection flushOnQuit_;
  std::unique_ptr<LiveKeymap> keymap_;
  const strings::StringTable* strings_ = nullptr;
  Notices notices_;
  int refusals_ = 0;
  std::unique_ptr<AgentListener> ownListener_;
  AgentListener* listener_ = nullptr;  // the mounted one: given or own
  std::unique_ptr<EditorController> controller_;
  std::unique_ptr<FileActions> files_;
  std::unique_ptr<DocumentTabs> tabs_;
  TabFloats floats_;
  std::unique_ptr<DocumentHost> agentHost_;  // the agents' document host, once the tabs exist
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
  std::unique_ptr<AppWidgets> widgets_;
  std::unique_ptr<QObject> keyFilter_;
  std::unique_ptr<TextClipboard> clipboard_;
};

}  // namespace zek
