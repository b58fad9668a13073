#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "lib/platform/os_error.hpp"
#include "lib/platform/system_services.hpp"

extern char** environ;

namespace zek::host {

namespace {

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

}  // namespace

std::optional<std::string> SystemUrlLauncher::open(const std::string& url) {
  std::string program = kOpener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
  if (error != 0) return osErrorText(error);
  // The opener is not waited for; a watcher only collects its exit so that it leaves no
  // zombie behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return std::nullopt;
}

}  // namespace zek::host
