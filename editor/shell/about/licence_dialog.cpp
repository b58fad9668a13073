// The licence view of the About dialog: the components on the left, the chosen one's text,
// read-only and plain, on the right.
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>

#include "shell/about/about_dialog.hpp"
#include "shell/about/licences.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace {

// The length is passed because a string_view need not end in a zero byte.
QString licenceQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// List rows follow the order of bundledLicences(), so a row number is also the index of its entry.
LicenceDialog::LicenceDialog(QWidget* window, const strings::StringTable& strings)
    : Modal(window, {.title = QString::fromStdString(strings.text("about.licenses")),
                     .width = 600,
                     .className = "licences"}) {
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  auto* list = new QListWidget;
  list->setObjectName("licenceList");
  list->setFixedWidth(180);
  for (const LicenceEntry& entry : bundledLicences()) list->addItem(licenceQString(entry.name));
  auto* text = new QPlainTextEdit;
  text->setObjectName("licenceText");
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // never scrolled sideways
  text->setMinimumHeight(360);
  row->addWidget(list);
  row->addWidget(text, 1);
  setContent(content);
  auto* close = new Button(QString::fromStdString(strings.text("about.close")),
                           {.variant = ButtonVariant::Secondary, .size = ButtonSize::Sm});
  close->setObjectName("close");
  // onDismiss is read at the click, so the opener can set it after construction.
  QObject::connect(close, &QPushButton::clicked, this, [this] {
    if (onDismiss) onDismiss();
  });
  addFooterWidget(close);
  QObject::connect(list, &QListWidget::currentRowChanged, this, [this](int r) { showEntry(r); });
  // Comes after the connection and setContent(): the row change calls showEntry(), which fills in
  // the first text and looks up both widgets by name below this dialog.
  list->setCurrentRow(0);
  Wording t(strings);
  t("about.licenses");
  t("about.close");
  t.keep(this);
}

// Serves both the list's signal and direct calls. A row outside the list, such as the -1 Qt sends
// for no current row, leaves the text as it is.
void LicenceDialog::showEntry(int row) {
  const auto entries = bundledLicences();
  if (row < 0 || row >= static_cast<int>(entries.size())) return;
  auto* list = findChild<QListWidget*>("licenceList");
  // On a direct call for row 2 while row 0 is current, this emits the row change and enters
  // showEntry(2) once more; there the rows match, so it goes no deeper.
  if (list->currentRow() != row) list->setCurrentRow(row);
  findChild<QPlainTextEdit*>("licenceText")
      ->setPlainText(licenceQString(licenceText(entries[row].file)));
}

}  // namespace zek
