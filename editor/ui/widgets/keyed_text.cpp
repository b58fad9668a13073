#include "ui/widgets/keyed_text.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <array>

#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

// The keys of an object by the name of the property they fill.
constexpr const char* kKeysProperty = "zekTextKeys";

const char* propertyOf(TextRole role) {
  static constexpr std::array<const char*, 5> kNames{"text", "toolTip", "accessibleName", "placeholderText",
                                                      "windowTitle"};
  return kNames[static_cast<std::size_t>(role)];
}

// The text of an entry kept as {key, suffix}.
QString textOf(const QStringList& entry, const strings::StringTable& strings) {
  return QString::fromStdString(strings.text(entry.value(0).toStdString())) + entry.value(1);
}

}  // namespace

QString setKeyedText(QObject* object, std::string_view key, const strings::StringTable& strings, TextRole role,
                     const QString& suffix) {
  const char* property = propertyOf(role);
  const QStringList entry{QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), suffix};
  QVariantMap keys = object->property(kKeysProperty).toMap();
  keys.insert(property, entry);
  object->setProperty(kKeysProperty, keys);
  const QString text = textOf(entry, strings);
  object->setProperty(property, text);
  return text;
}

void relabel(QObject* root, const strings::StringTable& strings) {
  QList<QPointer<QObject>> objects;
  objects.append(root);
  for (QObject* child : root->findChildren<QObject*>()) objects.append(child);
  for (QObject* object : objects) {
    const QVariant keys = object->property(kKeysProperty);
    if (!keys.isValid()) continue;
    const QVariantMap map = keys.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
      object->setProperty(it.key().toUtf8().constData(), textOf(it.value().toStringList(), strings));
  }
  // A view that builds its texts itself hears of the change (and may drop some of its widgets):
  // a widget hands the event on to its children.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(root, &change);
}

}  // namespace zek
