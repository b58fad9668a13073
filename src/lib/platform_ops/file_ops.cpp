#include <filesystem>

#include "core/model/planned_pixels.hpp"
#include "lib/commands/agent_paths.hpp"
#include "lib/commands/args.hpp"
#include "lib/commands/bodies.hpp"
#include "lib/commands/messages.hpp"
#include "lib/platform/os_error.hpp"
#include "lib/platform/replace_file.hpp"
#include "lib/platform/text_file.hpp"
#include "lib/platform_ops/platform_ops.hpp"
#include "lib/scope/fs_scope.hpp"

namespace zek::host {

namespace fs = std::filesystem;

namespace {

// The `path` argument, resolved, when the scope admits it; else the call is answered with
// the refusal. Operations act on the resolved path, so a link is followed to what the scope
// admitted and never replaced or removed itself.
std::optional<fs::path> scopedPath(const AppHandle& app, const char* operation,
                                   const nlohmann::json& args, const Reply& reply) {
  auto decoded = decodeArgs(operation, {{"path", ArgType::Text}}, args);
  if (auto* error = std::get_if<std::string>(&decoded)) {
    reply(CommandResult::failure(*error));
    return std::nullopt;
  }
  fs::path path = std::get<DecodedArgs>(decoded).text("path");
  auto resolved = app.scope().admitted(path);
  if (!resolved) reply(CommandResult::failure(scopeRefusal(path)));
  return resolved;
}

bool flag(const nlohmann::json& args, const char* key) {
  auto it = args.is_object() ? args.find(key) : args.end();
  return args.is_object() && it != args.end() && it->is_boolean() && it->get<bool>();
}

void answer(const Reply& reply, const std::error_code& ec, nlohmann::json value = nullptr) {
  reply(ec ? CommandResult::failure(osErrorText(ec)) : CommandResult::success(std::move(value)));
}

// The bytes of a write: a JSON binary value or a list of bytes.
std::optional<std::string> bytesOf(const nlohmann::json& args, const Reply& reply) {
  auto it = args.is_object() ? args.find("data") : args.end();
  if (args.is_object() && it != args.end() && it->is_binary()) {
    const auto& binary = it->get_binary();
    return std::string(binary.begin(), binary.end());
  }
  auto decoded = decodeArgs("fs:write_file", {{"data", ArgType::ByteList}}, args);
  if (auto* error = std::get_if<std::string>(&decoded)) {
    reply(CommandResult::failure(*error));
    return std::nullopt;
  }
  const auto& bytes = std::get<DecodedArgs>(decoded).bytes("data");
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<PlatformOperationEntry> fileOperations() {
  return {
      {"fs", "exists",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         if (auto path = scopedPath(app, "fs:exists", args, reply)) {
           std::error_code ec;
           reply(CommandResult::success(fs::exists(*path, ec)));
         }
       }},
      {"fs", "mkdir",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         if (auto path = scopedPath(app, "fs:mkdir", args, reply)) {
           std::error_code ec;
           if (flag(args, "recursive")) {
             fs::create_directories(*path, ec);
           } else if (!fs::create_directory(*path, ec) && !ec) {
             ec = std::make_error_code(std::errc::file_exists);
           }
           answer(reply, ec);
         }
       }},
      {"fs", "read_dir",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         if (auto path = scopedPath(app, "fs:read_dir", args, reply)) {
           std::error_code ec;
           nlohmann::json entries = nlohmann::json::array();
           for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
             std::error_code ignored;
             entries.push_back({{"isDirectory", it->is_directory(ignored)},
                                {"isFile", it->is_regular_file(ignored)},
                                {"isSymlink", it->is_symlink(ignored)},
                                {"name", it->path().filename().string()}});
           }
           answer(reply, ec, std::move(entries));
         }
       }},
      {"fs", "read_file",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         if (auto path = scopedPath(app, "fs:read_file", args, reply)) {
           TextRead read = readWholeFile(*path, kMaxReadFileBytes);
           if (read.status != TextReadStatus::Ok)
             return reply(CommandResult::failure(msg::fileReadRefusal(read, kMaxReadFileBytes)));
           const std::string& bytes = read.text;
           reply(CommandResult::success(nlohmann::json::binary({bytes.begin(), bytes.end()})));
         }
       }},
      {"fs", "read_text_file",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         if (auto path = scopedPath(app, "fs:read_text_file", args, reply)) {
           // A document file (the longest text the editor reads) at the most.
           TextRead read = readTextFile(*path, kMaxDocumentFileBytes);
           if (read.status != TextReadStatus::Ok)
             return reply(
                 CommandResult::failure(msg::fileReadRefusal(read, kMaxDocumentFileBytes)));
           // A document opened: what killed saves of it left beside it goes.
           if (agent_paths::isAbsoluteZekPath(path->native())) removeLeftTemporaries(*path);
           reply(CommandResult::success(std::move(read.text)));
         }
       }},
      {"fs", "remove",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         if (auto path = scopedPath(app, "fs:remove", args, reply)) {
           std::error_code ec;
           if (flag(args, "recursive")) {
             fs::remove_all(*path, ec);
           } else if (!fs::remove(*path, ec) && !ec) {
             ec = std::make_error_code(std::errc::no_such_file_or_directory);
           }
           answer(reply, ec);
         }
       }},
      {"fs", "write_file",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         if (auto path = scopedPath(app, "fs:write_file", args, reply)) {
           auto bytes = bytesOf(args, reply);
           if (!bytes) return;
           auto error = replaceFile(*path, *bytes);
           reply(error ? CommandResult::failure(*error) : CommandResult::success());
         }
       }},
      {"fs", "write_text_file",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         if (auto path = scopedPath(app, "fs:write_text_file", args, reply)) {
           auto decoded = decodeArgs("fs:write_text_file", {{"contents", ArgType::Text}}, args);
           if (auto* error = std::get_if<std::string>(&decoded)) {
             return reply(CommandResult::failure(*error));
           }
           auto error = replaceFile(*path, std::get<DecodedArgs>(decoded).text("contents"));
           reply(error ? CommandResult::failure(*error) : CommandResult::success());
         }
       }},
  };
}

}  // namespace zek::host
