#pragma once
// Qt's own texts in the interface language: the file dialogs' titles, labels and buttons, the
// message boxes' standard buttons. Qt ships them in English; for Japanese its translation
// catalogue is installed into the application while that language is chosen and taken out
// again when another is, so that every Qt widget open at the time words itself again.
#include <QString>
#include <QTranslator>
#include <memory>
#include <optional>

#include "ui/strings/language.hpp"

namespace zek::strings {

class QtTranslations {
 public:
  // `folder` holds Qt's catalogues ("qtbase_ja.qm"); by default Qt's own translations folder.
  explicit QtTranslations(QString folder = defaultFolder());
  ~QtTranslations();
  QtTranslations(const QtTranslations&) = delete;
  QtTranslations& operator=(const QtTranslations&) = delete;

  // Qt's texts follow `language` from now on; the caller then sends the change of language
  // to its windows (`relabel`), which Qt's widgets open in them hear of too. False when the
  // catalogue could not be loaded (Qt's texts then stay English).
  bool use(Language language);
  // The catalogue installed now, or null (English).
  const QTranslator* installed() const { return installed_.get(); }

  static QString defaultFolder();

 private:
  QString folder_;
  std::optional<Language> language_;
  std::unique_ptr<QTranslator> installed_;
};

}  // namespace zek::strings
