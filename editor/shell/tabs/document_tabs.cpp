#include "shell/tabs/document_tabs.hpp"

#include <algorithm>

#include "core/model/new_document.hpp"
#include "core/util/utf16.hpp"

namespace zek {

DocumentTabs::DocumentTabs(std::unique_ptr<DocumentEditor> first, TabSwitchObserver* observer,
                           DocumentTabHooks hooks)
    : observer_(observer), hooks_(std::move(hooks)) {
  tabs_.push_back(makeTab(std::move(first), std::nullopt));
  activeId_ = tabs_.front()->id;
}

DocumentTabs::~DocumentTabs() {
  *alive_ = false;
}

const DocumentTab& DocumentTabs::activeTab() const {
  const DocumentTab* tab = findTab(activeId_);
  return tab ? *tab : *tabs_.front();
}

const DocumentTab* DocumentTabs::findTab(const TabId& id) const {
  for (const auto& tab : tabs_)
    if (tab->id == id) return tab.get();
  return nullptr;
}

DocumentTab* DocumentTabs::find(const TabId& id) {
  return const_cast<DocumentTab*>(std::as_const(*this).findTab(id));
}

std::unique_ptr<DocumentTab> DocumentTabs::makeTab(std::unique_ptr<DocumentEditor> editor,
                                                   std::optional<std::string> path) {
  auto tab = std::make_unique<DocumentTab>();
  tab->id = "tab-" + std::to_string(nextTabNumber_++);
  tab->title = path ? pathTitle(*path) : "untitled-" + std::to_string(nextUntitledNumber_++);
  tab->filePath = std::move(path);
  tab->savedRevision = editor->revision();
  tab->editor = std::move(editor);
  return tab;
}

std::unique_ptr<DocumentEditor> DocumentTabs::makeNewEditor() {
  if (hooks_.newEditor) return hooks_.newEditor();
  return std::make_unique<DocumentEditor>(newDocument(64, 64));
}

void DocumentTabs::leaveActive() {
  if (observer_) observer_->flushPendingEdits();
  DocumentTab* active = find(activeTab().id);
  active->view = observer_ ? observer_->leavingTab() : TabViews{};
}

void DocumentTabs::enter(DocumentTab& tab) {
  if (observer_) observer_->enteredTab(*tab.editor, tab.view ? &*tab.view : nullptr);
  tab.view.reset();
  activeId_ = tab.id;
}

void DocumentTabs::activateTab(const TabId& id) {
  DocumentTab* target = find(id);
  if (!target || id == activeTab().id) return;
  leaveActive();
  enter(*target);
  notify();
}

TabId DocumentTabs::openTab(std::unique_ptr<DocumentEditor> editor,
                            std::optional<std::string> path) {
  if (path) {
    for (const auto& tab : tabs_) {
      if (tab->filePath && samePath(*tab->filePath, *path)) {
        const TabId id = tab->id;
        activateTab(id);
        return id;
      }
    }
  }
  leaveActive();
  tabs_.push_back(makeTab(std::move(editor), std::move(path)));
  enter(*tabs_.back());
  notify();
  return tabs_.back()->id;
}

TabId DocumentTabs::newTab() {
  return openTab(makeNewEditor(), std::nullopt);
}

void DocumentTabs::renameTab(const TabId& id, const std::string& text) {
  DocumentTab* tab = find(id);
  const std::string title = trimSpaces(text);
  if (!tab || tab->filePath || title.empty()) return;
  tab->title = title;
  notify();
}

void DocumentTabs::markSaved(const TabId& id, const std::string& path, std::uint64_t revision) {
  DocumentTab* tab = find(id);
  if (!tab) return;
  tab->filePath = path;
  tab->title = pathTitle(path);
  tab->savedRevision = revision;
  notify();
}

std::vector<const DocumentTab*> DocumentTabs::getDirtyTabs() const {
  std::vector<const DocumentTab*> dirty;
  for (const auto& tab : tabs_)
    if (tab->dirty()) dirty.push_back(tab.get());
  return dirty;
}

void DocumentTabs::notify() {
  emit changed();
}

}  // namespace zek
