#include "shell/update/update_dialog.hpp"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <array>

#include "core/util/json.hpp"
#include "shell/app/close_guard.hpp"
#include "shell/app/native_host.hpp"
#include "shell/update/release_notes_view.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/style_sheet.hpp"

namespace zek {

namespace {

// Circular arrows, drawn with a 1.9 stroke.
constexpr const char* kUpdateIconSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#1f232e" )"
    R"(stroke-width="1.9" stroke-linecap="round" stroke-linejoin="round">)"
    R"(<path d="M20 11a8 8 0 0 0-14.6-4.2L4 8.5"/><path d="M4 3.5v5h5"/>)"
    R"(<path d="M4 13a8 8 0 0 0 14.6 4.2l1.4-1.7"/><path d="M20 20.5v-5h-5"/></svg>)";

QIcon updateTitleIcon() {
  QIcon icon;
  QSvgRenderer renderer{QByteArray(kUpdateIconSvg)};
  for (int side : {18, 36}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

enum class UpdateAct { Close, Install, Restart };

struct UpdateButtonSpec {
  const char* key;
  ButtonVariant variant;
  UpdateAct act;
};

// What each state shows: its text, whether in the warning colour, and its buttons.
struct UpdateStateView {
  const char* text;
  bool warning;
  std::vector<UpdateButtonSpec> buttons;
};

const UpdateStateView& updateViewOf(UpdateState state) {
  static const std::array<UpdateStateView, 7> views{{
      {"update.checking", false, {}},
      {"update.available",
       false,
       {{"update.later", ButtonVariant::Secondary, UpdateAct::Close},
        {"update.install", ButtonVariant::Ai, UpdateAct::Install}}},
      {"update.upToDate", false, {{"update.close", ButtonVariant::Secondary, UpdateAct::Close}}},
      {"update.unreachable", true, {{"update.close", ButtonVariant::Secondary, UpdateAct::Close}}},
      {"update.downloading", false, {}},
      {"update.readyToRestart", false, {{"update.restart", ButtonVariant::Ai, UpdateAct::Restart}}},
      {"update.failed", true, {{"update.close", ButtonVariant::Secondary, UpdateAct::Close}}},
  }};
  return views[static_cast<std::size_t>(state)];
}

// Later, not at once: the button being clicked may be among them.
void clearUpdateArea(QWidget* widget) {
  while (QLayoutItem* item = widget->layout()->takeAt(0)) {
    if (QWidget* child = item->widget()) {
      child->hide();
      child->setParent(nullptr);
      child->deleteLater();
    }
    delete item;
  }
}

QLabel* updateLabel(const QString& text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

UpdateDialog::UpdateDialog(QWidget* window, const strings::StringTable& strings,
                           UpdateServices services)
    : Modal(window, {.title = QString::fromStdString(strings.text("update.title")),
                     .icon = updateTitleIcon(),
                     .width = 420,
                     .className = "update"}),
      strings_(strings),
      services_(std::move(services)) {
  onDismiss = [this] { emit closeRequested(); };
  body_ = new QWidget;
  body_->setObjectName("updateBody");
  new QVBoxLayout(body_);
  body_->layout()->setContentsMargins(0, 0, 0, 0);
  setContent(body_);
  buttons_ = new QWidget;
  buttons_->setObjectName("updateButtons");
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  addFooterWidget(buttons_);
  enter(UpdateState::Checking);
  Wording t(strings);
  t("update.title");  // the title, given above, follows the language with the state shown
  t.keep(this);
  onLanguageChange(this, [this] { enter(state_); });
  check();
}

UpdateDialog::~UpdateDialog() {
  *alive_ = false;
  stopListening();
  delete question_.data();
}

QString UpdateDialog::textOf(const char* key) const {
  return QString::fromStdString(strings_.text(key));
}

void UpdateDialog::check() {
  if (!services_.host) return enter(UpdateState::Unreachable);
  services_.host->invoke("updater:check", nlohmann::json::object(),
                         [this, alive = alive_](Result<nlohmann::json> answer) {
                           if (!*alive) return;
                           if (!answer.ok()) return enter(UpdateState::Unreachable);
                           if (answer.value().is_null()) return enter(UpdateState::UpToDate);
                           if (!answer.value().is_object() || !answer.value().contains("version") ||
                               !answer.value()["version"].is_string())
                             return enter(UpdateState::Unreachable);
                           record_ = answer.value();
                           enter(UpdateState::Available);
                         });
}

void UpdateDialog::install() {
  total_ = 0;
  received_ = 0;
  percent_.reset();
  enter(UpdateState::Downloading);
  listener_ = services_.host->listen("updater:progress", [this, alive = alive_](Json event) {
    if (*alive) progress(event);
  });
  services_.host->invoke("updater:download_and_install", {{"update", record_}},
                         [this, alive = alive_](Result<nlohmann::json> answer) {
                           if (!*alive) return;
                           stopListening();
                           enter(answer.ok() ? UpdateState::Ready : UpdateState::Failed);
                         });
}

void UpdateDialog::progress(const Json& event) {
  if (state_ != UpdateState::Downloading || !event.is_object()) return;
  const auto name = event.value("event", std::string());
  const auto data =
      event.contains("data") && event["data"].is_object() ? event["data"] : Json::object();
  if (name == "Started") {
    total_ = data.contains("contentLength") && data["contentLength"].is_number()
                 ? data["contentLength"].get<long long>()
                 : 0;
  } else if (name == "Progress" && data.contains("chunkLength") &&
             data["chunkLength"].is_number()) {
    received_ += data["chunkLength"].get<long long>();
    percent_ = downloadPercent(received_, total_);
    enter(UpdateState::Downloading);
  }
}

void UpdateDialog::stopListening() {
  if (listener_ && services_.host) services_.host->unlisten(*listener_);
  listener_.reset();
}

// Restarting drops unsaved changes, so it asks first while there are any.
void UpdateDialog::askRestart() {
  const auto titles = services_.dirtyTitles ? services_.dirtyTitles() : std::vector<std::string>{};
  if (titles.empty()) return restart();
  Wording t(strings_);
  const QString body = t.made(unsavedTitlesText(titles));
  delete question_.data();
  question_ = new ConfirmDialog(
      parentWidget(), t("update.restartUnsaved"), body,
      {{t("dialog.common.cancel"), ActionKind::Default, true, [this] { question_->onDismiss(); }},
       {t("update.restartDiscard"), ActionKind::Danger, false, [this] { restart(); }}});
  question_->onDismiss = [this] {
    question_->hide();
    question_->deleteLater();
  };
  t.keep(question_);
}

void UpdateDialog::restart() {
  if (question_) question_->hide();
  if (services_.host)
    services_.host->invoke("process:restart", nlohmann::json::object(),
                           [](Result<nlohmann::json>) {});
}

void UpdateDialog::enter(UpdateState state) {
  state_ = state;
  const UpdateStateView& view = updateViewOf(state);
  clearUpdateArea(body_);
  auto* layout = static_cast<QVBoxLayout*>(body_->layout());
  const QString text = state == UpdateState::Available
                           ? QString::fromStdString(strings_.format(
                                 view.text, {record_["version"].get<std::string>()}))
                           : textOf(view.text);
  QLabel* line = updateLabel(text, "state");
  line->setProperty("error", view.warning);
  if (state == UpdateState::Downloading && percent_) {
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    line->setWordWrap(false);
    rowLayout->addWidget(line);
    QLabel* pct = updateLabel(QString("%1%").arg(*percent_), "percent");
    pct->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    rowLayout->addWidget(pct);
    rowLayout->addStretch();
    layout->addWidget(row);
  } else {
    layout->addWidget(line);
  }
  const std::string notes =
      state == UpdateState::Available ? record_.value("body", std::string()) : std::string();
  if (hasNotes(notes)) {
    layout->addWidget(updateLabel(textOf("update.notes"), "notesLabel"));
    layout->addWidget(new ReleaseNotesView(notes, services_.language));
  }

  clearUpdateArea(buttons_);
  for (const UpdateButtonSpec& b : view.buttons) {
    auto* button = new Button(textOf(b.key), {.variant = b.variant, .size = ButtonSize::Sm});
    button->setObjectName(b.key);
    const UpdateAct act = b.act;
    QObject::connect(button, &QPushButton::clicked, this, [this, act] {
      if (act == UpdateAct::Install) return install();
      if (act == UpdateAct::Restart) return askRestart();
      if (onDismiss) onDismiss();
    });
    buttons_->layout()->addWidget(button);
  }
  buttons_->setVisible(!view.buttons.empty());
  footer()->setVisible(!view.buttons.empty());
}

}  // namespace zek
