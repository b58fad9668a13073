#include "shell/app/tab_floats.hpp"

#include <QByteArray>
#include <QImage>
#include <algorithm>

namespace zek {

namespace {

constexpr double kDocZoom[2] = {1, 20};
constexpr double kImageZoom[2] = {0.05, 8};

bool pngDecodes(const std::string& base64) {
  const auto bytes = QByteArray::fromBase64(QByteArray::fromStdString(base64),
                                            QByteArray::AbortOnBase64DecodingErrors);
  QImage image;
  return !bytes.isEmpty() && image.loadFromData(bytes, "PNG");
}

double clampInto(double v, double hi) {
  return std::clamp(v, 0.0, std::max(0.0, hi));
}

}  // namespace

std::size_t TabFloats::restore(const std::string& tabId, const nlohmann::ordered_json& file,
                               std::optional<StageSize> stage) {
  const double width = stage ? stage->width : kUnknownStageExtent;
  const double height = stage ? stage->height : kUnknownStageExtent;
  std::vector<FileFloat> kept;
  for (FileFloat entry : readFloats(file)) {
    const bool image = entry.kind == FileFloat::Kind::Image;
    if (image && !pngDecodes(entry.png)) continue;
    entry.x = clampInto(entry.x, width - 48);
    entry.y = clampInto(entry.y, height - 24);
    const double* range = image ? kImageZoom : kDocZoom;
    entry.zoom = std::clamp(entry.zoom, range[0], range[1]);
    kept.push_back(std::move(entry));
  }
  if (kept.empty()) return 0;
  auto& list = byTab_[tabId];
  list.insert(list.end(), kept.begin(), kept.end());
  return kept.size();
}

std::optional<nlohmann::ordered_json> TabFloats::saved(const std::string& tabId) const {
  const auto* list = entries(tabId);
  if (!list || list->empty()) return std::nullopt;
  return writeFloats(*list);
}

const std::vector<FileFloat>* TabFloats::entries(const std::string& tabId) const {
  auto it = byTab_.find(tabId);
  return it == byTab_.end() ? nullptr : &it->second;
}

void TabFloats::prune(const std::set<std::string>& openTabIds) {
  std::erase_if(byTab_, [&](const auto& item) { return !openTabIds.count(item.first); });
}

}  // namespace zek
