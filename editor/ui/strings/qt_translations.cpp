#include "ui/strings/qt_translations.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>

namespace zek::strings {

QtTranslations::QtTranslations(QString folder) : folder_(std::move(folder)) {}

QtTranslations::~QtTranslations() {
  if (installed_) QCoreApplication::removeTranslator(installed_.get());
}

QString QtTranslations::defaultFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslations::use(Language language) {
  if (language_ == language) return language == Language::En || installed_ != nullptr;
  language_ = language;
  if (installed_) {
    QCoreApplication::removeTranslator(installed_.get());
    installed_.reset();
  }
  bool loaded = language == Language::En;
  if (!loaded) {
    auto catalogue = std::make_unique<QTranslator>();
    loaded = catalogue->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_", folder_);
    if (loaded) {
      QCoreApplication::installTranslator(catalogue.get());
      installed_ = std::move(catalogue);
    }
  }
  // Qt posts the change to every window, to be heard on a later turn of the loop; the caller
  // words its windows again at once (a widget made later reads the catalogue as it is made),
  // so the posted ones, which would word everything a second time, go.
  QCoreApplication::removePostedEvents(nullptr, QEvent::LanguageChange);
  return loaded;
}

}  // namespace zek::strings
