#include "lib/platform/replace_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include "lib/tests/host_fixture.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A save of `temp` that dies before its rename: a process that holds the temporary file
// locked, as a save does, and is killed.
void killedSave(const fs::path& temp) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ::flock(fd, LOCK_EX);
    [[maybe_unused]] auto written = ::write(fd, "half", 4);
    [[maybe_unused]] auto told = ::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(ReplaceFile, ASaveRemovesWhatKilledSavesOfTheSameFileLeftAndNothingElse) {
  TempHome home;
  const fs::path folder = home.path / "art";
  const fs::path target = folder / "hero.zek";
  writeText(target, "old");
  killedSave(folder / ".hero.zek.777.tmp");
  writeText(folder / ".hero.zek.12.tmp", "left by a kill");
  // A save of the same file at work in this process holds its temporary file locked.
  writeText(folder / ".hero.zek.5.tmp", "being written");
  const int working = ::open((folder / ".hero.zek.5.tmp").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(working, LOCK_EX), 0);
  for (const char* other :
       {".other.zek.1.tmp", ".hero.zek.x.tmp", "hero.zek.2.tmp", ".hero.zek..tmp"}) {
    writeText(folder / other, "not ours");
  }

  ASSERT_EQ(replaceFile(target, "new"), std::nullopt);
  EXPECT_EQ(readText(target), "new");
  EXPECT_EQ(namesIn(folder),
            (std::vector<std::string>{".hero.zek..tmp", ".hero.zek.5.tmp", ".hero.zek.x.tmp",
                                      ".other.zek.1.tmp", "hero.zek", "hero.zek.2.tmp"}));
  ::close(working);
}

// The host's file log, caught for one test.
class FilesLog {
 public:
  FilesLog() {
    spdlog::drop("files");
    auto logger = std::make_shared<spdlog::logger>(
        "files", std::make_shared<spdlog::sinks::ostream_sink_mt>(out_));
    logger->set_pattern("%l %v");
    spdlog::register_logger(logger);
  }
  ~FilesLog() { spdlog::drop("files"); }
  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

// Opening a document removes what a save killed in its write phase left beside it, says so in
// the log, and leaves alone what only looks like one of its temporary files: another document's,
// a FIFO (which an open would wait on) and a link.
class ReplaceFileHost : public HostTest {};

TEST_F(ReplaceFileHost, OpeningADocumentRemovesWhatKilledSavesOfItLeft) {
  AppHandle app = makeApp();
  const fs::path folder = home.path / ".zek" / "art";
  const fs::path doc = folder / "hero.zek";
  writeText(doc, "{}");
  killedSave(folder / ".hero.zek.41.tmp");
  killedSave(folder / ".hero.zek.42.tmp");
  writeText(folder / ".other.zek.7.tmp", "another document's");
  ASSERT_EQ(::mkfifo((folder / ".hero.zek.8.tmp").c_str(), 0600), 0);
  fs::create_symlink(doc, folder / ".hero.zek.9.tmp");
  FilesLog log;
  for (const char* command : {"fs:read_text_file", "agent_read_zek"}) {
    const CommandResult read = call(app, command, {{"path", doc.string()}});
    ASSERT_TRUE(read.ok) << command << ": " << read.error;
  }
  EXPECT_EQ(namesIn(folder), (std::vector<std::string>{".hero.zek.8.tmp", ".hero.zek.9.tmp",
                                                       ".other.zek.7.tmp", "hero.zek"}));
  EXPECT_EQ(log.text(),
            "info removed 2 temporary files that unfinished saves of " + doc.string() + " left\n");
  // A save finds nothing more to remove and says nothing.
  ASSERT_EQ(replaceFile(doc, "{\"v\":1}"), std::nullopt);
  EXPECT_EQ(log.text().find('\n'), log.text().size() - 1);
}

// Only a missing or regular file is replaced: a FIFO, a folder or a name with a control
// character is refused, and nothing is left beside it.
TEST(ReplaceFile, RefusesWhatIsNotARegularFileOrAPlainName) {
  TempHome home;
  const fs::path fifo = home.path / "pipe.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(home.path / "folder.png");
  struct Case {
    const char* name;
    const char* refusal;
  };
  const Case cases[] = {
      {"pipe.png", "target is not a regular file (only a missing or regular file is written)"},
      {"folder.png", "Is a directory (os error 21)"},
      {"x.png\n", "file name contains the control character U+000A"},
      {"a\x7f.png", "file name contains the control character U+007F"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replaceFile(home.path / c.name, "bytes"), c.refusal) << c.name;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(namesIn(home.path), (std::vector<std::string>{"folder.png", "pipe.png"}));
}

}  // namespace
}  // namespace zek::host::testing
