/*
 * Runs one tool call: the name is looked up in a fixed table, the arguments are cut down to what
 * the row names, the router method runs, and its answer is wrapped as a tool result. An unknown
 * name fails the call before anything is routed, while a failure from the method becomes a result
 * marked isError. The answer may come after callAgentTool has returned, so the callback owns what
 * it needs.
 */
#include <array>
#include <string_view>

#include "agent/router/agent_messages.hpp"
#include "agent/tools/agent_tools.hpp"
#include "core/util/json.hpp"
#include "core/util/json_set_member.hpp"
#include "core/util/json_write.hpp"
#include "core/util/message_values.hpp"

namespace zek {
namespace {

enum class Answer { Text, Image };

struct ToolRoute {
  std::string_view tool;
  const char* method;
  // The members passed to the method; empty: the whole argument object as it came.
  std::array<const char*, 2> members;
  Answer answer = Answer::Text;
};

// A tool listed by agentTools() needs a row here, or calling it is answered as unknown. The order
// of the rows does not affect the lookup.
constexpr std::array<ToolRoute, 12> kRoutes{{
    {"zek_describe", "describe", {"documentId", nullptr}},
    {"zek_apply_op", "applyOp", {"op", "documentId"}},
    {"zek_apply_ops", "applyOps", {"ops", "documentId"}},
    {"zek_read_pixels", "readPixels", {}},
    {"zek_screenshot", "screenshot", {}, Answer::Image},
    {"zek_export_spritesheet", "exportSpriteSheet", {}},
    {"zek_set_reference", "setReference", {}},
    {"zek_undo", "undo", {"documentId", nullptr}},
    {"zek_redo", "redo", {"documentId", nullptr}},
    {"zek_open_document", "openDocument", {}},
    {"zek_save_document", "saveDocument", {}},
    {"zek_export_file", "exportFile", {}},
}};

const ToolRoute* findRoute(const Json* name) {
  // The type check comes first because get_ref throws on a value that is not a string.
  if (!name || !name->is_string()) return nullptr;
  for (const auto& route : kRoutes) {
    if (route.tool == name->get_ref<const std::string&>()) return &route;
  }
  return nullptr;
}

// Only the named members, those present; a value that is not an object has none.
Json pickMembers(Json args, const ToolRoute& route) {
  // An empty first slot stands for the whole value, so a tool that takes a single member must name
  // it in slot 0 and leave slot 1 null.
  if (!route.members[0]) return args;
  Json out = Json::object();
  if (!args.is_object()) return out;
  for (const char* key : route.members) {
    if (!key) continue;
    auto it = args.find(key);
    if (it != args.end()) setJsonMember(out, key, std::move(*it));
  }
  return out;
}

// Gives null for a missing member, so the screenshot text keeps its three keys whatever the answer
// held.
Json member(const Json& value, const char* key) {
  auto it = value.is_object() ? value.find(key) : value.end();
  return it == value.end() ? Json() : *it;
}

// [image, text {width, height, scale}].
Json screenshotResult(const Json& shot) {
  const Json size{{"width", member(shot, "width")},
                  {"height", member(shot, "height")},
                  {"scale", member(shot, "scale")}};
  return {{"content",
           Json::array(
               {Json{{"type", "image"}, {"data", member(shot, "png")}, {"mimeType", "image/png"}},
                Json{{"type", "text"}, {"text", dumpJson(size)}}})}};
}

}  // namespace

Json toolTextResult(Json value) {
  // A string is moved out as it is, since dumpJson would put it in quotes.
  std::string text = value.is_string() ? std::move(value.get_ref<std::string&>()) : dumpJson(value);
  value = nullptr;  // what the text was written from goes before the text travels on
  Json content = Json::object();
  setJsonMember(content, "type", "text");
  setJsonMember(content, "text", std::move(text));
  Json list = Json::array();
  list.push_back(std::move(content));
  Json out = Json::object();
  setJsonMember(out, "content", std::move(list));
  return out;
}

Json toolErrorResult(const std::string& message) {
  return {{"content", Json::array({Json{{"type", "text"}, {"text", "Error: " + message}}})},
          {"isError", true}};
}

void callAgentTool(const Json* name, Json args, const AgentRoute& route, AgentDone done) {
  const ToolRoute* tool = findRoute(name);
  if (!tool) {
    done(fail(agentMessage(AgentMessage::UnknownTool, {quotedText(valueAsText(name))})));
    return;
  }
  const Answer answer = tool->answer;
  route(tool->method, pickMembers(std::move(args), *tool),
        [answer, done = std::move(done)](AgentOutcome out) {
          if (!out) return done(toolErrorResult(out.error()));
          done(answer == Answer::Image ? screenshotResult(*out)
                                       : toolTextResult(std::move(out).value()));
        });
}

}  // namespace zek
