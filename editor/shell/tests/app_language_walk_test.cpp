// A language chosen while the editor runs reaches every text at once. The walk looks at every
// widget of the window, in each of its states, and of each context menu: what it shows as text,
// tooltip, accessible name, placeholder, window title, item, tab and action, and what it paints.
// After a switch to Japanese no text may be an English text of the string table that Japanese
// words differently, and after a switch back no text may be such a Japanese one.
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QWidgetAction>
#include <map>
#include <set>

#include "panels/dock/dock.hpp"
#include "panels/rail/rail_tools.hpp"
#include "ui/keymap/key_combo_text.hpp"
#include "ui/keymap/keymap_commands.hpp"
#include "ui/strings/string_table.hpp"
#include "window_tour.hpp"

namespace zek::testing {
namespace {

using strings::Language;
using strings::StringTable;

// A paint device that keeps the texts drawn on it and draws nothing else.
class TextRecorder final : public QPaintDevice {
 public:
  explicit TextRecorder(QSize size) : size_(size) {}
  ~TextRecorder() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }
  QStringList texts() const { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        return size_.width() * 254 / 960;
      case PdmHeightMM:
        return size_.height() * 254 / 960;
      case PdmNumColors:
        return INT_MAX;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  struct Engine final : QPaintEngine {
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
  };
  QSize size_;
  mutable Engine engine_;
};

// One text a widget shows, with where it shows it.
struct Shown {
  QString text;
  QString where;
  bool painted = false;
};

QString plain(const QString& text) {
  return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString nameOf(const QObject* o) {
  QString name = o->metaObject()->className();
  if (!o->objectName().isEmpty()) name += "#" + o->objectName();
  return name;
}

// The words of the bundled licences (their components' names and texts), which stay as they
// are in either language.
bool fixedLabel(const QWidget* w) {
  for (const QWidget* up = w; up; up = up->parentWidget())
    if (up->objectName() == "licenceList" || up->objectName() == "licenceText") return true;
  return false;
}

void addActions(const QList<QAction*>& actions, const QString& where, std::vector<Shown>& out) {
  for (QAction* action : actions) {
    // A menu item's shortcut follows its text after a tab.
    out.push_back({action->text().section('\t', 0, 0), where + " action"});
    if (action->toolTip() != action->text().remove('&'))
      out.push_back({action->toolTip(), where + " action tip"});
    if (auto* heading = qobject_cast<QWidgetAction*>(action); heading && heading->defaultWidget())
      if (auto* label = qobject_cast<QLabel*>(heading->defaultWidget()))
        out.push_back({plain(label->text()), where + " heading"});
    if (action->menu()) addActions(action->menu()->actions(), where + " > " + action->text(), out);
  }
}

// Every text the widget and its shown descendants show or name themselves by.
std::vector<Shown> shownTexts(QWidget* root) {
  std::vector<Shown> out;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  QSet<QString> fixed;
  // Fixed views that paint more than a label are left out of the painting.
  QList<QWidget*> unpainted;
  for (QWidget* w : widgets) {
    if (w != root && !w->isVisibleTo(root)) continue;
    if (fixedLabel(w)) {
      if (auto* label = qobject_cast<QLabel*>(w))
        fixed.insert(label->text());
      else if (!w->parentWidget() || !fixedLabel(w->parentWidget()))
        unpainted.append(w);
      continue;
    }
    const QString where = nameOf(w);
    const auto add = [&](const QString& text, const char* what) {
      if (!text.trimmed().isEmpty()) out.push_back({text, where + " " + what});
    };
    if (auto* label = qobject_cast<QLabel*>(w)) add(plain(label->text()), "text");
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text(), "text");
    if (auto* field = qobject_cast<QLineEdit*>(w)) add(field->placeholderText(), "placeholder");
    if (auto* group = qobject_cast<QGroupBox*>(w)) add(group->title(), "title");
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) add(combo->itemText(i), "item");
    if (auto* tabs = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i)
        add(tabs->tabText(i), "tab"), add(tabs->tabToolTip(i), "tab tip");
    add(plain(w->toolTip()), "tooltip");
    add(w->accessibleName(), "accessible name");
    if (w->isWindow() || w == root) add(w->windowTitle(), "window title");
    if (auto* bar = qobject_cast<QMenuBar*>(w))
      addActions(bar->actions(), where, out);
    else
      addActions(w->actions(), where, out);
  }
  // What the widgets paint, the fixed labels' texts aside.
  TextRecorder recorder(root->size().expandedTo(QSize(1, 1)));
  for (QWidget* w : unpainted) w->hide();
  root->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
  for (QWidget* w : unpainted) w->show();
  for (const QString& text : recorder.texts())
    if (!text.trimmed().isEmpty() && !fixed.contains(text))
      out.push_back({text, nameOf(root) + " painted", true});
  return out;
}

// The texts of the other language that this one words differently, as they show: plain texts
// whole, texts made from values as patterns with the values left open.
class Foreign {
 public:
  explicit Foreign(Language shown) {
    const StringTable& own = StringTable::forLanguage(shown);
    const StringTable& other =
        StringTable::forLanguage(shown == Language::Ja ? Language::En : Language::Ja);
    const QRegularExpression letters("[A-Za-z\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]{2}");
    for (const std::string& key : other.keys()) {
      const std::vector<std::string>& names = other.argumentNames(key);
      std::vector<strings::StringArg> open;
      for (std::size_t i = 0; i < names.size(); ++i) open.emplace_back(std::string("\x01"));
      const QString theirs = shownText(other.format(key, open));
      if (theirs == shownText(own.format(key, open))) continue;
      if (names.empty()) {
        if (theirs.contains(letters))
          exact_.emplace(theirs, key), folded_.emplace(theirs.toCaseFolded(), key);
        continue;
      }
      // Only the wording around the values tells the languages apart.
      QString literal = theirs;
      literal.remove(QChar(1));
      if (!literal.contains(letters)) continue;
      QString pattern = "^" + QRegularExpression::escape(theirs) + "$";
      pattern.replace(QRegularExpression::escape(QString(QChar(1))), ".*");
      // The longest run of wording between the values: a text without it cannot match.
      QString longest;
      for (const QString& piece : theirs.split(QChar(1)))
        if (piece.size() > longest.size()) longest = piece;
      patterns_.push_back({QRegularExpression(pattern), longest, key});
    }
  }
  // The key whose other-language text this is, or "". Painted texts may be set in capitals
  // (a heading's font), so their case does not count.
  std::string keyOf(const QString& text, bool anyCase) const {
    if (auto it = exact_.find(text); it != exact_.end()) return it->second;
    if (auto it = folded_.find(text.toCaseFolded()); anyCase && it != folded_.end())
      return it->second;
    for (const Pattern& p : patterns_)
      if (text.contains(p.longest) && p.pattern.match(text).hasMatch()) return p.key;
    return {};
  }

