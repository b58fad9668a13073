/*
 * Builds the page that tells the user how to connect outside clients to the app's MCP endpoint,
 * with copy buttons, one-click links and example prompts. The widgets are made once and given
 * object names; show then finds them by name and refills them from the endpoint, the answer state
 * and the copied row. The endpoint is asked of the host at the end of construction, and its answer
 * leads to another show. Callbacks that touch the page first check a shared flag that the
 * destructor clears.
 */
#include "shell/settings/agent_page.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/app/native_host.hpp"
#include "shell/dialogs/dialog_parts.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"

namespace zek {

namespace {

constexpr const char* kExamples[] = {"settings.agent.ex1", "settings.agent.ex2",
                                     "settings.agent.ex3", "settings.agent.ex4",
                                     "settings.agent.ex5", "settings.agent.ex6"};

// Returns the label it was given so that it can be named in the middle of a call.
QLabel* named(QLabel* label, const char* name) {
  label->setObjectName(name);
  return label;
}

QLabel* code(const char* name) {
  // The label starts empty and show fills it. Its text can be selected, so it can also be taken
  // without the copy button.
  QLabel* label = named(plainLabel({}), name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setStyleSheet("font-family: monospace;");
  return label;
}

}  // namespace

AgentSettingsPage::AgentSettingsPage(const strings::StringTable& strings,
                                     AgentPageServices services)
    : strings_(strings), services_(std::move(services)) {
  setObjectName("agentPage");
  const auto tr = [&](std::string_view key) { return qtext(strings_.text(key)); };
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(plainLabel(tr("dialog.agent.intro")));
  page->addWidget(named(plainLabel(tr("dialog.agent.serverDown")), "serverDown"));
  page->addWidget(named(plainLabel({}), "portFallback"));
  // The status row exists only with a host, which is why show tests that label for null and not
  // the others.
  if (services_.host)
    page->addWidget(labelledRow(tr("settings.connStatus"), {named(plainLabel("…"), "status")}));

  QLabel* registerHead = named(plainLabel(tr("settings.agent.register")), "section");
  registerHead->setStyleSheet("font-weight: 600; margin-top: 8px;");
  page->addWidget(registerHead);
  const auto row = [&](const QString& label, QLabel* value, Button* button) {
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* head = plainLabel(label);
    head->setMinimumWidth(110);
    layout->addWidget(head);
    layout->addWidget(value, 1);
    layout->addWidget(button);
    page->addWidget(line);
  };
  // The text is a function and not a string because snippets_ is replaced when the endpoint
  // answers; it is called at the click and so copies the current snippet. The button is also
  // listed under its row name, by which show finds the one to mark as copied.
  const auto copyButton = [&](const std::string& rowName, std::function<std::string()> text) {
    auto* button = new Button(tr("dialog.agent.copy"), {ButtonVariant::Secondary, ButtonSize::Sm});
    button->setObjectName(QString::fromStdString("copy-" + rowName));
    connect(button, &QPushButton::clicked, this, [this, rowName, text] { copy(rowName, text()); });
    copyButtons_.emplace_back(rowName, button);
    return button;
  };
  // The link is likewise fetched at the click. These buttons are not listed in copyButtons_, as
  // their text does not change.
  const auto addButton = [&](const char* rowName, std::function<std::string()> link) {
    auto* button = new Button(tr("dialog.agent.add"), {ButtonVariant::Secondary, ButtonSize::Sm});
    button->setObjectName(QString("add-") + rowName);
    connect(button, &QPushButton::clicked, this, [this, link] { open(link()); });
    return button;
  };
  row("Claude Code", code("claude"),
      copyButton("claude", [this] { return snippets_.claudeCommand; }));
  row("Cursor", named(plainLabel(tr("dialog.agent.oneClick")), "cursor"),
      addButton("cursor", [this] { return snippets_.cursorLink; }));
  row("VS Code", named(plainLabel(tr("dialog.agent.oneClick")), "vscode"),
      addButton("vscode", [this] { return snippets_.vscodeLink; }));
  row(tr("dialog.agent.otherClients"), code("url"),
      copyButton("url", [this] { return snippets_.url; }));
  page->addWidget(plainLabel(tr("dialog.agent.note")));

  QLabel* examplesHead = named(plainLabel(tr("settings.agent.examplesTitle")), "section");
  examplesHead->setStyleSheet("font-weight: 600; margin-top: 8px;");
  page->addWidget(examplesHead);
  page->addWidget(plainLabel(tr("settings.agent.examplesIntro")));
  // The bound has to match the length of kExamples, since a larger one would read past its end.
  // Index 0 becomes the row "ex1".
  for (int i = 0; i < 6; ++i) {
    const std::string name = "ex" + std::to_string(i + 1);
    const std::string prompt = strings_.text(kExamples[i]);
    QLabel* text = plainLabel(qtext(prompt));
    text->setObjectName(QString::fromStdString(name));
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text, 1);
    // The prompt is captured by value, because the local is gone by the time of a click.
    layout->addWidget(copyButton(name, [prompt] { return prompt; }));
    page->addWidget(line);
  }

