#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "lib/tests/host_fixture.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

#if defined(ZEK_EDITOR_EXE_NAME) && defined(__linux__)

// Whether the process has its own handler for the signal yet (its start-up has reached the
// event loop's set-up).
bool catches(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0) {
      unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (sig - 1)) & 1u;
    }
  }
  return false;
}

// The real executable, offscreen, with a home of its own: asked to stop like any desktop
// program at logout, it ends its event loop, cleans up and exits with status 0.
TEST(EditorProcess, StartsOffscreenAndExitsCleanlyRemovingTheDiscoveryFile) {
  TempHome home;
  fs::path discovery = home.path / ".zekeditor" / "bridge.json";
  writeText(discovery, "{\"pid\":1,\"port\":1,\"token\":\"old\"}");
  fs::path runtime = home.path / "runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);

  std::vector<std::string> env = {"HOME=" + home.path.string(),
                                  "XDG_RUNTIME_DIR=" + runtime.string(),
                                  "QT_QPA_PLATFORM=offscreen"};
  for (const char* keep : {"PATH", "LSAN_OPTIONS", "ASAN_OPTIONS"}) {
    if (const char* value = std::getenv(keep)) env.push_back(std::string(keep) + "=" + value);
  }
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // The editor is built beside this test program.
  std::string program =
      (fs::read_symlink("/proc/self/exe").parent_path() / ZEK_EDITOR_EXE_NAME).string();
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!catches(pid, SIGTERM) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(catches(pid, SIGTERM));
  // The bridge has announced itself: the old discovery file has been replaced.
  auto announced = [&] {
    std::ifstream in(discovery);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !text.empty() && text.find("\"old\"") == std::string::npos;
  };
  while (!announced() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(announced());
  // Still running: start-up did not end on its own.
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0);
  EXPECT_TRUE(fs::exists(discovery));
  ::kill(pid, SIGTERM);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal: " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(discovery));
}

#endif

}  // namespace
}  // namespace zek::host::testing
