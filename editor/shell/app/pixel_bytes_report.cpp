#include "shell/app/pixel_bytes_report.hpp"

#include <algorithm>

#include "core/model/planned_pixels.hpp"

namespace zek {

void PixelBytesReport::update(const std::vector<std::unique_ptr<DocumentTab>>& tabs) {
  std::uint64_t largest = 0;
  for (const auto& tab : tabs) largest = std::max(largest, plannedPixels(tab->editor->doc()).bytes);
  if (told_ == largest) return;
  told_ = largest;
  // A host without the agent servers has no body for the command: nothing to tell then.
  host_.invoke("agent_pixel_bytes", {{"bytes", largest}}, [](const Result<nlohmann::json>&) {});
}

}  // namespace zek
