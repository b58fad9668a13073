#include "shell/tabs/document_tabs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/model/new_document.hpp"

namespace zek {
namespace {

std::unique_ptr<DocumentEditor> blankEditor() {
  return std::make_unique<DocumentEditor>(newDocument(4, 4));
}

void edit(const DocumentTab& tab) {
  tab.editor->apply(EditCommand{"edit", [](Document&) {}, [](Document&) {}});
}

// A model whose observer and hooks log every call; views are the text "view-of-<active tab>".
struct TabsFixture : ::testing::Test, TabSwitchObserver {
  std::vector<std::string> log;
  std::vector<std::function<void(std::optional<std::string>)>> pendingSaves;
  DocumentTabs tabs{blankEditor(), this, hooks()};

  void flushPendingEdits() override { log.push_back("flush"); }
  TabViews leavingTab() override {
    return {std::any("doc@" + tabs.activeTabId()), std::any("app@" + tabs.activeTabId())};
  }
  void enteredTab(DocumentEditor&, const TabViews* saved) override {
    log.push_back("attach " + (saved ? std::any_cast<std::string>(saved->doc) : "none"));
    log.push_back("restore " + (saved ? std::any_cast<std::string>(saved->app) : "none"));
  }

  DocumentTabHooks hooks() {
    DocumentTabHooks h;
    h.saveTab = [this](const DocumentTab& tab, auto done) {
      log.push_back("save " + tab.id);
      pendingSaves.push_back(std::move(done));
    };
    return h;
  }

  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& tab : tabs.tabs()) out.push_back(tab->title);
    return out;
  }
  const DocumentTab& tab(const TabId& id) const { return *tabs.findTab(id); }
};

TEST_F(TabsFixture, FirstTabIsCleanUntitledAndActive) {
  ASSERT_EQ(tabs.tabs().size(), 1u);
  EXPECT_EQ(tabs.activeTabId(), "tab-1");
  EXPECT_EQ(tabs.activeTab().title, "untitled-1");
  EXPECT_TRUE(tabs.activeTab().untitled());
  EXPECT_FALSE(tabs.activeTab().dirty());
  EXPECT_EQ(tabs.pendingClose(), nullptr);
}

TEST_F(TabsFixture, ActivatingSavesTheLeftViewsAndRestoresTheTarget) {
  const TabId second = tabs.openTab(blankEditor(), "/tmp/x/cat.zek");
  EXPECT_EQ(tab(second).title, "cat.zek");
  EXPECT_EQ(log, (std::vector<std::string>{"flush", "attach none", "restore none"}));
  log.clear();

  tabs.activateTab("tab-1");  // left when the second tab opened
  EXPECT_EQ(log, (std::vector<std::string>{"flush", "attach doc@tab-1", "restore app@tab-1"}));
  EXPECT_FALSE(tab("tab-1").view.has_value());
  ASSERT_TRUE(tab(second).view.has_value());
  log.clear();

  tabs.activateTab(second);
  EXPECT_EQ(log,
            (std::vector<std::string>{"flush", "attach doc@" + second, "restore app@" + second}));
  EXPECT_FALSE(tab(second).view.has_value());

  log.clear();
  tabs.activateTab(second);     // already active
  tabs.activateTab("tab-404");  // unknown
  EXPECT_TRUE(log.empty());
}

TEST_F(TabsFixture, OpeningAnOpenFileOnlyActivatesItsTab) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "zek_tabs_same_path";
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "a.zek") << "{}";
  fs::create_symlink(dir / "a.zek", dir / "link.zek");
  const std::string given = (dir / "sub" / ".." / "a.zek").string();

  const TabId first = tabs.openTab(blankEditor(), given);
  tabs.newTab();
  for (const fs::path& again : {dir / "a.zek", dir / "link.zek", fs::path(given)}) {
    tabs.activateTab("tab-1");
    EXPECT_EQ(tabs.openTab(blankEditor(), again.string()), first) << again;
    EXPECT_EQ(tabs.activeTabId(), first);
  }
  EXPECT_EQ(tabs.tabs().size(), 3u);
  EXPECT_EQ(*tab(first).filePath, given);
  fs::remove_all(dir);
}

