#pragma once
#include <spdlog/logger.h>
#include <memory>
#include <string_view>

namespace zek::host {

// Sends log lines to standard error; the start-up installs this once.
void installStderrLogging();

// The logger of one module ("mcp_http", "bridge" …), writing where the installed logging
// writes. Created on first use.
std::shared_ptr<spdlog::logger> moduleLogger(std::string_view target);

}  // namespace zek::host
