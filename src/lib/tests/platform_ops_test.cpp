/*
 * Runs the host's file, dialog, clipboard and application operations by command name, on real
 * files in a temporary home and with fake desktop services. SetUp builds one application and the
 * .zekeditor folder, which lies inside the file scope; paths elsewhere in the home can join it
 * through a dialog answer. Results are mostly taken from call, which expects the answer before it
 * returns, while file dialogs are invoked directly because they answer only when the test closes
 * them. Errors are largely compared by their full text, so rewording a message in the host breaks
 * tests here.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "core/model/planned_pixels.hpp"
#include "lib/commands/bodies.hpp"

#include "lib/tests/host_fixture.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

class PlatformOps : public HostTest {
 protected:
  // Runs before each test, so each starts with its own home and an empty settings folder. The
  // folder is made after the application, whose scope covers it all the same, as the file tests
  // below rely on.
  void SetUp() override {
    app = makeApp();
    settings = home.path / ".zekeditor";
    fs::create_directories(settings);
  }
  // Starts as an empty handle, because the application can only be built once the fixture's home
  // and platform exist; SetUp fills it.
  AppHandle app{nullptr};
  fs::path settings;
};

// Walks one table of calls through the file operations, mixing successes, operating system errors,
// scope refusals and argument errors.
TEST_F(PlatformOps, FileOperationsStayInsideTheScope) {
  const fs::path file = settings / "settings.json";
  const fs::path outside = home.path / "secret.txt";
  writeText(outside, "secret");
  struct Case {
    const char* name;
    nlohmann::json args;
    bool ok;
    nlohmann::json value;
    std::string error;
  };
  // The rows run in order and build on each other. The first exists answers false because the file
  // is written by the next row. Creating a/b makes "a" as well, so a plain mkdir of "a" then
  // fails, and removing it fails until recursive is given. By the time read_dir runs, only
  // settings.json is left. The path with ".." starts inside the scope but resolves outside it, and
  // is refused with the text as it was passed in.
  const Case cases[] = {
      {"fs:exists", {{"path", file.string()}}, true, false, ""},
      {"fs:write_text_file",
       {{"path", file.string()}, {"contents", "{\"a\":1}\n"}},
       true,
       nullptr,
       ""},
      {"fs:exists", {{"path", file.string()}}, true, true, ""},
      {"fs:read_text_file", {{"path", file.string()}}, true, "{\"a\":1}\n", ""},
      {"fs:read_text_file",
       {{"path", (settings / "none.json").string()}},
       false,
       nullptr,
       "No such file or directory (os error 2)"},
      {"fs:read_text_file",
       {{"path", outside.string()}},
       false,
       nullptr,
       "forbidden path: " + outside.string()},
      {"fs:read_text_file",
       {{"path", (settings / ".." / "secret.txt").string()}},
       false,
       nullptr,
       "forbidden path: " + (settings / ".." / "secret.txt").string()},
      {"fs:write_text_file",
       {{"path", outside.string()}, {"contents", "x"}},
       false,
       nullptr,
       "forbidden path: " + outside.string()},
      {"fs:write_text_file",
       {{"path", file.string()}},
       false,
       nullptr,
       "invalid args `contents` for command `fs:write_text_file`: command fs:write_text_file "
       "missing required key contents"},
      {"fs:exists", nlohmann::json::object(), false, nullptr,
       "invalid args `path` for command `fs:exists`: command fs:exists missing required key path"},
      {"fs:mkdir",
       {{"path", (settings / "a" / "b").string()}, {"recursive", true}},
       true,
       nullptr,
       ""},
      {"fs:mkdir",
       {{"path", (settings / "a").string()}},
       false,
       nullptr,
       "File exists (os error 17)"},
      {"fs:remove",
       {{"path", (settings / "a").string()}},
       false,
       nullptr,
       "Directory not empty (os error 39)"},
      {"fs:remove", {{"path", (settings / "a").string()}, {"recursive", true}}, true, nullptr, ""},
      {"fs:read_dir",
       {{"path", settings.string()}},
       true,
       nlohmann::json::array({{{"isDirectory", false},
                               {"isFile", true},
                               {"isSymlink", false},
                               {"name", "settings.json"}}}),
       ""},
      {"fs:chmod", {{"path", file.string()}}, false, nullptr, "Command fs:chmod not found"},
  };
  // The value is compared only on success and the error only on failure, so the unused column of a
  // row has no effect. The arguments are printed because several rows share a command name.
  for (const auto& c : cases) {
    CommandResult r = call(app, c.name, c.args);
    EXPECT_EQ(r.ok, c.ok) << c.name << " " << c.args.dump() << ": " << r.error;
    if (c.ok) {
      EXPECT_EQ(r.value, c.value) << c.name;
    } else {
      EXPECT_EQ(r.error, c.error) << c.name;
    }
  }
  // A refused write must also leave the file as it was, which the error text alone would not show.
  EXPECT_EQ(readText(outside), "secret");
}

TEST_F(PlatformOps, ALinkFromOutsideIntoTheScopeChangesOnlyItsTarget) {
  // Links in a folder outside the scope that point (or dangle) into it: each operation acts on
  // what the link points to, and the outside folder keeps exactly its links.
  const fs::path outside = home.path / "outside";
  fs::create_directories(outside);
  fs::create_directories(settings / "sub");
  // The targets exist before the links are made, except new.json: the "dangling" link points to a
  // file that the second case creates.
  writeText(settings / "target.json", "old");
  writeText(settings / "sheet.png", "png");
  fs::create_symlink(settings / "target.json", outside / "to-file");
  fs::create_symlink(settings / "new.json", outside / "dangling");
  fs::create_symlink(settings / "sub", outside / "to-folder");
  fs::create_symlink(settings / "sheet.png", outside / "to-sheet");
  struct Case {
    const char* name;
    nlohmann::json args;
    fs::path changed;     // the file inside the scope the call changes
    std::string content;  // empty: removed
  };
  // Order matters here too: target.json is first overwritten through its link and removed by the
  // last row. The write_beside row anchors on a link, and its new file must land next to the
  // link's target in the settings folder, not next to the link. The byte 65 is read back as "A".
  const Case cases[] = {
      {"fs:write_text_file",
       {{"path", (outside / "to-file").string()}, {"contents", "new"}},
       settings / "target.json",
       "new"},
      {"fs:write_text_file",
       {{"path", (outside / "dangling").string()}, {"contents", "made"}},
       settings / "new.json",
       "made"},
      {"fs:write_file",
       {{"path", (outside / "to-folder" / "f.bin").string()}, {"data", {65}}},
       settings / "sub" / "f.bin",
       "A"},
      {"write_beside",
       {{"anchor", (outside / "to-sheet").string()}, {"name", "sheet.json"}, {"text", "{}"}},
       settings / "sheet.json",
       "{}"},
      {"fs:remove", {{"path", (outside / "to-file").string()}}, settings / "target.json", ""},
  };
  for (const auto& c : cases) {
    CommandResult r = call(app, c.name, c.args);
    // Stops at the first failure, since the checks that follow would only report its consequences.
    ASSERT_TRUE(r.ok) << c.name << " " << c.args.dump() << ": " << r.error;
    if (c.content.empty()) {
      EXPECT_FALSE(fs::exists(c.changed)) << c.name;
    } else {
      EXPECT_EQ(readText(c.changed), c.content) << c.name;
    }
  }
  // Had a write replaced a link with a regular file, the is_symlink check would fail; had the
  // removal taken the link instead of its target, "to-file" would be absent from the list.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(outside)) {
    EXPECT_TRUE(entry.is_symlink()) << entry.path();
    left.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"dangling", "to-file", "to-folder", "to-sheet"}));
  // A link inside the scope that leads out of it is refused by its target.
  fs::create_symlink(home.path / "outside", settings / "out");
  // The path looks as if it lay inside the settings folder, but its parent is a link to a folder
  // outside. The message names both the path asked for and the place it really leads to.
  EXPECT_EQ(call(app, "fs:write_text_file",
                 {{"path", (settings / "out" / "x").string()}, {"contents", "x"}})
                .error,
            "forbidden path: " + (settings / "out" / "x").string() +
                " (it leads through a symbolic link to " + (home.path / "outside" / "x").string() +
                ", which this editor never opened or was given)");
}

// Bytes may be sent as a JSON array of numbers or as a JSON binary value, and a read answers
// binary.
TEST_F(PlatformOps, BinaryFilesAndTextThatIsNotUtf8) {
  const fs::path file = settings / "raw.bin";
  // 255 can never occur in UTF-8, so the same file serves the byte read, which succeeds, and the
  // text read, which must refuse it.
  EXPECT_TRUE(call(app, "fs:write_file", {{"path", file.string()}, {"data", {0, 255, 0x80}}}).ok);
  CommandResult read = call(app, "fs:read_file", {{"path", file.string()}});
  ASSERT_TRUE(read.value.is_binary());
  const std::vector<std::uint8_t>& bytes = read.value.get_binary();
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 255, 0x80}));
  EXPECT_EQ(call(app, "fs:read_text_file", {{"path", file.string()}}).error,
            "stream did not contain valid UTF-8");
  nlohmann::json binary = {{"path", file.string()}, {"data", nlohmann::json::binary({'o', 'k'})}};
  EXPECT_TRUE(call(app, "fs:write_file", binary).ok);
  // "ok" is shorter than the three bytes written before, so this also shows that a write replaces
  // the old content instead of leaving its tail.
  EXPECT_EQ(readText(file), "ok");
  // One past the largest byte: the value is refused as an argument error rather than wrapped round
  // to 0.
  EXPECT_EQ(call(app, "fs:write_file", {{"path", file.string()}, {"data", {256}}}).error,
            "invalid args `data` for command `fs:write_file`: invalid value: integer `256`, "
            "expected a byte (an integer 0 to 255)");
}

// A text read answers at most the longest document file the editor writes, a file read (a
// PSD, an Aseprite file, a picture) at most kMaxReadFileBytes, each judged before anything is
// read (the files here are sparse); neither reads what is not a regular file.
TEST_F(PlatformOps, ReadsStopAtTheirLimits) {
  // Limits come from the host's constants while the messages spell the numbers out, so changing a
  // limit means changing the text here as well.
  struct Case {
    const char* command;
    const char* extension;
    std::uint64_t limit;
    const char* tooLarge;
  } cases[] = {
      {"fs:read_text_file", ".zek", kMaxDocumentFileBytes,
       "file is too large: 984263341 bytes, over the limit of 984263340 bytes"},
      {"fs:read_file", ".psd", kMaxReadFileBytes,
       "file is too large: 4294967297 bytes, over the limit of 4294967296 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const fs::path huge = settings / (std::string("huge") + c.extension);
    writeText(huge, "");
    // One byte over the limit is the smallest size that must be refused. Extending the file by
    // resizing writes no data, so even the 4 GiB case is quick.
    fs::resize_file(huge, c.limit + 1);
    EXPECT_EQ(call(app, c.command, {{"path", huge.string()}}).error, c.tooLarge);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a read
    // that did not check the file type first could hang the test.
    const fs::path pipe = settings / (std::string("pipe") + c.extension);
    ::mkfifo(pipe.c_str(), 0600);
    EXPECT_EQ(call(app, c.command, {{"path", pipe.string()}}).error, "path is not a regular file");
    // A directory is not a regular file either, but it keeps the operating system's own message.
    EXPECT_EQ(call(app, c.command, {{"path", settings.string()}}).error,
              "Is a directory (os error 21)");
  }
}

TEST_F(PlatformOps, PickedFilesJoinTheScopeAndAnswerWhenTheDialogCloses) {
  fs::path picked = home.path / "art" / "sheet.png";
  writeText(picked, "png");
  std::vector<CommandResult> answers;
  // Appends in the order in which the dialogs are closed, which is why the answers can be indexed
  // below.
  auto collect = [&](CommandResult r) { answers.push_back(std::move(r)); };
  app.invoke("dialog:save",
             {{"title", "Export"},
              {"defaultPath", picked.string()},
              {"filters", {{{"name", "PNG"}, {"extensions", {"png"}}}}}},
             collect);
  app.invoke("dialog:open", {{"multiple", true}}, collect);
  app.invoke("dialog:open", nlohmann::json::object(), collect);
  // All three requests are pending at once; each handler in open belongs to the request at the
  // same index.
  ASSERT_EQ(platform.dialogs->open.size(), 3u);
  EXPECT_TRUE(answers.empty()) << "a dialog never blocks the call";
  const FileDialogRequest& save = platform.dialogs->requests[0];
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.title, "Export");
  ASSERT_EQ(save.filters.size(), 1u);
  EXPECT_EQ(save.filters[0].extensions, std::vector<std::string>{"png"});

  // Closes the dialogs in the order they were opened: one path for the save, two for the multiple
  // choice and an empty list for a cancelled dialog.
  platform.dialogs->open[0]({picked.string()});
  platform.dialogs->open[1]({picked.string(), (home.path / "b.png").string()});
  platform.dialogs->open[2]({});
  ASSERT_EQ(answers.size(), 3u);
  // The shape of the answer follows the request: a single choice gives a string, a multiple choice
  // an array and a cancelled dialog null.
  EXPECT_EQ(answers[0].value, picked.string());
  EXPECT_EQ(answers[1].value,
            nlohmann::json::array({picked.string(), (home.path / "b.png").string()}));
  EXPECT_EQ(answers[2].value, nullptr);
  // Both picks are admitted, although b.png does not exist on disk: a path chosen for saving has
  // to be allowed before there is a file.
  EXPECT_TRUE(app.scope().isAllowed(picked));
  EXPECT_TRUE(app.scope().isAllowed(home.path / "b.png"));
  EXPECT_FALSE(app.scope().isAllowed(home.path / "art")) << "the folder stays outside";
  // sheet.json was never picked itself; the write is accepted because its anchor, the picked
  // picture, is in the scope.
  EXPECT_TRUE(call(app, "write_beside",
                   {{"anchor", picked.string()}, {"name", "sheet.json"}, {"text", "{}"}})
                  .ok);
  EXPECT_TRUE(call(app, "fs:read_file", {{"path", picked.string()}}).ok);

  // The fake message dialog finishes at once, so this one can go through call, unlike the file
  // dialogs above.
  EXPECT_EQ(call(app, "dialog:message", {{"title", "T"}, {"message", "M"}, {"kind", "info"}}).value,
            nullptr);
  EXPECT_EQ(platform.dialogs->messages, std::vector<std::string>{"info:T:M"});
}

// Files are exported into a picked folder, so its direct entries join the scope with it.
TEST_F(PlatformOps, APickedFolderAdmitsWritesDirectlyInsideIt) {
  fs::path folder = home.path / "slices";
  // The nested folder exists beforehand, so the refusal of a write into it below cannot come from
  // a missing directory.
  fs::create_directories(folder / "deep");
  std::vector<CommandResult> answers;
  app.invoke("dialog:open", {{"directory", true}}, [&](CommandResult r) { answers.push_back(r); });
  ASSERT_EQ(platform.dialogs->open.size(), 1u);
  EXPECT_TRUE(platform.dialogs->requests[0].directory);
  platform.dialogs->open[0]({folder.string()});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].value, folder.string());
  // a.png was neither picked nor present before; it is allowed purely as a direct entry of the
  // picked folder.
  EXPECT_TRUE(
      call(app, "fs:write_file", {{"path", (folder / "a.png").string()}, {"data", {1}}}).ok);
  EXPECT_EQ(readText(folder / "a.png"), "\x01");
  // One level deeper is refused, so picking a folder does not open its whole tree.
  EXPECT_FALSE(
      call(app, "fs:write_file", {{"path", (folder / "deep" / "b.png").string()}, {"data", {1}}})
          .ok);
}

TEST_F(PlatformOps, ClipboardAndApplicationInformation) {
  // The fake clipboard starts empty, so the missing text is an error and not an empty string. The
  // write then stores its text in the same fake, where the next read finds it.
  EXPECT_EQ(call(app, "clipboard:read_text", nullptr).error, "the clipboard holds no text");
  EXPECT_TRUE(call(app, "clipboard:write_text", {{"text", "#ff0000"}}).ok);
  EXPECT_EQ(call(app, "clipboard:read_text", nullptr).value, "#ff0000");
  EXPECT_EQ(call(app, "clipboard:read_image", nullptr).error, "the clipboard holds no image");
  // One pixel of four bytes; the answer carries its width and height, with the pixel data as JSON
  // binary rather than an array of numbers.
  platform.clipboard->picture = RgbaPicture{1, 1, {1, 2, 3, 4}};
  EXPECT_EQ(call(app, "clipboard:read_image", nullptr).value,
            nlohmann::json(
                {{"height", 1}, {"rgba", nlohmann::json::binary({1, 2, 3, 4})}, {"width", 1}}));
  // Version and name are written out here, so this test has to be updated along with either of
  // them.
  EXPECT_EQ(call(app, "app:version", nullptr).value, "0.15.0");
  EXPECT_EQ(call(app, "app:name", nullptr).value, "Zek Editor");
}

TEST_F(PlatformOps, OperationsOutsideThePermissionSetAreRefused) {
  // Must be set before makeApp, which applies it to the context just before building. The
  // application from SetUp was built earlier and keeps its full permissions. The new set replaces
  // the old one completely, leaving fs:exists as the only operation allowed in it.
  adjustContext = [](ApplicationContext& context) {
    PermissionSet reduced;
    reduced.allow("fs", {"exists"});
    context.permissions = reduced;
  };
  AppHandle limited = makeApp();
  EXPECT_TRUE(call(limited, "fs:exists", {{"path", settings.string()}}).ok);
  // The settings folder is within the file scope, as the exists call just showed, so this refusal
  // comes from the permission set and not from the path.
  EXPECT_EQ(call(limited, "fs:read_text_file", {{"path", settings.string()}}).error,
            "fs.read_text_file not allowed");
  EXPECT_EQ(call(limited, "process:restart", nullptr).error, "process.restart not allowed");
  // The host's own commands need no permission.
  EXPECT_EQ(call(limited, "clipboard_file_status", nullptr).value,
            nlohmann::json({{"kind", "none"}}));
}

}  // namespace
}  // namespace zek::host::testing
