/*
 * Remembers how the texts on widgets were made, so that they can be made again in another language
 * while the widgets stay alive. Each object carries its makers in a dynamic property, next to the
 * text each one last produced. Texts get there directly through setMadeText and setKeyedText, or
 * through a Wording, which collects makers while a view is built and then matches them to widgets
 * in keep. Later, relabel walks the object tree, reruns the makers whose text is still showing,
 * and then sends a language change event for views that reword themselves.
 */
#include "ui/widgets/keyed_text.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>

#include "ui/strings/string_table.hpp"

namespace zek {
namespace {

// One kept text: how it is made, and what it was last set to.
struct KeptText {
  TextMaker make;
  QString shown;
};

// The kept texts of an object, by role, and of a drop-down's items, by index.
struct KeptTexts {
  std::map<TextRole, KeptText> roles;
  std::map<int, KeptText> items;
};

}  // namespace
}  // namespace zek

// The macro has to stand at global scope and before the first use of the type in a QVariant, which
// is why the namespace is closed and opened again around it.
Q_DECLARE_METATYPE(std::shared_ptr<zek::KeptTexts>)

namespace zek {
namespace {

constexpr const char* kKeptProperty = "zekKeptTexts";
constexpr std::array<TextRole, 5> kRoles{TextRole::Text, TextRole::ToolTip,
                                         TextRole::AccessibleName, TextRole::Placeholder,
                                         TextRole::WindowTitle};

const char* propertyOf(TextRole role) {
  // Indexed by the role's numeric value, so the names must stay in the order of the TextRole
  // enumerators.
  static constexpr std::array<const char*, 5> kNames{"text", "toolTip", "accessibleName",
                                                     "placeholderText", "windowTitle"};
  return kNames[static_cast<std::size_t>(role)];
}

std::shared_ptr<KeptTexts> keptOf(const QObject* object) {
  return object->property(kKeptProperty).value<std::shared_ptr<KeptTexts>>();
}

// The property holds a shared pointer, so the reference returned points at the stored set itself
// and changes through it need no second setProperty.
KeptTexts& keptFor(QObject* object) {
  std::shared_ptr<KeptTexts> kept = keptOf(object);
  if (!kept) {
    kept = std::make_shared<KeptTexts>();
    object->setProperty(kKeptProperty, QVariant::fromValue(kept));
  }
  return *kept;
}

QString keyedMaker(const std::string& key, const QString& suffix,
                   const strings::StringTable& strings) {
  return QString::fromStdString(strings.text(key)) + suffix;
}

// The object's text of the role, or none where it has no such property.
std::optional<QString> keptRoleText(const QObject* object, TextRole role) {
  const QVariant value = object->property(propertyOf(role));
  // A push button, for example, has no placeholderText property, so that role gives none for it.
  if (!value.isValid() || value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

void relabelOne(QObject* object, KeptTexts& kept, const strings::StringTable& strings) {
  for (auto it = kept.roles.begin(); it != kept.roles.end();) {
    // A text set since in another way is the object's own now.
    if (keptRoleText(object, it->first) != it->second.shown) {
      it = kept.roles.erase(it);
      continue;
    }
    it->second.shown = it->second.make(strings);
    object->setProperty(propertyOf(it->first), it->second.shown);
    ++it;
  }
  auto* combo = qobject_cast<QComboBox*>(object);
  for (auto it = kept.items.begin(); it != kept.items.end();) {
    // Items are kept by index. If a row is inserted above a kept one, the old index shows another
    // text and the entry is dropped rather than written over the wrong row.
    if (!combo || it->first >= combo->count() || combo->itemText(it->first) != it->second.shown) {
      it = kept.items.erase(it);
      continue;
    }
    it->second.shown = it->second.make(strings);
    combo->setItemText(it->first, it->second.shown);
    ++it;
  }
}

// Calls its function on every change of language its widget hears of.
class LanguageFollower final : public QObject {
 public:
  // The widget is the parent and so owns the follower; nobody else has to keep or delete it.
  LanguageFollower(QWidget* widget, std::function<void()> reword)
      : QObject(widget), reword_(std::move(reword)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::LanguageChange && reword_) reword_();
    // The event is never held back, so the widget and its other filters still receive it.
    return false;
  }

 private:
  std::function<void()> reword_;
};

}  // namespace

QString setMadeText(QObject* object, TextMaker make, const strings::StringTable& strings,
                    TextRole role) {
  // The text is made before the maker is moved into the store. A second call for the same role
  // replaces the earlier entry.
  const QString text = make(strings);
  keptFor(object).roles[role] = {std::move(make), text};
  object->setProperty(propertyOf(role), text);
  return text;
}

QString setKeyedText(QObject* object, std::string_view key, const strings::StringTable& strings,
                     TextRole role, const QString& suffix) {
  return setMadeText(
      object,
      [key = std::string(key), suffix](const strings::StringTable& s) {
        return keyedMaker(key, suffix, s);
      },
      strings, role);
}

void relabel(QObject* root, const strings::StringTable& strings) {
  // Rewording one object can lead to others being deleted, so the list holds guarded pointers, and
  // those that have become null are skipped.
  QList<QPointer<QObject>> objects;
  objects.append(root);
  for (QObject* child : root->findChildren<QObject*>()) objects.append(child);
  for (QObject* object : objects) {
    if (!object) continue;
    // Held apart from the property, which a maker's text never touches.
    if (const std::shared_ptr<KeptTexts> kept = keptOf(object)) relabelOne(object, *kept, strings);
  }
  // A view that builds its texts itself hears of the change (and may drop some of its widgets):
  // a widget hands the event on to its children.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(root, &change);
}

void onLanguageChange(QWidget* widget, std::function<void()> reword) {
  new LanguageFollower(widget, std::move(reword));
}

QString Wording::text(std::string_view key) {
  return made(
      [key = std::string(key)](const strings::StringTable& s) { return keyedMaker(key, {}, s); });
}

QString Wording::format(std::string_view key, std::vector<strings::StringArg> args) {
  // The arguments are kept by value, so a later change of language formats the same values with
  // the new pattern.
  return made([key = std::string(key), args = std::move(args)](const strings::StringTable& s) {
    return QString::fromStdString(s.format(key, args));
  });
}

QString Wording::made(TextMaker make) {
  QString shown = make(strings_);
  // The text is stored beside its maker because keep has nothing but the text on a widget to find
  // the maker by.
  made_.emplace_back(shown, std::move(make));
  return shown;
}

// Call this once the widgets under root show their texts. Only a text equal to a made one as a
// whole is matched; a made text joined to something else is not. The makers are copied into the
// objects, so the relabelling does not depend on this Wording.
void Wording::keep(QObject* root) const {
  const auto makerOf = [this](const QString& text) -> const TextMaker* {
    // Without this, a maker that gave an empty text would be tied to every blank label and tooltip
    // under root.
    if (text.isEmpty()) return nullptr;
    // When two makers gave the same text, the one made first is taken.
    for (const auto& [shown, make] : made_)
      if (shown == text) return &make;
    return nullptr;
  };
  QList<QObject*> objects = root->findChildren<QObject*>();
  objects.prepend(root);
  for (QObject* object : objects) {
    // A match replaces whatever maker the object already kept for that role.
    for (TextRole role : kRoles)
      if (const std::optional<QString> text = keptRoleText(object, role))
        if (const TextMaker* make = makerOf(*text)) keptFor(object).roles[role] = {*make, *text};
    if (auto* combo = qobject_cast<QComboBox*>(object))
      for (int i = 0; i < combo->count(); ++i)
        if (const TextMaker* make = makerOf(combo->itemText(i)))
          keptFor(object).items[i] = {*make, combo->itemText(i)};
  }
}

}  // namespace zek