 private:
  static QString shownText(const std::string& text) {
    return QString::fromStdString(platformKeyText(text, currentKeyPlatform()));
  }
  std::map<QString, std::string> exact_, folded_;
  struct Pattern {
    QRegularExpression pattern;
    QString longest;
    std::string key;
  };
  std::vector<Pattern> patterns_;
};

// Names that are the same in either language though a text of the table has the same words:
// the keys as the keyboard names them ("Delete") and the programs an agent runs in ("Cursor").
bool nameOfBothLanguages(const QString& text) {
  static const QSet<QString> names = [] {
    QSet<QString> all{"Claude Code", "Cursor", "VS Code"};
    for (const KeymapCommandInfo& info : keymapCommands())
      for (std::string_view binding : info.defaults) {
        const QString shown = QString::fromStdString(formatKeyCombo(binding, currentKeyPlatform()));
        all.insert(shown);
        for (const QString& key : shown.split('+', Qt::SkipEmptyParts)) all.insert(key);
      }
    return all;
  }();
  return names.contains(text);
}

// The texts of `root` that belong to the other language, one a line.
std::string leftBehind(QWidget* root, const Foreign& foreign) {
  std::set<std::string> faults;
  // Texts joined from several entries are looked at part by part too.
  static const QRegularExpression joints("\\t|\\n| — | – | · | / |: |、|：");
  for (const Shown& shown : shownTexts(root)) {
    QStringList parts = shown.text.split(joints, Qt::SkipEmptyParts);
    if (parts.size() > 1) parts.prepend(shown.text);
    for (const QString& part : parts)
      if (nameOfBothLanguages(part.trimmed()))
        continue;
      else if (const std::string key = foreign.keyOf(part.trimmed(), shown.painted); !key.empty())
        faults.insert("\n  " + shown.where.toStdString() + ": \"" + part.trimmed().toStdString() +
                      "\" (" + key + ")");
  }
  std::string all;
  for (const std::string& f : faults) all += f;
  return all;
}

struct LanguageWalkTest : WindowTour {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 8, "doc.newHeight": 8})");
    window.resize(1600, 1000);
    window.show();
    QApplication::processEvents();
  }
  void language(const char* code) {
    app->settings().setSetting("ui.language", code);
    QApplication::processEvents();
    // What a new language replaced goes, as on the event loop's next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Switches to Japanese and back, with `root()` looked at after each switch.
  void bothWays(const std::function<QWidget*()>& root) {
    language("ja");
    EXPECT_EQ(leftBehind(root(), ja), "") << "English left in Japanese";
    language("en");
    EXPECT_EQ(leftBehind(root(), en), "") << "Japanese left in English";
  }
  QWidget* whole() { return &window; }
  const Foreign ja{Language::Ja};
  const Foreign en{Language::En};
};

