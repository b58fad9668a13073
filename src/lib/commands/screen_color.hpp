#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <string>

#include "lib/commands/command_result.hpp"

// The screen eyedropper's answer: one reply per sampling, whoever comes first.
namespace zek::host {

// A component as a byte: clamped to 0..1, times 255, rounded half away from zero.
int sampledByte(double component);
// "#rrggbb" in lower case.
std::string sampledHex(const std::array<double, 3>& rgb);

// Holds the reply of one sampling. The first send answers; later ones are dropped. When the
// last owner lets go without a send, the reply is "channel closed".
class SampleReplySlot {
 public:
  explicit SampleReplySlot(Reply reply) : reply_(std::move(reply)) {}
  ~SampleReplySlot();
  SampleReplySlot(const SampleReplySlot&) = delete;
  SampleReplySlot& operator=(const SampleReplySlot&) = delete;
  void send(const std::optional<std::string>& answer);

 private:
  std::mutex mutex_;
  Reply reply_;
};

}  // namespace zek::host
