/*
 * Builds the fixed list of native commands and looks them up by name. A command listed without a
 * body gets a placeholder that answers with a failure, and setBody later replaces it. Since
 * setBody also refuses an empty body, the slot that matches a command's `runs` can be called
 * without a check, which dispatch_command relies on.
 */
#include "lib/commands/command_table.hpp"

#include "lib/commands/bodies.hpp"
#include "lib/commands/messages.hpp"

namespace zek::host {

namespace {

// The name is captured by value because the body outlives this call. Arguments are decoded before
// a body runs, so a call with bad arguments gets the decoding error, not this one.
SyncBody unavailable(std::string name) {
  return [name](const AppHandle&, const DecodedArgs&) {
    return CommandResult::failure(msg::notAvailable(name));
  };
}

AsyncBody unavailableAsync(std::string name) {
  return [name](const AppHandle&, const DecodedArgs&, Reply reply) {
    reply(CommandResult::failure(msg::notAvailable(name)));
  };
}

}  // namespace

CommandTable CommandTable::standard() {
  using enum ArgType;
  CommandTable table;
  auto main = [&](std::string name, std::vector<ArgSpec> args, SyncBody body = nullptr) {
    // Must come before the push_back below, which moves the name away.
    if (!body) body = unavailable(name);
    table.commands_.push_back({std::move(name), std::move(args), Runs::Main, std::move(body), {}});
  };
  auto background = [&](std::string name, std::vector<ArgSpec> args, AsyncBody body = nullptr) {
    if (!body) body = unavailableAsync(name);
    table.commands_.push_back({std::move(name), std::move(args), Runs::Background, {}, body});
  };
  main("write_beside", {{"anchor", Text}, {"name", Text}, {"text", Text}}, write_beside);
  main("check_beside", {{"anchor", Text}, {"name", Text}}, check_beside);
  main("agent_read_zek", {{"path", Text}}, agent_read_zek);
  main("agent_write_file", {{"docPath", Text}, {"rel", Text}, {"bytes", ByteList}},
       agent_write_file);
  main("agent_check_file", {{"docPath", Text}, {"rel", Text}}, agent_check_file);
  main("find_style_files", {{"anchor", Text}}, find_style_files);
  main("open_deeplink", {{"url", Text}}, open_deeplink);
  main("set_hand_cursor", {}, set_hand_cursor);
  background("sample_screen_color", {}, sample_screen_color);
  background("fetch_lospec_palette", {{"slug", Text}}, fetch_lospec_palette);
  main("clipboard_has_image", {}, clipboard_has_image);
  main("clipboard_file_status", {}, clipboard_file_status);
  // These last three have no body here and answer "not available" until setBody installs one.
  main("mcp_respond", {{"id", Id}, {"response", Any}});
  main("mcp_endpoint", {});
  main("agent_pixel_bytes", {{"bytes", Id}});
  return table;
}

// The pointer leads into commands_, so it holds only while the table lives and the list does not
// grow; setBody changes an entry in place.
const CommandSpec* CommandTable::find(std::string_view name) const {
  for (const auto& spec : commands_) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

CommandSpec* CommandTable::findMutable(std::string_view name) {
  // The cast is sound because this method is not const, so the entries it reaches are not const
  // either.
  return const_cast<CommandSpec*>(find(name));
}

// The number of parameters picks the overload: a callable with two is a SyncBody, one with three
// an AsyncBody.
bool CommandTable::setBody(std::string_view name, SyncBody body) {
  CommandSpec* spec = findMutable(name);
  if (!spec || spec->runs != Runs::Main || !body) return false;
  spec->sync = std::move(body);
  return true;
}

bool CommandTable::setBody(std::string_view name, AsyncBody body) {
  CommandSpec* spec = findMutable(name);
  if (!spec || spec->runs != Runs::Background || !body) return false;
  spec->async = std::move(body);
  return true;
}

}  // namespace zek::host