TEST_F(LanguageWalkTest, EveryTextOfTheWindowFollowsALanguageChosenWhileRunning) {
  {
    SCOPED_TRACE("an empty palette");
    bothWays([this] { return whole(); });
  }
  addTwoColours();
  // The window with each tool: each has its options and its hint.
  for (const char* tool :
       {"pen",          "eraser",      "fill",      "gradient", "eyedropper",   "line",
        "polyline",     "rect",        "rect-fill", "ellipse",  "ellipse-fill", "select-rect",
        "select-lasso", "select-wand", "slice",     "text",     "move",         "transform",
        "puppet",       "mesh",        "zoom",      "hand"}) {
    SCOPED_TRACE(tool);
    app->controller().setCurrentTool(tool);
    QApplication::processEvents();
    bothWays([this] { return whole(); });
  }
  app->controller().setCurrentTool("pen");
  // Each tab of the dock, with a saved selection and a slice to list.
  for (const char* command : {"onSelectAll", "onSaveSelection", "onCreateSlice"})
    ASSERT_TRUE(app->runCommand(command));
  QApplication::processEvents();
  Dock* dock = widgetOfType<Dock>(window);
  ASSERT_TRUE(dock);
  for (const char* tab : {"layers", "selection", "slice"}) {
    SCOPED_TRACE(tab);
    QPushButton* chip = dock->chip(tab);
    ASSERT_TRUE(chip);
    chip->click();
    QApplication::processEvents();
    bothWays([this] { return whole(); });
  }
  // The tile mode in the status bar, and floating pixels, whose properties cover the palette.
  EditorController& c = app->controller();
  c.symmetryActions().toggleTileMode();
  c.strokes().start();
  c.strokes().setPixel(1, 1);
  c.endStroke();
  c.setCurrentTool("select-rect");
  press(window, Qt::Key_Right, Qt::NoModifier);
  release(window, Qt::Key_Right);
  QApplication::processEvents();
  ASSERT_TRUE(c.selectionAndMove().floating());
  SCOPED_TRACE("floating pixels in tile mode");
  bothWays([this] { return whole(); });
}

// Every bar over the stage speaks the language chosen before it opened and follows one chosen
// while it is open: its buttons, steppers, labels and tooltips, its hint, Cancel and Apply.
TEST_F(LanguageWalkTest, EveryBarOverTheStageFollowsALanguageChosenBeforeOrWhileItIsOpen) {
  for (const StageBarRoad& k : everyStageBar()) {
    SCOPED_TRACE(k.road);
    language("ja");
    k.open();
    app->refreshMenus();
    QApplication::processEvents();
    ASSERT_TRUE(k.bar->isVisible());
    EXPECT_EQ(leftBehind(k.bar, ja), "") << "opened after a switch to Japanese";
    language("en");
    ASSERT_TRUE(k.bar->isVisible());
    EXPECT_EQ(leftBehind(k.bar, en), "") << "open during a switch to English";
    language("ja");
    EXPECT_EQ(leftBehind(k.bar, ja), "") << "open during a switch to Japanese";
    language("en");
    k.ends.front()->click();
    QApplication::processEvents();
  }
}

