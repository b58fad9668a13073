#pragma once
#include <functional>
#include <string_view>

#include "lib/commands/app_handle.hpp"

namespace zek::host {

// The platform operations the editor calls by name, "<service>:<operation>"
// ("fs:read_text_file", "dialog:open", "clipboard:write_text" …), each admitted only when the
// main window's permission set lists it. File operations consult the file-system scope; files
// picked in a dialog join it. Answers false, without answering the call, for a name that is
// no platform operation of this host.
bool invokePlatformOperation(const AppHandle& app, std::string_view name,
                             const nlohmann::json& args, const Reply& reply);

// One operation: it answers through the reply, at once or (dialogs) later on the UI thread.
using PlatformOperation =
    std::function<void(const AppHandle&, const nlohmann::json& args, const Reply&)>;

struct PlatformOperationEntry {
  std::string_view service;
  std::string_view operation;
  PlatformOperation run;
};

// The operations of each service, in one table per file.
std::vector<PlatformOperationEntry> fileOperations();
std::vector<PlatformOperationEntry> dialogOperations();
std::vector<PlatformOperationEntry> clipboardAndProcessOperations();
std::vector<PlatformOperationEntry> updateOperations();

}  // namespace zek::host
