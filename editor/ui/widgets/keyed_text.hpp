#pragma once
// Texts that follow the interface language. A widget's fixed text, tooltip, accessible name,
// placeholder or window title set here from a string key (with its values, if any) keeps how
// it was made, and `relabel` makes every such text of a widget and its descendants again from
// the table, as it reads after a change of language. A text that the widget was given since in
// another way is left as it is and forgotten. Texts that a view sets again on every refresh (a
// state, a count) need none of this: the view refreshes on QEvent::LanguageChange.
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/strings/string_arg.hpp"

class QObject;
class QWidget;

namespace zek {

namespace strings {
class StringTable;
}

enum class TextRole { Text, ToolTip, AccessibleName, Placeholder, WindowTitle };

// What a text is made of: the table of the language shown.
using TextMaker = std::function<QString(const strings::StringTable&)>;

// Sets the text from `key`, followed by `suffix` (a shortcut, a mark), and keeps both for
// `relabel`. Answers the text set.
QString setKeyedText(QObject* object, std::string_view key, const strings::StringTable& strings,
                     TextRole role = TextRole::Text, const QString& suffix = {});

// Sets the text that `make` makes from the table (a text with values), and keeps `make` for
// `relabel`. Answers the text set.
QString setMadeText(QObject* object, TextMaker make, const strings::StringTable& strings,
                    TextRole role = TextRole::Text);

// Sets again every kept text of `root` and of the objects it holds, then sends `root` a
// QEvent::LanguageChange, which a widget hands on to its children, for the views that build
// their texts themselves.
void relabel(QObject* root, const strings::StringTable& strings);

// Calls `reword` whenever `widget` hears of a change of language, for views that set their
// texts in a refresh of their own.
void onLanguageChange(QWidget* widget, std::function<void()> reword);

// The texts a view is built with, each remembered with how it was made, so that once the view
// is built, `keep` keys every text of it that is one of them: a helper that takes a plain text
// (a row's caption, a choice's label, a dialog's title) need not know the key.
class Wording {
 public:
  explicit Wording(const strings::StringTable& strings) : strings_(strings) {}
  QString operator()(std::string_view key) { return text(key); }
  QString text(std::string_view key);
  QString format(std::string_view key, std::vector<strings::StringArg> args);
  // The text that `make` makes from the table (one joined from several entries).
  QString made(TextMaker make);
  const strings::StringTable& strings() const { return strings_; }
  // Keeps, for every object of `root` and below, each text (of any role) and each drop-down
  // item that is exactly one of the texts made here.
  void keep(QObject* root) const;

 private:
  const strings::StringTable& strings_;
  std::vector<std::pair<QString, TextMaker>> made_;
};

}  // namespace zek
