// The methods that only read a document: its summary, its pixels and the pictures an agent
// gets back in its answer. None of them records an agent touch.
#include "agent/capture/agent_capture.hpp"
#include "agent/describe_context.hpp"
#include "agent/router/agent_messages.hpp"
#include "agent/router/agent_router.hpp"
#include "agent/router/agent_target.hpp"
#include "agent/router/describe_payload.hpp"
#include "core/model/spans.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/json_write.hpp"
#include "core/util/message_values.hpp"
#include "ops/describe.hpp"

namespace zek {
namespace {

// An optional text member as the reader takes it: absent stays absent, any other value is
// looked up by its printed form (so null reads "null" and names nothing).
std::optional<std::string> optionalText(const Json& params, std::string_view name) {
  const Json* value = jsonMember(params, name);
  if (!value) return std::nullopt;
  return valueAsText(*value);
}

}  // namespace

AgentCapture standardAgentCapture() {
  AgentCapture capture;
  capture.renderScreenshot = [](const DocumentEditor& editor, const std::string& frameId,
                                const Json& scale) {
    // The router refuses a scale that is not a number; one reaching here all the same draws
    // at 1.
    const double s = scale.is_number() ? scale.get<double>() : 1.0;
    return renderScreenshot(editor, frameId, s);
  };
  capture.buildSpriteSheet = [](const DocumentEditor& editor, const Json& params) {
    return buildAgentSpriteSheet(editor, params);
  };
  return capture;
}

void AgentRouter::describe(AgentContext& c, Json& params, AgentDone done) {
  describeAs(c, params, false, std::move(done));
}

void AgentRouter::describeText(AgentContext& c, Json& params, AgentDone done) {
  describeAs(c, params, true, std::move(done));
}

void AgentRouter::describeAs(AgentContext& c, Json& params, bool asText, AgentDone done) {
  auto target = resolveAgentTarget(c, params);
  if (!target) return done(fail(target.error()));
  DescribeRequest request{*target->editor, target->active, documentIdOf(params), asText};
  auto described = buildDescribePayload(c, request);
  AgentDone answer = later(std::move(done));
  if (asText) {
    // The layers as they were when asked, written into their place of the finished payload.
    auto layers = std::make_shared<std::string>(std::move(described.layersText));
    answer = [layers, answer = std::move(answer)](AgentOutcome out) {
      if (!out) return answer(std::move(out));
      answer(Json(dumpJsonAround(*out, "layers", std::move(*layers))));
    };
  }
  if (!services_.attachStyleGuide) return answer(std::move(described.payload));
  services_.attachStyleGuide(std::move(described.payload), std::move(described.anchor),
                             std::move(answer));
}

void AgentRouter::readPixels(AgentContext& c, Json& params, AgentDone done) {
  auto target = resolveAgentTarget(c, params);
  if (!target) return done(fail(target.error()));
  for (const char* id : {"frameId", "layerId"}) {
    if (auto refused = memberTooLong(params, id, kLongestId)) return done(*refused);
  }
  ReadPixelsOptions options{optionalText(params, "frameId"), optionalText(params, "layerId"),
                            std::nullopt};
  const Json* format = jsonMember(params, "format");
  if (format) options.format = format->is_string() ? format->get<std::string>() : "";
  OpResult result = zek::readPixels(target->editor->doc(), options);
  if (!opOk(result)) {
    const std::string* error = jsonText(jsonMember(result, "error"));
    return done(fail(error ? *error : std::string()));
  }
  if (format && !format->is_string()) result["format"] = *format;  // echoed as given
  done(std::move(result));
}

void AgentRouter::screenshot(AgentContext& c, Json& params, AgentDone done) {
  auto target = resolveAgentTarget(c, params);
  if (!target) return done(fail(target.error()));
  if (auto refused = memberTooLong(params, "frameId", kLongestId)) return done(*refused);
  const Document& doc = target->editor->doc();
  const Json* frameId = jsonMember(params, "frameId");
  std::string frame = frameId ? valueAsText(*frameId) : std::string("undefined");
  if (!frameId && !doc.frames.empty()) frame = doc.frames.front().id;
  const bool known = (!frameId || frameId->is_string()) && frameIndex(doc, frame) >= 0;
  if (!known) return done(fail(agentMessage(AgentMessage::UnknownFrame, {quotedText(frame)})));
  if (!services_.capture.renderScreenshot) {
    return done(fail(agentMessage(AgentMessage::ScreenshotUnavailable)));
  }
  // A scale that is no number, or no enlargement, is refused rather than drawn at 1; a larger
  // one than the canvas allows is cut to it, and the answer says the scale used.
  const Json* scale = jsonMember(params, "scale");
  if (scale && (!isFiniteNumber(scale) || scale->get<double>() < 1)) {
    return done(
        fail(agentMessage(AgentMessage::ScreenshotScale, {quotedText(valueAsJsonText(*scale))})));
  }
  done(services_.capture.renderScreenshot(*target->editor, frame, scale ? *scale : Json(8)));
}

void AgentRouter::exportSpriteSheet(AgentContext& c, Json& params, AgentDone done) {
  auto target = resolveAgentTarget(c, params);
  if (!target) return done(fail(target.error()));
  if (!services_.capture.buildSpriteSheet) {
    return done(fail(agentMessage(AgentMessage::SpriteSheetUnavailable)));
  }
  done(services_.capture.buildSpriteSheet(*target->editor, params));
}

}  // namespace zek
