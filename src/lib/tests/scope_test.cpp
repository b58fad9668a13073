#include <gtest/gtest.h>

#include "lib/scope/fs_scope.hpp"
#include "lib/tests/host_fixture.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

// The fixed entries of the build over a temporary home that holds a few files, folders and
// links.
class Scope : public ::testing::Test {
 protected:
  void SetUp() override {
    h = home.path;
    writeText(h / ".zekeditor" / "settings.json", "{}");
    writeText(h / ".zekeditor2" / "x.json", "{}");
    writeText(h / ".zek" / "timelapse" / "a.rec", "");
    writeText(h / "art" / "a.png", "");
    writeText(h / "secret.txt", "");
    fs::create_symlink(h / "secret.txt", h / ".zekeditor" / "to-secret");
    fs::create_symlink(h / ".zekeditor" / "settings.json", h / "art" / "to-settings");
    fs::create_symlink(h / "art", h / ".zekeditor" / "art-dir");
    fs::create_symlink("../secret.txt", h / ".zekeditor" / "relative-to-secret");
    fs::create_symlink(h / ".zekeditor" / "gone", h / "art" / "dangling-into-scope");
    auto context = builtInContext(nullptr);
    ASSERT_TRUE(context);
    scope = std::make_unique<FsScope>(
        FsScope::Patterns{expandHome(context->scopeAllow, h.string()), {}});
  }

  TempHome home;
  fs::path h;
  std::unique_ptr<FsScope> scope;
};

TEST_F(Scope, FixedEntriesAdmitTheFoldersAndWhatLiesBelowThem) {
  const std::pair<std::string, bool> cases[] = {
      {".zekeditor", true},
      {".zekeditor/settings.json", true},
      {".zekeditor/not-yet/written.json", true},
      {".zek/timelapse/a.rec", true},
      {".zekeditor-dev/anything", true},
      {".zekeditor2/x.json", false},
      {".zekedito", false},
      {"art/a.png", false},
      {"", false},
      // ".." is folded before the comparison, for existing and missing paths alike.
      {".zekeditor/../secret.txt", false},
      {".zekeditor/missing/../../secret.txt", false},
      {"art/../.zekeditor/settings.json", true},
      // Links are judged by where they lead.
      {".zekeditor/to-secret", false},
      {".zekeditor/relative-to-secret", false},
      {".zekeditor/art-dir/a.png", false},
      {"art/to-settings", true},
      {"art/dangling-into-scope", true},
  };
  for (const auto& [relative, admitted] : cases) {
    EXPECT_EQ(scope->isAllowed(h / relative), admitted) << relative;
  }
  EXPECT_FALSE(scope->isAllowed(".zekeditor/settings.json")) << "relative paths are refused";
}

TEST_F(Scope, AddedEntriesAdmitExactlyOneFile) {
  ASSERT_TRUE(scope->allowFile(h / "art" / "a.png"));
  EXPECT_TRUE(scope->isAllowed(h / "art" / "a.png"));
  EXPECT_TRUE(scope->isAllowed(h / "art" / "." / "a.png"));
  EXPECT_FALSE(scope->isAllowed(h / "art"));
  EXPECT_FALSE(scope->isAllowed(h / "art" / "b.png"));
  EXPECT_FALSE(scope->isAllowed(h / "art" / "a.png" / "inner"));
  EXPECT_FALSE(scope->allowFile("relative.png"));
}

TEST_F(Scope, APickedFolderAdmitsItsDirectEntriesOnly) {
  writeText(h / "art" / "deep" / "b.png", "");
  fs::create_symlink(h / "secret.txt", h / "art" / "to-secret");
  ASSERT_TRUE(scope->allowFolderEntries(h / "art"));
  const std::pair<std::string, bool> cases[] = {
      {"art", true},
      {"art/a.png", true},
      {"art/not-yet-written.png", true},
      {"art/deep", true},
      {"art/deep/b.png", false},
      {"art/../secret.txt", false},
      {"art/to-secret", false},
      {"artwork/a.png", false},
  };
  for (const auto& [relative, admitted] : cases) {
    EXPECT_EQ(scope->isAllowed(h / relative), admitted) << relative;
  }
}

TEST_F(Scope, AFileNamedLikeAPatternIsOnlyItself) {
  writeText(h / "odd" / "**", "");
  ASSERT_TRUE(scope->allowFile(h / "odd" / "**"));
  EXPECT_TRUE(scope->isAllowed(h / "odd" / "**"));
  EXPECT_FALSE(scope->isAllowed(h / "odd" / "other"));
}

TEST_F(Scope, DenyEntriesWinOverAllowEntries) {
  FsScope withDeny({{(h / ".zekeditor/**").string()}, {(h / ".zekeditor/private/**").string()}});
  EXPECT_TRUE(withDeny.isAllowed(h / ".zekeditor" / "settings.json"));
  EXPECT_FALSE(withDeny.isAllowed(h / ".zekeditor" / "private" / "key"));
}

TEST_F(Scope, NoHomeFolderMeansNoFixedEntries) {
  EXPECT_TRUE(expandHome({"$HOME/.zek"}, std::nullopt).empty());
  EXPECT_TRUE(expandHome({"$HOME/.zek"}, std::string()).empty());
  EXPECT_EQ(expandHome({"$HOME/.zek/**"}, std::string("/home/u")),
            std::vector<std::string>{"/home/u/.zek/**"});
}

}  // namespace
}  // namespace zek::host::testing
