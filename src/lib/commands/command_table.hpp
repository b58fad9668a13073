#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/commands/app_handle.hpp"
#include "lib/commands/args.hpp"

namespace zek::host {

// A body that runs to completion on the UI thread inside the call.
using SyncBody = std::function<CommandResult(const AppHandle&, const DecodedArgs&)>;
// A body that runs on the background runtime and answers whenever it finishes.
using AsyncBody = std::function<void(const AppHandle&, const DecodedArgs&, Reply)>;

enum class Runs { Main, Background };

struct CommandSpec {
  std::string name;
  std::vector<ArgSpec> args;
  Runs runs = Runs::Main;
  SyncBody sync;
  AsyncBody async;
};

// The native commands by exact name, with their arguments in decoding order.
class CommandTable {
 public:
  // The table with the bodies the host itself provides. Commands whose bodies come from other
  // parts of the program answer "command <name> is not available in this build" until those
  // parts install theirs.
  static CommandTable standard();

  const CommandSpec* find(std::string_view name) const;
  // Installs the body of a command of the table; false for a name outside it or a body of the
  // wrong kind for where the command runs.
  bool setBody(std::string_view name, SyncBody body);
  bool setBody(std::string_view name, AsyncBody body);
  const std::vector<CommandSpec>& commands() const { return commands_; }

 private:
  CommandSpec* findMutable(std::string_view name);
  std::vector<CommandSpec> commands_;
};

// Selects the command by its exact name; decodes its arguments (background commands do that
// on their task) and runs its body. False, without answering, for any other name.
bool dispatch_command(const CommandTable& table, const AppHandle& app, std::string_view name,
                      const nlohmann::json& args, Reply reply);

}  // namespace zek::host
