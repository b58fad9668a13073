#include "lib/commands/args.hpp"
#include "lib/context/application_context.hpp"
#include "lib/platform/services.hpp"
#include "lib/platform_ops/platform_ops.hpp"

namespace zek::host {

namespace {

constexpr const char* kNoImage = "the clipboard holds no image";
constexpr const char* kNoText = "the clipboard holds no text";

}  // namespace

std::vector<PlatformOperationEntry> clipboardAndProcessOperations() {
  return {
      {"clipboard", "read_text",
       [](const AppHandle& app, const nlohmann::json&, const Reply& reply) {
         auto text = app.platform().clipboard ? app.platform().clipboard->readText() : std::nullopt;
         reply(text ? CommandResult::success(*text) : CommandResult::failure(kNoText));
       }},
      {"clipboard", "write_text",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         auto decoded = decodeArgs("clipboard:write_text", {{"text", ArgType::Text}}, args);
         if (auto* error = std::get_if<std::string>(&decoded)) {
           return reply(CommandResult::failure(*error));
         }
         if (app.platform().clipboard) {
           app.platform().clipboard->writeText(std::get<DecodedArgs>(decoded).text("text"));
         }
         reply(CommandResult::success());
       }},
      {"clipboard", "read_image",
       [](const AppHandle& app, const nlohmann::json&, const Reply& reply) {
         auto image =
             app.platform().clipboard ? app.platform().clipboard->readImage() : std::nullopt;
         if (!image) return reply(CommandResult::failure(kNoImage));
         reply(CommandResult::success(
             nlohmann::json{{"height", image->height},
                            {"rgba", nlohmann::json::binary(std::move(image->rgba))},
                            {"width", image->width}}));
       }},
      {"process", "restart",
       [](const AppHandle& app, const nlohmann::json&, const Reply& reply) {
         if (app.platform().process) app.platform().process->requestRestart();
         reply(CommandResult::success());
       }},
      {"app", "name",
       [](const AppHandle& app, const nlohmann::json&, const Reply& reply) {
         reply(CommandResult::success(app.context().productName));
       }},
      {"app", "version",
       [](const AppHandle& app, const nlohmann::json&, const Reply& reply) {
         reply(CommandResult::success(app.context().version));
       }},
      {"app", "identifier",
       [](const AppHandle& app, const nlohmann::json&, const Reply& reply) {
         reply(CommandResult::success(app.context().identifier));
       }},
  };
}

}  // namespace zek::host
