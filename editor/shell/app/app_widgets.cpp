#include "shell/app/app_widgets.hpp"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "shell/app/app.hpp"
#include "shell/preview/document_preview.hpp"
#include "shell/strings/string_table.hpp"

namespace zek {

namespace {

QString tabLabel(const DocumentTab& tab) {
  return QString::fromStdString(tab.title) + (tab.dirty() ? " \u2022" : "");
}

}  // namespace

AppWidgets::AppWidgets(QMainWindow& window, App& app) : window_(window), app_(app) {
  auto* central = new QWidget(&window);
  central->setObjectName("editorShell");
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  tabBar_ = new QTabBar(central);
  tabBar_->setObjectName("tabStrip");
  tabBar_->setTabsClosable(true);
  tabBar_->setExpanding(false);
  tabBar_->setDocumentMode(true);
  layout->addWidget(tabBar_);
  preview_ = new DocumentPreview(app.controller().view(), central);
  layout->addWidget(preview_, 1);
  window.setCentralWidget(central);

  notice_ = new QLabel(&window);
  notice_->setObjectName("notice");
  notice_->setTextFormat(Qt::PlainText);
  window.statusBar()->addWidget(notice_, 1);

  QObject::connect(tabBar_, &QTabBar::currentChanged, tabBar_, [this](int index) {
    if (syncing_ || index < 0) return;
    const auto& tabs = app_.tabs().tabs();
    if (index < static_cast<int>(tabs.size())) app_.tabs().activateTab(tabs[index]->id);
  });
  QObject::connect(tabBar_, &QTabBar::tabCloseRequested, tabBar_, [this](int index) {
    const auto& tabs = app_.tabs().tabs();
    if (index >= 0 && index < static_cast<int>(tabs.size()))
      app_.tabs().requestCloseTab(tabs[index]->id);
  });
  // Every change of a document reaches the controller (agents call it after their edits),
  // so each new view is the moment to redraw and to mark a tab dirty.
  viewSubscription_ = app.controller().subscribe([this](const DocumentViewPtr& view) {
    preview_->setView(view);
    relabelTabs();
  });
  syncTabs();
}

// The widgets show the tabs' documents, so they go with the shell.
AppWidgets::~AppWidgets() {
  app_.controller().unsubscribe(viewSubscription_);
  window_.menuBar()->clear();
  delete notice_;
  delete window_.takeCentralWidget();
}

void AppWidgets::syncTabs() {
  syncing_ = true;
  const auto& tabs = app_.tabs().tabs();
  while (tabBar_->count() > static_cast<int>(tabs.size())) tabBar_->removeTab(tabBar_->count() - 1);
  int activeIndex = 0;
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    if (i >= tabBar_->count()) tabBar_->addTab(QString());
    tabBar_->setTabText(i, tabLabel(*tabs[i]));
    tabBar_->setTabToolTip(i, QString::fromStdString(tabs[i]->filePath.value_or(tabs[i]->title)));
    if (tabs[i]->id == app_.tabs().activeTabId()) activeIndex = i;
  }
  tabBar_->setCurrentIndex(activeIndex);
  syncing_ = false;
  preview_->setView(app_.controller().view());
}

void AppWidgets::relabelTabs() {
  const auto& tabs = app_.tabs().tabs();
  for (int i = 0; i < tabBar_->count() && i < static_cast<int>(tabs.size()); ++i) {
    const QString label = tabLabel(*tabs[i]);
    if (tabBar_->tabText(i) != label) tabBar_->setTabText(i, label);
  }
}

void AppWidgets::showNotice(const std::optional<Notice>& notice) {
  notice_->setText(notice ? QString::fromStdString(notice->text) : QString());
  notice_->setProperty("kind", notice && notice->kind == NoticeKind::Error ? "error" : "info");
  notice_->setStyleSheet(notice && notice->kind == NoticeKind::Error ? "color: #d64545;" : "");
}

void AppWidgets::setCheckerboard(int cell, const std::string& light, const std::string& dark) {
  preview_->setCheckerboard(cell, QColor(QString::fromStdString(light)),
                            QColor(QString::fromStdString(dark)));
}

void AppWidgets::buildMenus(const std::vector<MenuSection>& sections, const Keymap& keymap,
                            const strings::StringTable& strings) {
  QMenuBar* bar = window_.menuBar();
  bar->clear();
  actions_.clear();
  for (const auto& section : sections) {
    QMenu* menu = bar->addMenu(QString::fromStdString(strings.text(section.titleKey)));
    for (const auto& entry : section.entries) {
      if (entry.labelKey.empty()) {
        menu->addSeparator();
        continue;
      }
      QString label = QString::fromStdString(strings.text(entry.labelKey));
      // The shortcut is shown only; the keyboard handler runs it, so it never fires twice.
      if (entry.command) {
        const std::string shown = keymap.display(*entry.command);
        if (!shown.empty()) label += "\t" + QString::fromStdString(shown);
      }
      QAction* action = menu->addAction(label);
      QObject::connect(action, &QAction::triggered, action, [run = entry.run] { run(); });
      actions_.emplace_back(entry.labelKey, action);
    }
  }
}

QAction* AppWidgets::menuAction(const std::string& labelKey) const {
  for (const auto& [key, action] : actions_)
    if (key == labelKey) return action;
  return nullptr;
}

}  // namespace zek
