/*
 * Routes a call to its command's body, either at once on the calling thread or as a task on the
 * background pool. Decoding errors take the same reply as the body's answer, so a background
 * caller gets both on the UI thread. True means that the call was accepted; a background answer
 * may still be pending then.
 */
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include "lib/commands/command_table.hpp"

namespace zek::host {

namespace {

// Background answers reach the caller on the UI thread.
Reply onMainThread(const AppHandle& app, Reply reply) {
  return [app, reply = std::move(reply)](CommandResult result) {
    app.postToMain([reply, result = std::move(result)]() mutable { reply(std::move(result)); });
  };
}

}  // namespace

bool dispatch_command(const CommandTable& table, const AppHandle& app, std::string_view name,
                      const nlohmann::json& args, Reply reply) {
  const CommandSpec* spec = table.find(name);
  if (!spec) return false;
  if (spec->runs == Runs::Background) {
    // The task outlives this call, so it copies the handle and the arguments. It keeps only a
    // pointer to the spec, so the table must outlive the task.
    boost::asio::post(app.runtime(),
                      [spec, app, args, reply = onMainThread(app, std::move(reply))] {
                        auto decoded = decodeArgs(spec->name, spec->args, args);
                        if (auto* error = std::get_if<std::string>(&decoded)) {
                          reply(CommandResult::failure(*error));
                          return;
                        }
                        spec->async(app, std::get<DecodedArgs>(decoded), reply);
                      });
    return true;
  }
  auto decoded = decodeArgs(spec->name, spec->args, args);
  if (auto* error = std::get_if<std::string>(&decoded)) {
    reply(CommandResult::failure(*error));
    return true;
  }
  reply(spec->sync(app, std::get<DecodedArgs>(decoded)));
  return true;
}

}  // namespace zek::host
