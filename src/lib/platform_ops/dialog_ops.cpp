#include "lib/platform/services.hpp"
#include "lib/platform_ops/platform_ops.hpp"
#include "lib/scope/fs_scope.hpp"

namespace zek::host {

namespace {

std::string textOf(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return {};
  auto it = args.find(key);
  return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flagOf(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return false;
  auto it = args.find(key);
  return it != args.end() && it->is_boolean() && it->get<bool>();
}

FileDialogRequest requestOf(const nlohmann::json& args, bool save) {
  FileDialogRequest request;
  request.save = save;
  request.multiple = !save && flagOf(args, "multiple");
  request.directory = !save && flagOf(args, "directory");
  request.title = textOf(args, "title");
  request.defaultPath = textOf(args, "defaultPath");
  if (args.is_object() && args.contains("filters") && args["filters"].is_array()) {
    for (const auto& filter : args["filters"]) {
      if (!filter.is_object()) continue;
      FileDialogFilter f{textOf(filter, "name"), {}};
      if (filter.contains("extensions") && filter["extensions"].is_array()) {
        for (const auto& ext : filter["extensions"]) {
          if (ext.is_string()) f.extensions.push_back(ext.get<std::string>());
        }
      }
      request.filters.push_back(std::move(f));
    }
  }
  return request;
}

// Picked paths join the file-system scope one by one (a picked folder with the entries
// directly inside it); cancelling answers null.
PlatformOperation pick(bool save) {
  return [save](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
    const auto& dialogs = app.platform().dialogs;
    if (!dialogs) return reply(CommandResult::failure("no dialog service"));
    FileDialogRequest request = requestOf(args, save);
    bool many = request.multiple;
    bool folder = request.directory;
    dialogs->pickFiles(request, [app, reply, many, folder](std::vector<std::string> paths) {
      if (paths.empty()) return reply(CommandResult::success(nullptr));
      for (const auto& path : paths) {
        if (folder) {
          app.scope().allowFolderEntries(path);
        } else {
          app.scope().allowFile(path);
        }
      }
      reply(CommandResult::success(many ? nlohmann::json(paths) : nlohmann::json(paths.front())));
    });
  };
}

}  // namespace

std::vector<PlatformOperationEntry> dialogOperations() {
  return {
      {"dialog", "open", pick(false)},
      {"dialog", "save", pick(true)},
      {"dialog", "message",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         const auto& dialogs = app.platform().dialogs;
         if (!dialogs) return reply(CommandResult::failure("no dialog service"));
         dialogs->message(textOf(args, "title"), textOf(args, "message"), textOf(args, "kind"),
                          [reply] { reply(CommandResult::success(nullptr)); });
       }},
  };
}

}  // namespace zek::host
