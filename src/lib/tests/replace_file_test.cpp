#include "lib/platform/replace_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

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

}  // namespace
}  // namespace zek::host::testing
