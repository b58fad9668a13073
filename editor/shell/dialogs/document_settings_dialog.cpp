// The document settings dialog: perspective, base size and role, the hints agents read.
#include <QLineEdit>
#include <QVBoxLayout>

#include "shell/dialogs/dialog_parts.hpp"
#include "shell/dialogs/document_dialogs.hpp"
#include "shell/dialogs/field_numbers.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace {

// Builds a row whose option ids are the stored meta values themselves, with "unset" added in
// front. The label key is the prefix plus the value, so prefix "doc.role." and a value "x" look up
// "doc.role.x"; a value added to the list needs a string under that key. An absent current value
// selects "unset".
template <std::size_t N>
ChoiceRow* metaChoices(Wording& t, const char* prefix,
                       const std::array<std::string_view, N>& values,
                       const std::optional<std::string>& current) {
  std::vector<ChoiceOption> options{{"unset", t("dialog.docSettings.unset"), {}}};
  for (std::string_view value : values)
    options.push_back({std::string(value), t(std::string(prefix) + std::string(value)), {}});
  return new ChoiceRow(options, current.value_or("unset"));
}

// The inverse of metaChoices: turns the "unset" id back into an absent value, so that word is not
// stored in the meta.
std::optional<std::string> chosen(const ChoiceRow* row) {
  return row->value() == "unset" ? std::nullopt : std::optional(row->value());
}

}  // namespace

// Builds the controls, then connects them to two closures: refresh keeps the note and the Apply
// button in step with the fields, and submit gathers the answer. Submit calls only apply, not
// close, so taking the dialog down after Apply is left to the caller.
Modal* openDocumentSettingsDialog(QWidget* window, const strings::StringTable& strings,
                                  const DocumentMeta& meta, std::function<void(DocumentMeta)> apply,
                                  std::function<void()> close) {
  Wording t(strings);
  auto* dialog =
      new Modal(window, ModalOptions{.title = t("dialog.docSettings.title"), .width = 440});
  dialog->onDismiss = close;
  auto* perspective = metaChoices(t, "doc.perspective.", docPerspectives, meta.perspective);
  auto* role = metaChoices(t, "doc.role.", docRoles, meta.role);
  perspective->setObjectName("perspective");
  role->setObjectName("role");
  auto* isoNote = plainLabel(t("dialog.docSettings.isoNote"));
  const QString start =
      meta.baseSize ? QString::number(static_cast<int>(*meta.baseSize)) : QString();
  // The filter keeps digits alone, so "-16" becomes "16" and "1.5" becomes "15".
  auto* baseSize = numberField(start, [](const std::string& text) { return keepDigits(text); });
  baseSize->setObjectName("baseSize");
  baseSize->setPlaceholderText(t("dialog.docSettings.unset"));

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(labelledRow(t("doc.perspective"), {perspective}));
  column->addWidget(isoNote);
  column->addWidget(labelledRow(t("doc.baseSize"),
                                {baseSize, plainLabel(t.format("dialog.docSettings.baseSizeUnit",
                                                               {kMinBaseSize, kMaxBaseSize}))}));
  column->addWidget(plainLabel(t("dialog.docSettings.baseSizeNote")));
  column->addWidget(labelledRow(t("doc.role"), {role}));
  column->addWidget(plainLabel(t("dialog.docSettings.hintNote")));
  dialog->setContent(body);
  const auto footer =
      addFooterButtons(*dialog, t("dialog.common.cancel"), t("dialog.common.apply"));
  footer.confirm->setObjectName("apply");
  QObject::connect(footer.cancel, &QPushButton::clicked, dialog, close);
  // Captures by copy because the closure outlives this function: the widget pointers and the apply
  // callback are used on a later click.
  const auto submit = [=] {
    const BaseSizeField size = readBaseSize(baseSize->text().toStdString());
    // Return in the field comes here without passing through the Apply button, so disabling that
    // button is not enough to hold back a bad size.
    if (!size.valid) return;
    DocumentMeta next;
    next.perspective = chosen(perspective);
    next.role = chosen(role);
    // The meta starts fresh instead of as a copy of the old one, so an emptied field does not
    // carry the previous base size over.
    if (size.value) next.baseSize = *size.value;
    apply(next);
  };
  QObject::connect(footer.confirm, &QPushButton::clicked, dialog, submit);
  QObject::connect(baseSize, &QLineEdit::returnPressed, dialog, submit);
  const auto refresh = [=] {
    isoNote->setVisible(perspective->value() == "iso");
    footer.confirm->setEnabled(readBaseSize(baseSize->text().toStdString()).valid);
  };
  QObject::connect(perspective, &ChoiceRow::changed, perspective,
                   [refresh](const std::string&) { refresh(); });
  QObject::connect(baseSize, &QLineEdit::textChanged, dialog, refresh);
  // The signals fire only on later changes, so this first call sets the note's visibility and the
  // button's state for the values the dialog opens with.
  refresh();
  t.keep(dialog);
  baseSize->setFocus(Qt::OtherFocusReason);
  baseSize->selectAll();
  return dialog;
}

}  // namespace zek