TEST_F(TabsFixture, TabIdsAndUntitledNumbersAreNeverReused) {
  tabs.newTab();
  tabs.openTab(blankEditor(), "/tmp/b.zek");
  tabs.newTab();
  EXPECT_EQ(titles(),
            (std::vector<std::string>{"untitled-1", "untitled-2", "b.zek", "untitled-3"}));
  tabs.requestCloseMany({"tab-1", "tab-2", "tab-3", "tab-4"});
  ASSERT_EQ(tabs.tabs().size(), 1u);
  EXPECT_EQ(tabs.activeTab().id, "tab-5");
  EXPECT_EQ(tabs.activeTab().title, "untitled-4");
  EXPECT_EQ(log.back(), "restore none");
}

TEST_F(TabsFixture, DirtyWhileRevisionDiffersFromTheSavedOne) {
  const DocumentTab& t = tabs.activeTab();
  edit(t);
  EXPECT_TRUE(t.dirty());
  t.editor->undo();  // back to the saved content, but a later revision
  EXPECT_TRUE(t.dirty());
  tabs.markSaved(t.id, "/tmp/dir/saved.zek", t.editor->revision());
  EXPECT_FALSE(t.dirty());
  EXPECT_EQ(t.title, "saved.zek");
  EXPECT_EQ(*t.filePath, "/tmp/dir/saved.zek");

  const TabId second = tabs.newTab();
  const TabId third = tabs.newTab();
  edit(tab(third));
  edit(t);
  const auto dirty = tabs.getDirtyTabs();
  ASSERT_EQ(dirty.size(), 2u);
  EXPECT_EQ(dirty[0]->id, "tab-1");
  EXPECT_EQ(dirty[1]->id, third);
  EXPECT_FALSE(tab(second).dirty());
}

TEST_F(TabsFixture, RenameAppliesOnlyToUntitledTabsWithText) {
  const TabId file = tabs.openTab(blankEditor(), "/tmp/file.zek");
  struct Case {
    TabId id;
    std::string text;
    std::string expected;
  } cases[] = {
      {"tab-1", "  hero walk \t", "hero walk"},
      {"tab-1", "   ", "hero walk"},
      {"tab-1", "", "hero walk"},
      {"tab-1", "\u3000idle\u00a0", "idle"},
      {file, "renamed", "file.zek"},
  };
  for (const auto& c : cases) {
    tabs.renameTab(c.id, c.text);
    EXPECT_EQ(tab(c.id).title, c.expected) << c.text;
  }
}

TEST_F(TabsFixture, ClosingTheActiveTabActivatesItsRightNeighbourOrTheNewLast) {
  tabs.newTab();
  tabs.newTab();
  tabs.activateTab("tab-2");
  tabs.requestCloseTab("tab-2");
  EXPECT_EQ(tabs.activeTabId(), "tab-3");
  EXPECT_EQ(log.back(), "restore app@tab-3");

  tabs.requestCloseTab("tab-3");
  EXPECT_EQ(tabs.activeTabId(), "tab-1");
  EXPECT_EQ(titles(), (std::vector<std::string>{"untitled-1"}));

  // Closing a tab in the background leaves the active one alone.
  tabs.newTab();
  log.clear();
  tabs.requestCloseTab("tab-1");
  EXPECT_EQ(tabs.activeTabId(), "tab-4");
  EXPECT_TRUE(log.empty());
}

