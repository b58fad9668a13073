#include <algorithm>
#include <unordered_set>

#include "core/model/labels.hpp"
#include "core/model/meta.hpp"
#include "core/selection/mask_rle.hpp"
#include "core/util/ids.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/utf16.hpp"
#include "formats/zek/file_messages.hpp"
#include "formats/zek/read_parts.hpp"

namespace zek::zekfile {
namespace {

const Json* listOrNull(const Json* list) {
  return list && list->is_array() ? list : nullptr;
}

// A non-blank name, trimmed, that no earlier entry took.
std::optional<std::string> uniqueTrimmedName(const Json& entry,
                                             std::unordered_set<std::string>& taken) {
  const std::string* name = jsonText(jsonMember(entry, "name"));
  if (!name || isBlank(*name)) return std::nullopt;
  std::string trimmed = trimSpaces(*name);
  if (!taken.insert(trimmed).second) return std::nullopt;
  return trimmed;
}

std::optional<RampCycle> readCycle(const Json* cycle) {
  auto step = jsonIntegerIn(jsonMember(cycle, "stepMs"), minCycleStepMs, maxCycleStepMs);
  const std::string* direction = jsonText(jsonMember(cycle, "direction"));
  if (!step || !direction ||
      std::find(playbackDirections.begin(), playbackDirections.end(), *direction) ==
          playbackDirections.end()) {
    return std::nullopt;
  }
  return RampCycle{static_cast<int>(*step), *direction, isJsonTrue(jsonMember(cycle, "enabled"))};
}

std::optional<std::vector<int>> readRampIndices(const Json* list, std::size_t paletteLength) {
  if (!list || !list->is_array() || list->size() < 2) return std::nullopt;
  std::vector<int> indices;
  std::unordered_set<std::int64_t> seen;
  for (const auto& entry : *list) {
    auto index = jsonIntegerIn(&entry, 1, static_cast<std::int64_t>(paletteLength) - 1);
    if (!index || !seen.insert(*index).second) return std::nullopt;
    indices.push_back(static_cast<int>(*index));
  }
  return indices;
}

}  // namespace

std::vector<FrameTag> readTags(const Json* list, const std::vector<Frame>& frames) {
  std::vector<FrameTag> tags;
  if (!listOrNull(list)) return tags;
  for (const auto& entry : *list) {
    auto from = positionIn(jsonMember(entry, "from"), frames.size());
    auto to = positionIn(jsonMember(entry, "to"), frames.size());
    const std::string* name = jsonText(jsonMember(entry, "name"));
    if (!from || !to || !name || name->empty()) continue;
    const std::string* direction = jsonText(jsonMember(entry, "direction"));
    const std::string* color = jsonText(jsonMember(entry, "color"));
    tags.push_back(
        {newId("tag"), *name, frames[*from].id, frames[*to].id, direction ? *direction : "forward",
         color ? *color : std::string(tagColorCycle[tags.size() % tagColorCycle.size()])});
  }
  return tags;
}

std::vector<Ramp> readRamps(const Json* list, std::size_t paletteLength) {
  std::vector<Ramp> ramps;
  if (!listOrNull(list)) return ramps;
  for (const auto& entry : *list) {
    const std::string* name = jsonText(jsonMember(entry, "name"));
    auto indices = readRampIndices(jsonMember(entry, "indices"), paletteLength);
    if (!name || name->empty() || !indices) continue;
    ramps.push_back(
        {newId("ramp"), *name, std::move(*indices), readCycle(jsonMember(entry, "cycle"))});
  }
  return ramps;
}

std::vector<Slice> readSlices(const Json* list) {
  std::vector<Slice> slices;
  if (!listOrNull(list)) return slices;
  std::unordered_set<std::string> taken;
  for (const auto& entry : *list) {
    auto x = jsonIntegerIn(jsonMember(entry, "x"), kIntMin, kIntMax);
    auto y = jsonIntegerIn(jsonMember(entry, "y"), kIntMin, kIntMax);
    auto w = jsonIntegerIn(jsonMember(entry, "w"), 1, kIntMax);
    auto h = jsonIntegerIn(jsonMember(entry, "h"), 1, kIntMax);
    const std::string* name = jsonText(jsonMember(entry, "name"));
    if (!x || !y || !w || !h || !name || isBlank(*name)) continue;
    auto unique = uniqueTrimmedName(entry, taken);
    if (!unique) continue;
    const Json* exported = jsonMember(entry, "export");
    slices.push_back({newId("slice"), *unique, static_cast<int>(*x), static_cast<int>(*y),
                      static_cast<int>(*w), static_cast<int>(*h),
                      !(exported && exported->is_boolean() && !exported->get<bool>())});
  }
  return slices;
}

Result<std::vector<SavedSelection>> readSelections(const Json* list, int width, int height,
                                                   PixelBudget& budget) {
  std::vector<SavedSelection> selections;
  if (!listOrNull(list)) return selections;
  const auto length = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::unordered_set<std::string> taken;
  for (const auto& entry : *list) {
    const Json* rle = jsonMember(entry, "rle");
    if (!rle) continue;
    const std::string* name = jsonText(jsonMember(entry, "name"));
    if (!name || isBlank(*name) || taken.count(trimSpaces(*name))) continue;
    if (!budget.canTake(length)) return fail(file_messages::overBudget());
    auto mask = decodeMaskRle(*rle, length);
    if (!mask) continue;
    budget.take(length);
    auto unique = uniqueTrimmedName(entry, taken);
    selections.push_back({newId("sel"), *unique, std::move(*mask)});
  }
  return selections;
}

}  // namespace zek::zekfile
