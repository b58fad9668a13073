#include "shell/app/pixel_bytes_report.hpp"

#include <algorithm>

namespace zek {

std::uint64_t documentPixelBytes(const Document& doc) {
  const auto holding = static_cast<std::uint64_t>(std::count_if(
      doc.layers.begin(), doc.layers.end(), [](const Layer& l) { return !isGroup(l); }));
  const std::uint64_t frames = std::max<std::size_t>(doc.frames.size(), 1);
  return static_cast<std::uint64_t>(std::max(doc.width, 0)) *
         static_cast<std::uint64_t>(std::max(doc.height, 0)) * holding * frames;
}

void PixelBytesReport::update(const std::vector<std::unique_ptr<DocumentTab>>& tabs) {
  std::vector<Counted> counted;
  counted.reserve(tabs.size());
  std::uint64_t largest = 0;
  for (const auto& tab : tabs) {
    const Document& doc = tab->editor->doc();
    const Counted now{tab->editor.get(), doc.width, doc.height, doc.layers.size(),
                      doc.frames.size()};
    const auto same = std::find_if(counted_.begin(), counted_.end(), [&](const Counted& c) {
      return c.editor == now.editor && c.width == now.width && c.height == now.height &&
             c.layers == now.layers && c.frames == now.frames;
    });
    counted.push_back(now);
    counted.back().bytes = same != counted_.end() ? same->bytes : documentPixelBytes(doc);
    largest = std::max(largest, counted.back().bytes);
  }
  counted_ = std::move(counted);
  if (told_ == largest) return;
  told_ = largest;
  // A host without the agent servers has no body for the command: nothing to tell then.
  host_.invoke("agent_pixel_bytes", {{"bytes", largest}}, [](const Result<nlohmann::json>&) {});
}

}  // namespace zek
