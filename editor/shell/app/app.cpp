#include "shell/app/app.hpp"

#include <QDir>
#include <QMainWindow>
#include <set>

#include "agent/document_host.hpp"
#include "agent/listener/controller_context.hpp"
#include "canvas/host/canvas_host.hpp"
#include "core/util/json.hpp"
#include "formats/timelapse/serial_worker.hpp"
#include "formats/timelapse/timelapse_recorder.hpp"
#include "shell/app/agent_host.hpp"
#include "shell/app/agent_mount.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/app/canvas_binding.hpp"
#include "shell/app/close_guard.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/app/engine_seams.hpp"
#include "shell/app/feedback_notices.hpp"
#include "shell/app/pixel_bytes_report.hpp"
#include "shell/file_platform/native_file_platform.hpp"
#include "shell/floats/float_layer.hpp"
#include "shell/keyboard/spring_tools.hpp"
#include "shell/menus/menu_bar.hpp"
#include "shell/panel_hookup/panel_headers.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "shell/stage/stage_view.hpp"
#include "shell/tabs/close_question.hpp"
#include "shell/tabs/new_tab_document.hpp"
#include "shell/timelapse/timelapse_dialog.hpp"
#include "shell/underlay/underlay_bar.hpp"
#include "ui/keymap/live_keymap.hpp"
#include "ui/palettes/palette_presets.hpp"
#include "ui/settings/qt_save_timer.hpp"
#include "ui/strings/error_localizer.hpp"
#include "ui/strings/qt_translations.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/textfields/text_clipboard.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/style_sheet.hpp"
#include "ui/widgets/theme.hpp"

