#include "lib/platform_ops/platform_ops.hpp"

#include "lib/commands/messages.hpp"
#include "lib/context/application_context.hpp"

namespace zek::host {

namespace {

const std::vector<PlatformOperationEntry>& operations() {
  static const std::vector<PlatformOperationEntry> all = [] {
    std::vector<PlatformOperationEntry> out;
    for (auto part : {fileOperations(), dialogOperations(), clipboardAndProcessOperations(),
                      updateOperations()}) {
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }();
  return all;
}

}  // namespace

bool invokePlatformOperation(const AppHandle& app, std::string_view name,
                             const nlohmann::json& args, const Reply& reply) {
  auto colon = name.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view service = name.substr(0, colon), operation = name.substr(colon + 1);
  for (const auto& entry : operations()) {
    if (entry.service != service || entry.operation != operation) continue;
    if (!app.context().permissions.permits(service, operation)) {
      reply(CommandResult::failure(msg::notAllowed(service, operation)));
      return true;
    }
    try {
      entry.run(app, args, reply);
    } catch (const nlohmann::json::exception& e) {
      reply(CommandResult::failure(e.what()));
    }
    return true;
  }
  return false;
}

}  // namespace zek::host
