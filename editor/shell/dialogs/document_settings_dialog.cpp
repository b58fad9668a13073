// The document settings dialog: perspective, base size and role, the hints agents read.
#include <QLineEdit>
#include <QVBoxLayout>

#include "shell/dialogs/dialog_parts.hpp"
#include "shell/dialogs/field_numbers.hpp"
#include "shell/dialogs/document_dialogs.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

template <std::size_t N>
ChoiceRow* metaChoices(const strings::StringTable& strings, const char* prefix,
                       const std::array<std::string_view, N>& values,
                       const std::optional<std::string>& current) {
  std::vector<ChoiceOption> options{{"unset", qtext(strings.text("dialog.docSettings.unset")), {}}};
  for (std::string_view value : values)
    options.push_back({std::string(value), qtext(strings.text(std::string(prefix) + std::string(value))), {}});
  return new ChoiceRow(options, current.value_or("unset"));
}

std::optional<std::string> chosen(const ChoiceRow* row) {
  return row->value() == "unset" ? std::nullopt : std::optional(row->value());
}

}  // namespace

Modal* openDocumentSettingsDialog(QWidget* window, const strings::StringTable& strings,
                                  const DocumentMeta& meta, std::function<void(DocumentMeta)> apply,
                                  std::function<void()> close) {
  auto* dialog = new Modal(window, ModalOptions{.title = qtext(strings.text("dialog.docSettings.title")), .width = 440});
  dialog->onDismiss = close;
  auto* perspective = metaChoices(strings, "doc.perspective.", docPerspectives, meta.perspective);
  auto* role = metaChoices(strings, "doc.role.", docRoles, meta.role);
  perspective->setObjectName("perspective");
  role->setObjectName("role");
  auto* isoNote = plainLabel(qtext(strings.text("dialog.docSettings.isoNote")));
  const QString start = meta.baseSize ? QString::number(static_cast<int>(*meta.baseSize)) : QString();
  auto* baseSize = numberField(start, [](const std::string& text) { return keepDigits(text); });
  baseSize->setObjectName("baseSize");
  baseSize->setPlaceholderText(qtext(strings.text("dialog.docSettings.unset")));

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(labelledRow(qtext(strings.text("doc.perspective")), {perspective}));
  column->addWidget(isoNote);
  column->addWidget(labelledRow(qtext(strings.text("doc.baseSize")),
                                {baseSize, plainLabel(qtext(strings.format("dialog.docSettings.baseSizeUnit",
                                                                           {kMinBaseSize, kMaxBaseSize})))}));
  column->addWidget(plainLabel(qtext(strings.text("dialog.docSettings.baseSizeNote"))));
  column->addWidget(labelledRow(qtext(strings.text("doc.role")), {role}));
  column->addWidget(plainLabel(qtext(strings.text("dialog.docSettings.hintNote"))));
  dialog->setContent(body);
  const auto footer = addFooterButtons(*dialog, qtext(strings.text("dialog.common.cancel")),
                                       qtext(strings.text("dialog.common.apply")));
  footer.confirm->setObjectName("apply");
  QObject::connect(footer.cancel, &QPushButton::clicked, dialog, close);
  const auto submit = [=] {
    const BaseSizeField size = readBaseSize(baseSize->text().toStdString());
    if (!size.valid) return;
    DocumentMeta next;
    next.perspective = chosen(perspective);
    next.role = chosen(role);
    if (size.value) next.baseSize = *size.value;
    apply(next);
  };
  QObject::connect(footer.confirm, &QPushButton::clicked, dialog, submit);
  QObject::connect(baseSize, &QLineEdit::returnPressed, dialog, submit);
  const auto refresh = [=] {
    isoNote->setVisible(perspective->value() == "iso");
    footer.confirm->setEnabled(readBaseSize(baseSize->text().toStdString()).valid);
  };
  perspective->onChange = [refresh](const std::string&) { refresh(); };
  QObject::connect(baseSize, &QLineEdit::textChanged, dialog, refresh);
  refresh();
  baseSize->setFocus(Qt::OtherFocusReason);
  baseSize->selectAll();
  return dialog;
}

}  // namespace zek