namespace zek {

App::App(QMainWindow& window, AppServices services)
    : window_(window),
      services_(std::move(services)),
      settings_(services_.settingsStorage, services_.settingsTimer, services_.localStore,
                services_.log),
      notices_(services_.scheduler) {
  loadSettings();
  QObject::connect(&notices_, &Notices::changed, [this] { refreshStatus(); });
  createController();
  mountAgentListener();
  createFileService();
  createTabs();
  startTimelapseRecorder();
  rebuildAgentState();
  closeGuard_ = std::make_unique<CloseGuard>(
      window_,
      [this] {
        std::vector<std::string> titles;
        for (const DocumentTab* tab : tabs_->getDirtyTabs()) titles.push_back(tab->title);
        return titles;
      },
      [this]() -> const strings::StringTable& { return *strings_; });
  widgets_ = std::make_unique<AppWidgets>(
      window_,
      AppWidgetParts{*this, *this, *strings_, *keymap_, settings_, services_.scheduler,
                     *controller_, controller_->transformActions(),
                     controller_->tweenSessionActions(), *tabs_, *this, *underlay_, *this});
  widgets_->attachCanvasHost(std::make_unique<CanvasHost>(
      widgets_->canvas(), canvasPartsOf(*controller_), widgets_->canvasSettings()));
  createDialogFlows();
  createPanels();
  applyAppearance();
  installCommands();
}

App::~App() {
  *alive_ = false;
  settings_.unsubscribe(settingsSubscription_);
  QObject::disconnect(flushOnQuit_);
  keyFilter_.reset();
  springs_.reset();
  playback_.reset();
  if (keymap_) keymap_->unsubscribe(keymapSubscription_);
  if (controller_) controller_->unsubscribe(viewSubscription_);
  menuBar_.reset();
  if (closeQuestion_) delete closeQuestion_.data();
  controller_->unsubscribe(statusSubscription_);
  controller_->unsubscribe(pixelBytesSubscription_);
  dialogs_.reset();
  if (timelapseDialog_) delete timelapseDialog_.data();
  timelapseWorker_.reset();  // an export still encoding finishes; its answer is dropped
  recorder_.reset();
  closeGuard_.reset();
  floatLayer_.reset();
  widgets_.reset();
  tabs_.reset();
  files_.reset();
  listener_->unmount();
  agentHost_.reset();
  controller_.reset();
  settings_.flush();
}

void App::loadSettings() {
  settings_.load();
  keymap_ = std::make_unique<LiveKeymap>(settings_);
  const auto language = [this] {
    const auto& setting = settings_.setting("ui.language");
    return strings::resolveLanguage(setting.is_string() ? setting.get<std::string>() : "system",
                                    services_.platformLanguageTag);
  };
  chosenStrings_ = &strings::StringTable::forLanguage(language());
  qtTexts_ = std::make_unique<strings::QtTranslations>();
  qtTexts_->use(language());
  strings_ = std::make_unique<strings::StringTable>(*chosenStrings_);
  strings_->nameKeysFor(currentKeyPlatform());
  settingsSubscription_ = settings_.subscribe([this, language](const SettingsState&) {
    const auto* table = &strings::StringTable::forLanguage(language());
    const bool relabel = table != chosenStrings_;
    if (relabel) {
      chosenStrings_ = table;
      qtTexts_->use(language());
      *strings_ = *table;
      strings_->nameKeysFor(currentKeyPlatform());
    }
    if (controller_) controller_->settingsChanged();
    applyAppearance();
    if (relabel) {
      zek::relabel(&window_, *strings_);
      installMenus();
      refreshStatus();
      if (panels_) panels_->refresh();
    }
  });
  flushOnQuit_ = flushSettingsOnQuit(settings_);
}

bool App::japanese() const {
  return chosenStrings_ == &strings::StringTable::forLanguage(strings::Language::Ja);
}

void App::applyAppearance() {
  const auto& theme = settings_.setting("appearance.theme");
  if (theme.is_string() && theme.get<std::string>() != "system")
    window_.setProperty("theme", QString::fromStdString(theme.get<std::string>()));
  else
    window_.setProperty("theme", QVariant());
  // The widgets' style sheet holds the theme's colours: set again only when the theme is
  // another, as it restyles everything in the window (the open dialogs and menus too).
  const bool dark = panelThemeFor(&window_).dark;
  if (!styledDark_ || *styledDark_ != dark) {
    styledDark_ = dark;
    style::applyWidgetStyle(window_);
  }
  if (widgets_) widgets_->canvasSettingsChanged();
  if (panels_) panels_->applyTheme();
}

void App::mountAgentListener() {
  if (!services_.agentListener)
    ownListener_ = makeHostAgentListener(services_.host, services_.scheduler);
  listener_ = services_.agentListener ? services_.agentListener : ownListener_.get();
  // The tabs exist only after the listener is mounted.
  underlay_ = std::make_unique<ReferenceUnderlay>(
      floats_, UnderlayInputs{[this] { return tabs_ ? tabs_->activeTabId() : TabId(); },
                              [this] {
                                const Document& doc = controller_->editor().doc();
                                return std::pair(doc.width, doc.height);
                              }});
  QObject::connect(underlay_.get(), &ReferenceUnderlay::changed, [this] { underlayChanged(); });
  agentContext_ = std::make_unique<ControllerAgentContext>(*controller_, this);
  listener_->mount(*agentContext_);
}

std::shared_ptr<const DescribeContext> App::describeContext() {
  return tabs_ ? describeState() : nullptr;
}

void App::placeReference(const Json& params, ReferenceDone done) {
  if (done) done(underlay_->setReference(params));
}

void App::createController() {
  ControllerSetup setup;
  setup.width = settings_.setting("doc.newWidth").get<int>();
  setup.height = settings_.setting("doc.newHeight").get<int>();
  const auto& palette = settings_.setting("doc.newPalette");
  if (const auto* colors = presetColors(palette.is_string() ? palette.get<std::string>() : "none"))
    setup.initialColors = *colors;
  setup.onInkFeedback = [this](InkFeedbackCode code) { showInkFeedback(code); };
  setup.onEditFeedback = [this](EditFeedbackCode code, std::optional<std::string> name) {
    showEditFeedback(code, std::move(name));
  };
  controllerSettings_ = std::make_unique<StoreSettings>(settings_);
  controllerStrings_ =
      std::make_unique<TableStrings>([this]() -> const strings::StringTable& { return *strings_; });
  ControllerServices services{services_.scheduler, services_.localStore};
  services.strings = controllerStrings_.get();
  services.settings = controllerSettings_.get();
  controller_ = std::make_unique<EditorController>(std::move(setup), services);
}

void App::createFileService() {
  FileActionsInputs inputs;
  inputs.canvasSize = [this] {
    const Document& doc = controller_->editor().doc();
    return CanvasSize{doc.width, doc.height};
  };
  inputs.exportPngPixels = [this] { return controller_->canvasActions().exportPngPixels(); };
  // The GIF export encodes off the UI thread first and hands its bytes over here.
  inputs.exportGifBytes = [this](bool bakeCycles) {
    if (auto prepared = dialogs_ ? dialogs_->takePreparedGif() : std::nullopt)
      return std::move(*prepared);
    return controller_->exportGifBytes(bakeCycles);
  };
  inputs.log = [this](const std::string& line) { log(line); };
  // File dialogs start in the active document's folder (before the tabs exist: the home).
  DialogFolders folders;
  folders.home =
      services_.homeFolder.empty() ? QDir::homePath().toStdString() : services_.homeFolder;
  folders.documentFolder = [this]() -> std::optional<std::string> {
    const auto& path = tabs_ ? tabs_->activeTab().filePath : std::nullopt;
    const auto slash = path ? path->find_last_of('/') : std::string::npos;
    if (slash == std::string::npos) return std::nullopt;
    return path->substr(0, std::max<std::size_t>(slash, 1));
  };
  files_ = std::make_unique<FileActions>(
      std::make_shared<NativeFilePlatform>(services_.host, std::move(folders)), std::move(inputs));
}

// Floating pixels are put down and an open transform is cancelled.
void App::flushPendingEdits() {
  if (controller_->selectionAndMove().floating()) controller_->clipboardActions().commitFloating();
  if (sessions_->transformOpen()) {
    cancelTransform();
    showNotice(strings_->text("notice.warpCancelled"));
  }
}

TabViews App::leavingTab() {
  return {std::any(controller_->captureDocView()), captureAppView()};
}

void App::enteredTab(DocumentEditor& editor, const TabViews* saved) {
  const auto* doc = saved ? std::any_cast<CapturedDocView>(&saved->doc) : nullptr;
  controller_->attachEditor(editor, doc ? std::optional(*doc) : std::nullopt);
  restoreAppView(saved ? &saved->app : nullptr);
}

void App::createTabs() {
  DocumentTabHooks hooks;
  hooks.saveTab = [this](const DocumentTab& tab, SavedPath done) { saveTab(tab, std::move(done)); };
  hooks.newEditor = [this] { return newTabEditor(settings_); };
  TabSwitchObserver* switches = this;  // a private base, seen from here only
  tabs_ =
      std::make_unique<DocumentTabs>(controller_->releaseFirstEditor(), switches, std::move(hooks));
  QObject::connect(tabs_.get(), &DocumentTabs::changed, [this] { tabsChanged(); });
  // Every change of a document, the agents' on tabs in the background too, ends in a new view.
  pixelBytes_ = std::make_unique<PixelBytesReport>(services_.host);
  pixelBytesSubscription_ = controller_->subscribe(
      [this](const DocumentViewPtr&) { pixelBytes_->update(tabs_->tabs()); });
}

void App::rebuildAgentState() {
  if (!agentHost_) agentHost_ = makeShellDocumentHost(*this, *tabs_, *controller_, services_.host);
  std::set<std::string> open;
  for (const auto& tab : tabs_->tabs()) open.insert(tab->id);
  floats_.pruneFloats(open);
  pixelBytes_->update(tabs_->tabs());
}

// The canvas shows the active tab's placed picture; agents read it through describeState().
void App::underlayChanged() {
  if (!widgets_) return;
  widgets_->canvasHost().refresh();
  widgets_->underlayBar().refresh();
}

void App::tabsChanged() {
  rebuildAgentState();
  if (recorder_) recorder_->activate();
  if (widgets_) widgets_->syncTabs();
  if (floatLayer_) floatLayer_->sync();
  applyPendingView();
  // An answered question is hidden at once but deleted later: it does not count as open.
  if (tabs_->pendingClose() && !closeQuestion()) {
    closeQuestion_ = openCloseQuestion(&window_, *strings_, *tabs_);
    if (closeQuestion_) closeQuestion_->show();
  }
}

std::shared_ptr<const ShellDescribeState> App::describeState() const {
  auto state = describeTabs(*tabs_);
  state->reference = underlay_->describe();
  return state;
}

const Keymap& App::keymap() const {
  return *keymap_->keymap();
}

CanvasView& App::canvasView() {
  return widgets_->canvas();
}

bool App::modalOpen() const {
  return closeQuestion() || quitDialog() || (dialogs_ && dialogs_->modalOpen());
}

ConfirmDialog* App::closeQuestion() const {
  return closeQuestion_ && !closeQuestion_->isHidden() ? closeQuestion_.data() : nullptr;
}

ConfirmDialog* App::importQuestion() const {
  return dialogs_ ? dynamic_cast<ConfirmDialog*>(dialogs_->dialog(FlowDialog::ImportQuestion))
                  : nullptr;
}

ConfirmDialog* App::importReport() const {
  return dialogs_ ? dynamic_cast<ConfirmDialog*>(dialogs_->dialog(FlowDialog::ImportReport))
                  : nullptr;
}

ConfirmDialog* App::quitDialog() const {
  return closeGuard_ ? closeGuard_->dialog() : nullptr;
}

void App::showNotice(std::string text, NoticeKind kind) {
  notices_.show(std::move(text), kind);
}

void App::showOpError(const Failure& refusal) {
  showNotice(strings::localizeOpError(refusal, *strings_), NoticeKind::Error);
}

void App::showEditFeedback(EditFeedbackCode code, std::optional<std::string> layerName) {
  const FeedbackNotice notice = editFeedbackNotice(code);
  std::string text = notice.withName
                         ? strings_->format(notice.key, {layerName ? strings::StringArg(*layerName)
                                                                   : strings::StringArg::absent()})
                         : strings_->text(notice.key);
  if (notice.refusal) ++refusals_;
  showNotice(std::move(text), notice.kind);
}

void App::showInkFeedback(InkFeedbackCode code) {
  const FeedbackNotice notice = inkFeedbackNotice(code);
  showNotice(strings_->text(notice.key), notice.kind);
}

void App::log(const std::string& line) const {
  if (services_.log) services_.log(line);
}

}  // namespace zek
