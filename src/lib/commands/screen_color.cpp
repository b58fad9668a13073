/*
 * Samples one screen colour on the UI thread and answers it as a hex string, or as null when
 * nothing was picked. The reply sits in a slot shared by the posted task and the sampler's
 * callback, so it is answered even if the callback is dropped without being called.
 */
#include "lib/commands/screen_color.hpp"

#include <algorithm>
#include <cmath>

#include "lib/commands/bodies.hpp"
#include "lib/commands/messages.hpp"
#include "lib/platform/services.hpp"

namespace zek::host {

int sampledByte(double component) {
  // clamp lets NaN through, and converting NaN to int is undefined.
  if (std::isnan(component)) component = 0;
  const double x = std::clamp(component, 0.0, 1.0) * 255.0;
  // The addend is the largest double below 0.5; a full 0.5 would lift the value just under 0.5 to
  // 1. A component of 0.5 gives 127.5 and ends as 128, "80" in hex.
  const double rounded = std::trunc(x + std::copysign(0.49999999999999994, x));
  return static_cast<int>(std::clamp(rounded, 0.0, 255.0));
}

std::string sampledHex(const std::array<double, 3>& rgb) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "#";
  for (double c : rgb) {
    const int byte = sampledByte(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

SampleReplySlot::~SampleReplySlot() {
  // No lock is needed, as the last owner is the only one left.
  if (reply_) reply_(CommandResult::failure("channel closed"));
}

void SampleReplySlot::send(const std::optional<std::string>& answer) {
  std::lock_guard lock(mutex_);
  Reply reply = std::move(reply_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly; later sends
  // and the destructor test for that.
  reply_ = nullptr;
  if (reply) reply(answer ? CommandResult::success(*answer) : CommandResult::success(nullptr));
}

void sample_screen_color(const AppHandle& app, const DecodedArgs&, Reply reply) {
  std::shared_ptr<ColorSampler> sampler = app.platform().colorSampler;
  if (!sampler) {
    reply(CommandResult::failure(msg::notAvailable("sample_screen_color")));
    return;
  }
  auto slot = std::make_shared<SampleReplySlot>(std::move(reply));
  app.postToMain([sampler, slot]() mutable {
    sampler->sample([slot](ColorSampler::Picked picked) {
      slot->send(picked ? std::optional(sampledHex(*picked)) : std::nullopt);
    });
  });
}

}  // namespace zek::host
