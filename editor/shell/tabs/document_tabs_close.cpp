// Closing tabs: the queue stops at each tab with unsaved changes until the question is
// answered; a save answered later keeps the queue stopped until it reports back.
#include <algorithm>

#include "shell/tabs/document_tabs.hpp"

namespace zek {

const DocumentTab* DocumentTabs::pendingClose() const {
  return pending_ ? findTab(*pending_) : nullptr;
}

void DocumentTabs::requestCloseMany(const std::vector<TabId>& ids) {
  closeQueue_.insert(closeQueue_.end(), ids.begin(), ids.end());
  runQueue();
}

void DocumentTabs::closeOne(const TabId& id) {
  const auto it = std::find_if(tabs_.begin(), tabs_.end(), [&](auto& t) { return t->id == id; });
  if (it == tabs_.end()) return;
  const bool wasActive = id == activeTab().id;
  const auto position = static_cast<std::size_t>(it - tabs_.begin());
  tabs_.erase(it);
  if (tabs_.empty()) tabs_.push_back(makeTab(makeNewEditor(), std::nullopt));
  if (wasActive) enter(*tabs_[std::min(position, tabs_.size() - 1)]);
}

void DocumentTabs::runQueue() {
  while (!pending_ && !saving_ && !closeQueue_.empty()) {
    const TabId id = closeQueue_.front();
    closeQueue_.pop_front();
    DocumentTab* tab = find(id);
    if (!tab) continue;
    if (id == activeTab().id && observer_) observer_->flushPendingEdits();
    if (tab->dirty()) {
      pending_ = id;
      break;
    }
    closeOne(id);
  }
  notify();
}

void DocumentTabs::resolvePendingClose(CloseChoice choice) {
  if (!pending_) return;
  const TabId id = *pending_;
  pending_.reset();
  DocumentTab* tab = find(id);
  if (choice == CloseChoice::Cancel || !tab) {
    closeQueue_.clear();
    notify();
    return;
  }
  if (choice == CloseChoice::Discard) {
    closeOne(id);
    runQueue();
    return;
  }
  const std::uint64_t revision = tab->editor->revision();
  saving_ = id;
  auto done = [this, alive = std::weak_ptr<bool>(alive_), id,
               revision](std::optional<std::string> path) {
    if (alive.expired() || saving_ != id) return;
    saving_.reset();
    if (!path || !find(id)) {
      closeQueue_.clear();
      notify();
      return;
    }
    markSaved(id, *path, revision);
    closeOne(id);
    runQueue();
  };
  if (hooks_.saveTab) {
    hooks_.saveTab(*tab, std::move(done));
  } else {
    done(std::nullopt);
  }
}

}  // namespace zek
