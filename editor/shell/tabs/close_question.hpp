#pragma once
// The question shown while a tab with unsaved changes waits in the close queue: Cancel
// (focused), Don't Save, Save. Escape and a backdrop click cancel. The dialog answers the
// model and removes itself; it never waits in place.
#include <QWidget>

#include "shell/tabs/document_tabs.hpp"

namespace zek {

namespace strings {
class StringTable;
}
class ConfirmDialog;

// Opens the question for the model's pending tab; nullptr when no question is pending.
ConfirmDialog* openCloseQuestion(QWidget* window, const strings::StringTable& strings,
                                 DocumentTabs& tabs);

}  // namespace zek