  // This is the page's own refill, not QWidget's show. It has to come after all the rows are
  // added, because it uses the labels it looks up by name.
  show();
  if (!services_.host) return;
  services_.host->invoke("mcp_endpoint", nlohmann::json::object(),
                         [this, alive = alive_](Result<nlohmann::json> answer) {
                           if (!*alive) return;
                           // A failed call and an answer that cannot be parsed both leave no
                           // endpoint, and both count as down.
                           auto endpoint = answer ? mcpEndpointFromJson(*answer) : std::nullopt;
                           endpointAnswered(endpoint, !endpoint);
                         });
}

AgentSettingsPage::~AgentSettingsPage() {
  *alive_ = false;
}

// Gives null when no label has that name.
QLabel* AgentSettingsPage::value(const char* name) const {
  return findChild<QLabel*>(name);
}

void AgentSettingsPage::endpointAnswered(std::optional<McpEndpoint> endpoint, bool down) {
  endpoint_ = std::move(endpoint);
  down_ = down;
  // Tells "no endpoint yet" from "no endpoint": until this is set the status stays at the
  // ellipsis.
  answered_ = true;
  show();
}

// Recomputes everything that can change from the members, so a caller sets its member first and
// then calls this. Before the answer, the snippets are made from an empty endpoint and the
// server-down text stays hidden.
void AgentSettingsPage::show() {
  snippets_ = agentSnippets(endpoint_);
  value("serverDown")->setVisible(down_);
  QLabel* fallback = value("portFallback");
  // Shown only for an endpoint on a port other than the default one, whose number the text then
  // names.
  fallback->setVisible(endpoint_ && !endpoint_->defaultPort);
  if (endpoint_)
    fallback->setText(qtext(strings_.format("dialog.agent.portFallback", {endpoint_->port})));
  if (QLabel* status = value("status")) {
    status->setText(!answered_ ? QString("…")
                               : qtext(strings_.text(endpoint_ ? "settings.connRunning"
                                                               : "settings.connNotRunning")));
    status->setProperty("state", !answered_ ? "" : endpoint_ ? "up" : "down");
  }
  value("claude")->setText(qtext(snippets_.claudeCommand));
  value("url")->setText(qtext(snippets_.url));
  // copied_ holds one row at most, so marking a new row also puts the previous button's text back.
  for (const auto& [row, button] : copyButtons_)
    button->setText(
        qtext(strings_.text(copied_ == row ? "dialog.agent.copied" : "dialog.agent.copy")));
}

void AgentSettingsPage::copy(const std::string& row, const std::string& text) {
  // The platform's text clipboard; when the host cannot write it, the toolkit's own.
  const auto fallback = [text] {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  };
  if (services_.host) {
    services_.host->invoke("clipboard:write_text", {{"text", text}},
                           [fallback](Result<nlohmann::json> done) {
                             // This runs without checking alive_ because the fallback owns its
                             // copy of the text and touches no member of the page.
                             if (!done) fallback();
                           });
  } else {
    fallback();
  }
  // The row is marked at once, without waiting for the host to report the write.
  copied_ = row;
  // Numbers each copy so that an old timer cannot clear a newer mark. If one row is copied as
  // number 1 and another soon after as 2, the first timer finds 1 != 2 and leaves the mark to the
  // second.
  const int copy = ++copies_;
  show();
  services_.scheduler.startTimer(kCopiedMarkMs, [this, alive = alive_, copy] {
    if (!*alive || copy != copies_) return;
    copied_.reset();
    show();
  });
}

// The host comes first, then openUrl if one was given; with neither, the click does nothing. The
// host's answer is ignored.
void AgentSettingsPage::open(const std::string& link) {
  if (services_.host) {
    services_.host->invoke("open_deeplink", {{"url", link}}, [](Result<nlohmann::json>) {});
  } else if (services_.openUrl) {
    services_.openUrl(link);
  }
}

}  // namespace zek
