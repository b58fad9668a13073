#include <pthread.h>

#include "lib/app/startup.hpp"

namespace zek::host {

namespace {

void* runBody(void* arg) {
#ifdef __linux__
  pthread_setname_np(pthread_self(), "gen-context");
#elif defined(__APPLE__)
  pthread_setname_np("gen-context");
#endif
  (*static_cast<const std::function<void()>*>(arg))();
  return nullptr;
}

}  // namespace

int runOnStartupThread(std::size_t stackBytes, const std::function<void()>& body) {
  pthread_attr_t attr;
  int error = pthread_attr_init(&attr);
  if (error != 0) return error;
  error = pthread_attr_setstacksize(&attr, stackBytes);
  pthread_t thread{};
  if (error == 0) {
    error = pthread_create(&thread, &attr, runBody, const_cast<std::function<void()>*>(&body));
  }
  pthread_attr_destroy(&attr);
  if (error != 0) return error;
  return pthread_join(thread, nullptr);
}

}  // namespace zek::host