// The floating windows, made when they open, speak the language chosen before and follow one
// chosen while they are open: a preview of the document and a reference picture.
TEST_F(LanguageWalkTest, FloatingWindowsFollowALanguageChosenBeforeOrWhileTheyAreOpen) {
  language("ja");
  ASSERT_TRUE(app->runCommand("onOpenPreview"));
  const RgbaImage picture{20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 200)};
  ASSERT_TRUE(
      app->underlay().setReference({{"png", bytesToBase64(encodePng(picture).value())}}).ok());
  app->underlay().toWindow();
  QApplication::processEvents();
  ASSERT_GE(window.findChildren<QWidget*>("floatWindow").size(), 2);
  EXPECT_EQ(leftBehind(whole(), ja), "") << "opened after a switch to Japanese";
  language("en");
  EXPECT_EQ(leftBehind(whole(), en), "") << "open during a switch to English";
  language("ja");
  EXPECT_EQ(leftBehind(whole(), ja), "") << "open during a switch to Japanese";
}

// Each kind of dialog, open while the language changes, is worded again in place: it stays
// open, and no text of it is left in the language it was opened in. The language switches
// once a dialog, so the kinds take turns in each direction; the two tests start in the two
// languages, so that each kind is switched both ways and the tests share out between the
// test program's shards.
struct DialogLanguageWalkTest : LanguageWalkTest {
  const Foreign& foreignTo(const std::string& code) const { return code == "ja" ? ja : en; }
  void walk(std::string shown) {
    addTwoColours();
    language(shown.c_str());
    for (const auto& [kind, open] : everyDialog()) {
      SCOPED_TRACE(kind);
      open();
      QApplication::processEvents();
      Modal* dialog = topModal();
      ASSERT_TRUE(dialog);
      EXPECT_EQ(leftBehind(dialog->box(), foreignTo(shown)), "") << "opened in " << shown;
      const std::string next = shown == "ja" ? "en" : "ja";
      language(next.c_str());
      Modal* now = topModal();
      EXPECT_EQ(now, dialog) << "the dialog closed";
      if (now)
        EXPECT_EQ(leftBehind(now->box(), foreignTo(next)), "")
            << "left in " << shown << " after a switch to " << next;
      closeAll();
      shown = next;
    }
  }
};

TEST_F(DialogLanguageWalkTest, EveryDialogFollowsALanguageChosenWhileItIsOpenStartingInEnglish) {
  walk("en");
}

TEST_F(DialogLanguageWalkTest, EveryDialogFollowsALanguageChosenWhileItIsOpenStartingInJapanese) {
  walk("ja");
}

