#include "lib/app/agent_transport.hpp"
#include "lib/app/main_window.hpp"
#include "lib/app/startup.hpp"

int main(int argc, char** argv) {
  zek::host::ignoreBrokenPipe();
  zek::host::HostBuilder builder;
  zek::host::installAgentTransport(builder);
  // The editor's shell replaces the placeholder with its own window factory.
  return zek::host::run(argc, argv, std::move(builder), zek::host::createPlaceholderWindow);
}