TEST_F(TabsFixture, CloseQueueAsksForEachDirtyTabInTurn) {
  tabs.newTab();
  tabs.newTab();
  tabs.newTab();
  edit(tab("tab-2"));
  edit(tab("tab-4"));
  tabs.activateTab("tab-1");
  tabs.requestCloseMany({"tab-2", "tab-3", "tab-4"});
  ASSERT_NE(tabs.pendingClose(), nullptr);
  EXPECT_EQ(tabs.pendingClose()->id, "tab-2");
  EXPECT_EQ(tabs.tabs().size(), 4u);

  tabs.resolvePendingClose(CloseChoice::Discard);
  ASSERT_NE(tabs.pendingClose(), nullptr);
  EXPECT_EQ(tabs.pendingClose()->id, "tab-4");
  EXPECT_EQ(titles(), (std::vector<std::string>{"untitled-1", "untitled-4"}));

  tabs.resolvePendingClose(CloseChoice::Discard);
  EXPECT_EQ(tabs.pendingClose(), nullptr);
  EXPECT_EQ(titles(), (std::vector<std::string>{"untitled-1"}));
}

TEST_F(TabsFixture, CancelKeepsTheTabAndDropsTheRestOfTheQueue) {
  tabs.newTab();
  tabs.newTab();
  edit(tab("tab-2"));
  edit(tab("tab-3"));
  tabs.requestCloseMany({"tab-2", "tab-3"});
  tabs.resolvePendingClose(CloseChoice::Cancel);
  EXPECT_EQ(tabs.pendingClose(), nullptr);
  EXPECT_EQ(tabs.tabs().size(), 3u);
  // A later request starts from an empty queue.
  tabs.requestCloseTab("tab-1");
  EXPECT_EQ(titles(), (std::vector<std::string>{"untitled-2", "untitled-3"}));
}

TEST_F(TabsFixture, SaveAnsweredLaterClosesWithTheRevisionReadBeforeSaving) {
  tabs.newTab();
  tabs.newTab();
  edit(tab("tab-1"));
  edit(tab("tab-2"));
  tabs.requestCloseMany({"tab-1", "tab-2", "tab-3"});
  tabs.resolvePendingClose(CloseChoice::Save);
  ASSERT_EQ(pendingSaves.size(), 1u);
  EXPECT_EQ(log.back(), "save tab-1");

  // While the save is out, further requests wait behind it.
  tabs.requestCloseTab("tab-3");
  EXPECT_EQ(tabs.tabs().size(), 3u);
  EXPECT_EQ(tabs.pendingClose(), nullptr);

  pendingSaves[0]("/tmp/out/one.zek");
  EXPECT_EQ(tabs.findTab("tab-1"), nullptr);
  ASSERT_NE(tabs.pendingClose(), nullptr);
  EXPECT_EQ(tabs.pendingClose()->id, "tab-2");

  // A save that does not complete keeps the tab and empties the queue.
  tabs.resolvePendingClose(CloseChoice::Save);
  ASSERT_EQ(pendingSaves.size(), 2u);
  pendingSaves[1](std::nullopt);
  EXPECT_EQ(titles(), (std::vector<std::string>{"untitled-2", "untitled-3"}));
  EXPECT_TRUE(tab("tab-2").dirty());
  EXPECT_EQ(tabs.pendingClose(), nullptr);
}

TEST_F(TabsFixture, SaveMarksTheRevisionReadBeforeTheWait) {
  const DocumentTab& t = tabs.activeTab();
  edit(t);
  const auto before = t.editor->revision();
  tabs.setHooks([&] {
    auto h = hooks();
    h.saveTab = [&](const DocumentTab& saved, auto done) {
      EXPECT_EQ(saved.editor->revision(), before);
      done("/tmp/only.zek");
    };
    h.newEditor = [] {
      auto e = blankEditor();
      e->touch();
      return e;
    };
    return h;
  }());
  tabs.requestCloseTab(t.id);
  tabs.resolvePendingClose(CloseChoice::Save);
  // The replacement tab comes from the latest hooks and starts clean at its own revision.
  ASSERT_EQ(tabs.tabs().size(), 1u);
  EXPECT_EQ(tabs.activeTab().editor->revision(), 1u);
  EXPECT_FALSE(tabs.activeTab().dirty());
}

}  // namespace
}  // namespace zek