TEST_F(LanguageWalkTest, EveryContextMenuOpensInTheChosenLanguage) {
  addTwoColours();
  for (const char* code : {"ja", "en"}) {
    language(code);
    const Foreign& foreign = std::string(code) == "ja" ? ja : en;
    for (const auto& [kind, targets] : everyContextMenu()) {
      SCOPED_TRACE(std::string(code) + " " + kind);
      MenuList* menu = nullptr;
      for (QWidget* on : targets())
        if (on && !menu) menu = menuOn(on);
      ASSERT_TRUE(menu) << "no menu opened";
      EXPECT_EQ(leftBehind(menu, foreign), "");
      menus().close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// Off macOS no text of the window names a key by the Mac's glyph, in either language: the menus
// with their shortcuts, the tooltips and shortcuts of the rail and the timeline, the hint of
// every tool, the context menus and the shortcuts page of the settings with its reserved keys.
TEST_F(LanguageWalkTest, OffMacOSNoTextNamesAKeyByTheMacsGlyph) {
  ASSERT_EQ(currentKeyPlatform(), KeyPlatform::other);
  const QRegularExpression glyph(QString::fromUtf8("[⌘⌥⇧⌃⌫⌦↩⎋⇥]"));
  const auto glyphs = [&](QWidget* root) {
    std::vector<Shown> texts = shownTexts(root);
    // A menu entry's shortcut follows its label.
    for (QAction* action : root->findChildren<QAction*>())
      texts.push_back({action->text(), "menu"});
    std::set<std::string> faults;
    for (const Shown& shown : texts)
      if (shown.text.contains(glyph))
        faults.insert("\n  " + shown.where.toStdString() + ": \"" + shown.text.toStdString() +
                      "\"");
    std::string all;
    for (const std::string& f : faults) all += f;
    return all;
  };
  addTwoColours();
  for (const char* code : {"en", "ja"}) {
    SCOPED_TRACE(code);
    language(code);
    for (const RailEntry& entry : railEntries())
      for (const RailTool& tool : entry.tools) {
        app->controller().setCurrentTool(std::string(tool.id));
        QApplication::processEvents();
        EXPECT_EQ(glyphs(whole()), "") << tool.id;
      }
    app->controller().setCurrentTool("pen");
    for (const auto& [kind, targets] : everyContextMenu()) {
      MenuList* menu = nullptr;
      for (QWidget* on : targets())
        if (on && !menu) menu = menuOn(on);
      ASSERT_TRUE(menu) << kind;
      EXPECT_EQ(glyphs(menu), "") << kind;
      menus().close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const auto& [kind, open] : everyDialog())
      if (std::string(kind) == "settings: shortcuts") {
        open();
        QApplication::processEvents();
        ASSERT_TRUE(topModal());
        EXPECT_EQ(glyphs(topModal()->box()), "") << kind;
        closeAll();
      }
  }
}

// Qt's own texts, as a file dialog of Qt shows them: its title, labels and buttons, and with
// `places` the places of its side list, each after where it shows.
using Texts = std::vector<std::pair<std::string, QString>>;
Texts fileDialogTexts(QFileDialog& dialog, bool places) {
  Texts out{{"window title", dialog.windowTitle()}};
  for (auto* label : dialog.findChildren<QLabel*>())
    if (label->isVisibleTo(&dialog)) out.emplace_back(nameOf(label).toStdString(), label->text());
  for (auto* button : dialog.findChildren<QAbstractButton*>())
    if (button->isVisibleTo(&dialog) && !button->text().isEmpty())
      out.emplace_back(nameOf(button).toStdString(), button->text());
  if (auto* list = dialog.findChild<QListView*>("sidebar"); list && places)
    for (int row = 0; row < list->model()->rowCount(); ++row)
      out.emplace_back("sidebar", list->model()->index(row, 0).data().toString());
  return out;
}

// The texts as they read: mnemonics do not count, as Qt drops them when it words a dialog
// again ("&Save", "保存(&S)").
std::vector<std::pair<std::string, std::string>> reading(const Texts& texts) {
  static const QRegularExpression mark("\\(&.\\)|&(?=.)");
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [where, text] : texts)
    out.emplace_back(where, QString(text).remove(mark).toStdString());
  return out;
}

// The texts in Qt's Japanese, as its catalogue words them; a text it has none for stays.
Texts qtJapanese(const QTranslator& qt, const Texts& english) {
  Texts out;
  for (const auto& [where, text] : english) {
    QString ja;
    for (const char* context : {"QFileDialog", "QPlatformTheme", "QFileSystemModel"})
      if (ja.isEmpty()) ja = qt.translate(context, text.toUtf8().constData());
    out.emplace_back(where, ja.isEmpty() ? text : ja);
  }
  return out;
}

// The file dialogs are Qt's: in Japanese they speak as Qt's own catalogue words them, from a
// switch of the language on without a restart, and English again after a switch back; one
// open during a switch words its title, labels and buttons again (its side list keeps the
// names of the places it was made with, as Qt makes them once). The kinds of file they offer
// keep their names.
TEST_F(LanguageWalkTest, QtsOwnFileDialogFollowsTheChosenLanguage) {
  QTranslator qt;
  ASSERT_TRUE(qt.load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      << "Qt's Japanese catalogue is not installed";
  const QStringList kinds{"Zek Editor File (*.zek)", "Animated GIF (*.gif)"};
  std::vector<QFileDialog*> opened;
  const auto open = [&] {
    auto* dialog = new QFileDialog(&window, QString(), QString::fromStdString(path("")));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(kinds);
    dialog->open();
    QApplication::processEvents();
    opened.push_back(dialog);
    return dialog;
  };
  QFileDialog* during = open();
  const Texts english = fileDialogTexts(*during, true);
  const Texts englishWords = fileDialogTexts(*during, false);
  const Texts japanese = qtJapanese(qt, english);
  // The title, "Look in:", "File name:", "Files of type:", Save, Cancel and "Computer".
  int translated = 0;
  for (std::size_t i = 0; i < english.size(); ++i) translated += japanese[i] != english[i];
  EXPECT_GE(translated, 7);
  language("ja");
  EXPECT_EQ(reading(fileDialogTexts(*open(), true)), reading(japanese));
  EXPECT_EQ(reading(fileDialogTexts(*during, false)), reading(qtJapanese(qt, englishWords)));
  EXPECT_EQ(opened.back()->nameFilters(), kinds);
  language("en");
  EXPECT_EQ(reading(fileDialogTexts(*open(), true)), reading(english));
  EXPECT_EQ(reading(fileDialogTexts(*during, false)), reading(englishWords));
  for (QFileDialog* dialog : opened) dialog->reject();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace
}  // namespace zek::testing
