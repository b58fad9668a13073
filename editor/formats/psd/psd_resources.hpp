#pragma once
// The image resource section of a Photoshop document, and in it the animation timeline
// ("mani" data), which readers take from resource id 4000 only.
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/model/document.hpp"
#include "formats/psd/psd_document.hpp"

namespace zek {

inline constexpr int kPsdTimelineResourceId = 4000;

// Start and end of the resource section's data; none when the file is too short, not a PSD or
// the section runs past its end.
std::optional<std::pair<std::size_t, std::size_t>> findImageResources(
    std::span<const std::uint8_t> bytes);
// The position of the resource id of the block whose data starts with "mani".
std::optional<std::size_t> findAnimationBlock(std::span<const std::uint8_t> bytes);
// The bytes to read: a copy whose animation block carries id 4000 when it carried another.
Bytes prepareTimelineBlock(const Bytes& bytes);
// That copy only when one is needed.
std::optional<Bytes> retaggedTimelineBlock(std::span<const std::uint8_t> bytes);

// The timeline in the data of an animation block; none when it holds none or is damaged.
std::optional<PsdTimeline> parseTimelineData(std::span<const std::uint8_t> data);

// The timeline resource block (id 4000): frames 1 to N (or the numbers given) with their
// delays in hundredths of a second, the active frame's index.
Bytes psdTimelineResource(const std::vector<double>& durationsMs, int activeFrame,
                          std::vector<int> frameNumbers = {});
// The file with the block added at the end of its resource section (unchanged without one).
Bytes insertImageResource(const Bytes& psd, const Bytes& block);

}  // namespace zek
