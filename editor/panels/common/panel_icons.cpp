#include "panels/common/panel_icons.hpp"

#include <QAbstractButton>

#include "panels/common/panel_theme.hpp"

namespace zek {

namespace {
void tintThemedIcon(QAbstractButton& button) {
  const QString name = button.property("themedIcon").toString();
  if (name.isEmpty()) return;
  const PanelTheme& t = panelThemeFor(&button);
  const QColor ink =
      button.property("active").toBool() ? t.accentText : (button.isEnabled() ? t.text : t.textDim);
  const int size = button.property("themedIconSize").toInt();
  button.setIcon(panelIcon(name.toStdString(), ink, size));
  button.setIconSize({size, size});
}
}  // namespace

void setThemedIcon(QAbstractButton& button, std::string_view name, int size) {
  button.setProperty("themedIcon", QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  button.setProperty("themedIconSize", size);
  tintThemedIcon(button);
}

void retintThemedIcons(QWidget& root) {
  if (auto* self = qobject_cast<QAbstractButton*>(&root)) tintThemedIcon(*self);
  for (QAbstractButton* b : root.findChildren<QAbstractButton*>()) tintThemedIcon(*b);
}

}  // namespace zek
