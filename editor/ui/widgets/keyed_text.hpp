#pragma once
// Texts that follow the interface language. A widget's fixed text, tooltip, accessible name,
// placeholder or window title set here from a string key keeps the key, and `relabel` sets
// every such text of a widget and its descendants again from the table, as it reads after a
// change of language. Texts that a view sets again on every refresh (a state, a count) need
// none of this.
#include <QString>
#include <string_view>

class QObject;
class QWidget;

namespace zek {

namespace strings {
class StringTable;
}

enum class TextRole { Text, ToolTip, AccessibleName, Placeholder, WindowTitle };

// Sets the text from `key`, followed by `suffix` (a shortcut, a mark), and keeps both for
// `relabel`. Answers the text set.
QString setKeyedText(QObject* object, std::string_view key, const strings::StringTable& strings,
                     TextRole role = TextRole::Text, const QString& suffix = {});

// Sets again every keyed text of `root` and of the objects it holds, then sends `root` a
// QEvent::LanguageChange, which a widget hands on to its children, for the views that build
// their texts themselves.
void relabel(QObject* root, const strings::StringTable& strings);

}  // namespace zek
