#pragma once
// The open documents, one per tab: which is active, opening, creating, renaming, saves, and
// closing through a queue that stops at each tab with unsaved changes to ask the user.
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/tabs/document_tab.hpp"

namespace zek {

enum class CloseChoice { Cancel, Discard, Save };

// The window's side of a change of the active tab. Before the active tab is left or closed,
// the edits still pending on it go in (`flushPendingEdits`); then it is told that the tab is
// left, and what it answers is kept with that tab; then that a tab is entered, with the tab's
// editor and what it answered when the tab was last left (none for a tab never left since it
// opened).
class TabSwitchObserver {
 public:
  virtual ~TabSwitchObserver() = default;

  virtual void flushPendingEdits() = 0;
  virtual TabViews leavingTab() = 0;
  virtual void enteredTab(DocumentEditor& editor, const TabViews* saved) = 0;
};

// What the model asks; the latest set given is always the one used. Empty functions are
// skipped (a missing `saveTab` answers "not saved").
struct DocumentTabHooks {
  // Saves the tab (possibly after a dialog) and answers the path written, or none when the
  // dialog was cancelled or writing failed. May answer later; never waits in place.
  std::function<void(const DocumentTab&, std::function<void(std::optional<std::string>)>)> saveTab;
  // The editor of a new tab's document (settings read at the moment of the call).
  std::function<std::unique_ptr<DocumentEditor>()> newEditor;
};

class DocumentTabs : public QObject {
  Q_OBJECT

 public:
  // A null observer is told nothing.
  DocumentTabs(std::unique_ptr<DocumentEditor> first, TabSwitchObserver* observer,
               DocumentTabHooks hooks);
  DocumentTabs(const DocumentTabs&) = delete;
  DocumentTabs& operator=(const DocumentTabs&) = delete;
  ~DocumentTabs();

  void setHooks(DocumentTabHooks hooks) { hooks_ = std::move(hooks); }

  const std::vector<std::unique_ptr<DocumentTab>>& tabs() const { return tabs_; }
  const DocumentTab& activeTab() const;
  const TabId& activeTabId() const { return activeTab().id; }
  const DocumentTab* findTab(const TabId& id) const;

  void activateTab(const TabId& id);
  TabId openTab(std::unique_ptr<DocumentEditor> editor, std::optional<std::string> path);
  TabId newTab();
  void renameTab(const TabId& id, const std::string& text);
  void markSaved(const TabId& id, const std::string& path, std::uint64_t revision);
  std::vector<const DocumentTab*> getDirtyTabs() const;

  void requestCloseTab(const TabId& id) { requestCloseMany({id}); }
  void requestCloseMany(const std::vector<TabId>& ids);
  // The dirty tab whose question is open, or nullptr.
  const DocumentTab* pendingClose() const;
  void resolvePendingClose(CloseChoice choice);

 signals:
  // After every change of the list, the active tab, titles, saves or the question.
  void changed();

 private:
  DocumentTab* find(const TabId& id);
  std::unique_ptr<DocumentTab> makeTab(std::unique_ptr<DocumentEditor> editor,
                                       std::optional<std::string> path);
  std::unique_ptr<DocumentEditor> makeNewEditor();
  void leaveActive();
  void enter(DocumentTab& tab);
  void closeOne(const TabId& id);
  void runQueue();
  void notify();

  TabSwitchObserver* observer_;
  DocumentTabHooks hooks_;
  std::vector<std::unique_ptr<DocumentTab>> tabs_;
  TabId activeId_;
  int nextTabNumber_ = 1;
  int nextUntitledNumber_ = 1;
  std::deque<TabId> closeQueue_;
  std::optional<TabId> pending_;
  std::optional<TabId> saving_;  // a close question answered "save" whose save has not answered
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zek
