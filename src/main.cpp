#include "lib/app/main_window.hpp"
#include "lib/app/startup.hpp"

int main(int argc, char** argv) {
  zek::host::ignoreBrokenPipe();
  zek::host::HostBuilder builder;
  // The agent bridge and the MCP server register their states, the bodies of their commands
  // and their server tasks here, each through an install function taking the builder.
  return zek::host::run(argc, argv, std::move(builder), zek::host::createPlaceholderWindow);
}
