/*
 * Exercises the write_beside and check_beside commands, which take an anchor path and a file name
 * and answer with the path of the neighbour file or with an error text. SetUp makes an app and two
 * folders under the fixture's home: .zekeditor, where an anchor is accepted as it stands, and art,
 * where an anchor has to be admitted through the app's scope first. The tests compare exact
 * answers and then look at the disk, since a refusal must also leave the folders as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "lib/tests/host_fixture.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

class WriteBeside : public HostTest {
 protected:
  void SetUp() override {
    app = makeApp();
    art = home.path / "art";
    fs::create_directories(art);
    fs::create_directories(home.path / ".zekeditor");
  }
  // Goes through the app by command name, so the scope a test changes with app.scope() is the one
  // the command consults. The default text serves the tests that only look at the answer.
  CommandResult write(const std::string& anchor, const std::string& name,
                      const std::string& text = "{}") {
    return call(app, "write_beside", {{"anchor", anchor}, {"name", name}, {"text", text}});
  }
  CommandResult check(const std::string& anchor, const std::string& name) {
    return call(app, "check_beside", {{"anchor", anchor}, {"name", name}});
  }
  AppHandle app{nullptr};
  fs::path art;
};

// Rows that break several rules at once pin the order: absolute anchor, plain name, parent folder,
// scope. For example "/" with "a/b.json" fails on the name although "/" has no parent folder
// either, and a relative anchor with the same name fails on the anchor.
TEST_F(WriteBeside, ChecksRunInOrderAndTheFirstFailureIsTheAnswer) {
  const std::string inScope = (home.path / ".zekeditor" / "sheet.png").string();
  const std::string outside = (art / "sheet.png").string();
  struct Case {
    std::string anchor, name;
    // Null marks a row whose write must succeed.
    const char* message;
  };
  const Case cases[] = {
      {"art/sheet.png", "a/b.json", "anchor must be an absolute path"},
      {"", "x.json", "anchor must be an absolute path"},
      {"/", "a/b.json", "name must be a plain file name"},
      {"/", "x.json", "anchor has no parent folder"},
      {"///", "x.json", "anchor has no parent folder"},
      {outside, "", "name must be a plain file name"},
      {outside, "a/b.json", "name must be a plain file name"},
      {outside, "a\\b.json", "name must be a plain file name"},
      {outside, ".", "name must be a plain file name"},
      {outside, "..", "name must be a plain file name"},
      {outside, "sheet.json", "anchor is not an allowed path (pick it with a dialog first)"},
      // A path that only reads as inside the scope.
      {(home.path / ".zekeditor" / ".." / "art" / "sheet.png").string(), "sheet.json",
       "anchor is not an allowed path (pick it with a dialog first)"},
      {(home.path / ".zekeditor2" / "sheet.png").string(), "sheet.json",
       "anchor is not an allowed path (pick it with a dialog first)"},
      {inScope, "sheet.json", nullptr},
      {inScope, "...", nullptr},
  };
  for (const auto& c : cases) {
    CommandResult r = write(c.anchor, c.name);
    if (c.message) {
      EXPECT_FALSE(r.ok) << c.anchor << " " << c.name;
      EXPECT_EQ(r.error, c.message) << c.anchor << " " << c.name;
    } else {
      EXPECT_TRUE(r.ok) << c.anchor << " " << c.name << ": " << r.error;
    }
  }
  // The accepted rows wrote into .zekeditor, so art must be as empty as SetUp left it: no refused
  // row made a file there, not even a temporary one.
  EXPECT_FALSE(fs::exists(art / "sheet.json"));
  EXPECT_TRUE(fs::is_empty(art));
}

TEST_F(WriteBeside, WritesBesideAPickedFileReplacingWhatWasThere) {
  fs::path anchor = art / "sheet.png";
  writeText(anchor, "png");
  // The old text has 26 characters and the new one 13, so a write over the old bytes without
  // truncation would leave a tail that the content check catches.
  writeText(art / "sheet.json", "old content that is longer");
  ::chmod((art / "sheet.json").c_str(), 0640);
  // Admits this one file, not its folder; the last check of this test relies on that.
  ASSERT_TRUE(app.scope().allowFile(anchor));

  CommandResult r = write(anchor.string(), "sheet.json", "{\"frames\":{}}");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, (art / "sheet.json").string());
  EXPECT_EQ(readText(art / "sheet.json"), "{\"frames\":{}}");
  // These are the bits of 0640, set before the write: the new content arrives under the mode of
  // the file it replaces.
  EXPECT_EQ(fs::status(art / "sheet.json").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // No temporary file is left behind, and the written neighbour is not admitted itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(art), fs::directory_iterator()), 2);
  EXPECT_FALSE(app.scope().isAllowed(art / "sheet.json"));
  EXPECT_EQ(write((art / "sheet.json").string(), "x.tres").error,
            "anchor is not an allowed path (pick it with a dialog first)");
}

TEST_F(WriteBeside, TheAnchorNeedNotExistButItsFolderMust) {
  fs::path settings = home.path / ".zekeditor";
  fs::create_directories(settings);
  // The anchor only names a folder and is never opened as a file, so a path under .zekeditor that
  // was not written yet will do.
  CommandResult r = write((settings / "never-written.png").string(), "a.tsx", "<tileset/>");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(readText(settings / "a.tsx"), "<tileset/>");

  // The anchor passes the scope check here, so the answer is the system's own error for the
  // missing folder, which the command does not create.
  r = write((settings / "missing" / "b.png").string(), "b.json");
  EXPECT_EQ(r.error, "No such file or directory (os error 2)");
}

TEST_F(WriteBeside, RefusesTargetsThatAreLinksOrFolders) {
  fs::path anchor = art / "sheet.png";
  ASSERT_TRUE(app.scope().allowFile(anchor));
  // Holds known text so that a write that followed the link would show up as a change.
  fs::path elsewhere = home.path / "elsewhere.txt";
  writeText(elsewhere, "keep");
  fs::create_symlink(elsewhere, art / "link.json");
  fs::create_directory(art / "folder.json");

  EXPECT_EQ(write(anchor.string(), "link.json").error, "target is a symbolic link");
  EXPECT_EQ(readText(elsewhere), "keep");
  // The link itself must survive too: replacing it by a regular file would leave elsewhere.txt
  // intact but still lose the link.
  EXPECT_TRUE(fs::is_symlink(art / "link.json"));
  EXPECT_EQ(write(anchor.string(), "folder.json").error, "Is a directory (os error 21)");
  EXPECT_TRUE(fs::is_directory(art / "folder.json"));
}

// The check answers what the write would, and writes nothing.
TEST_F(WriteBeside, TheCheckAnswersAsTheWriteWithoutWriting) {
  fs::path anchor = art / "sheet.png";
  ASSERT_TRUE(app.scope().allowFile(anchor));
  // The link dangles, as its target is not created here. It must still be refused as a link and
  // not be taken for a free name.
  fs::create_symlink(home.path / "elsewhere.txt", art / "link.json");
  fs::create_directory(art / "folder.json");
  struct Case {
    std::string anchor, name, answer;
  };
  const Case cases[] = {
      {anchor.string(), "sheet.json", (art / "sheet.json").string()},
      {anchor.string(), "link.json", "target is a symbolic link"},
      {anchor.string(), "folder.json", "Is a directory (os error 21)"},
      {anchor.string(), "a/b.json", "name must be a plain file name"},
      {(home.path / "other.png").string(), "x.json",
       "anchor is not an allowed path (pick it with a dialog first)"},
  };
  // All checks run before the first write, so that the two existence tests after this loop can
  // blame a new file on the check alone.
  for (const auto& c : cases) {
    CommandResult checked = check(c.anchor, c.name);
    // A success carries the target path and a failure the error text; folding both into one string
    // lets a single column of the table hold either.
    EXPECT_EQ(checked.ok ? checked.value.get<std::string>() : checked.error, c.answer) << c.name;
  }
  EXPECT_FALSE(fs::exists(art / "sheet.json"));
  // Would exist if the check had opened the dangling link for writing.
  EXPECT_FALSE(fs::exists(home.path / "elsewhere.txt"));
  // The same table must now give the same answers from the write. Only the first row changes the
  // disk, and no later row depends on it.
  for (const auto& c : cases) {
    CommandResult written = write(c.anchor, c.name);
    EXPECT_EQ(written.ok ? written.value.get<std::string>() : written.error, c.answer) << c.name;
  }
}

TEST_F(WriteBeside, AnAnchorThatIsALinkIsJudgedByItsTarget) {
  fs::path picked = art / "picked.png";
  writeText(picked, "png");
  ASSERT_TRUE(app.scope().allowFile(picked));
  fs::path other = home.path / "other";
  fs::create_directories(other);
  // The link lies in a folder that was not admitted, but it leads to the picked file, so it counts
  // as that file.
  fs::create_symlink(picked, other / "to-picked.png");
  // The reverse case: the link sits right beside the picked file, but its target was not admitted,
  // so its own location does not help it.
  fs::create_symlink(home.path / "secret.png", art / "to-secret.png");

  // Written beside the picked file the link leads to, not in the link's own folder.
  EXPECT_EQ(write((other / "to-picked.png").string(), "a.json").value, (art / "a.json").string());
  EXPECT_FALSE(fs::exists(other / "a.json"));
  EXPECT_EQ(write((art / "to-secret.png").string(), "b.json").error,
            "anchor is not an allowed path (pick it with a dialog first)");
}

}  // namespace
}  // namespace zek::host::testing
