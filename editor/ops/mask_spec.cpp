#include <algorithm>
#include <cmath>

#include "core/selection/mask_rle.hpp"
#include "core/util/json_fields.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

using M = OpMessage;
constexpr std::int64_t kSafeInt = 9007199254740991;

Result<SelectionMask> savedMask(const Json& name, int width, int height, const Document* doc) {
  if (!doc) return fail(opRefusal(M::MaskSavedNeedsDocument));
  const std::string* text = asText(&name);
  for (const auto& saved : doc->selections) {
    if (!text || saved.name != *text) continue;
    if (saved.mask.size() != cellCount(width, height)) {
      return fail(opRefusal(M::SavedSelectionMisfit, {shown(&name)}));
    }
    return saved.mask;
  }
  return fail(opRefusal(M::UnknownSavedSelection, {shown(&name)}));
}

Result<SelectionMask> rleMask(const Json& runs, int width, int height) {
  if (!runs.is_array()) return fail(opRefusal(M::MaskRleNotArray));
  const std::size_t size = cellCount(width, height);
  SelectionMask mask(size, 0);
  std::size_t pos = 0;
  bool selected = false;
  for (const auto& run : runs) {
    auto n = jsonIntegerIn(&run, 0, kSafeInt);
    if (!n) return fail(opRefusal(M::MaskRunInvalid, {shown(&run)}));
    if (static_cast<std::uint64_t>(*n) > size - pos) return fail(opRefusal(M::MaskRleTooLong));
    if (selected) std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(pos), *n, 1);
    pos += static_cast<std::size_t>(*n);
    selected = !selected;
  }
  return mask;
}

Result<SelectionMask> rectMask(const Json& rect, int width, int height) {
  auto x = asFinite(member(&rect, "x")), y = asFinite(member(&rect, "y"));
  auto w = asFinite(member(&rect, "w")), h = asFinite(member(&rect, "h"));
  if (!x || !y || !w || !h) return fail(opRefusal(M::MaskRectInvalid));
  const double left = std::max(0.0, std::floor(*x)), top = std::max(0.0, std::floor(*y));
  const double right = std::min<double>(width, std::ceil(*x + *w));
  const double bottom = std::min<double>(height, std::ceil(*y + *h));
  if (left >= right || top >= bottom) return fail(opRefusal(M::MaskRectOutside));
  SelectionMask mask(cellCount(width, height), 0);
  for (int row = static_cast<int>(top); row < static_cast<int>(bottom); ++row) {
    auto start = mask.begin() + static_cast<std::ptrdiff_t>(row) * width;
    std::fill(start + static_cast<int>(left), start + static_cast<int>(right), 1);
  }
  return mask;
}

Result<SelectionMask> pointsMask(const Json& points, int width, int height) {
  if (!points.is_array() || points.empty()) return fail(opRefusal(M::MaskPointsEmpty));
  if (auto refused = maskPointsRefusal(points, width, height)) return fail(*refused);
  SelectionMask mask(cellCount(width, height), 0);
  for (const auto& point : points) {
    auto x = jsonIntegerIn(member(&point, "x"), -kSafeInt, kSafeInt);
    auto y = jsonIntegerIn(member(&point, "y"), -kSafeInt, kSafeInt);
    if (!x || !y) return fail(opRefusal(M::MaskPointInvalid));
    if (*x < 0 || *y < 0 || *x >= width || *y >= height) {
      return fail(opRefusal(M::MaskPointOutOfBounds,
                            {shown(member(&point, "x")), shown(member(&point, "y"))}));
    }
    mask[static_cast<std::size_t>(*y * width + *x)] = 1;
  }
  return mask;
}

}  // namespace

std::optional<Failure> maskPointsRefusal(const Json& points, int width, int height) {
  const std::size_t most = cellCount(width, height);
  if (!points.is_array() || points.size() <= most) return std::nullopt;
  return opRefusal(M::MaskTooManyPoints, {std::to_string(points.size()), std::to_string(most),
                                          std::to_string(width), std::to_string(height)});
}

Result<SelectionMask> resolveMask(const Json& spec, int width, int height, const Document* doc) {
  if (!spec.is_object()) return fail(opRefusal(M::MaskNotObject));
  if (member(&spec, "selection")) return fail(opRefusal(M::MaskSelection));
  if (const Json* name = member(&spec, "saved")) return savedMask(*name, width, height, doc);
  if (const Json* runs = member(&spec, "rle")) return rleMask(*runs, width, height);
  if (const Json* rect = member(&spec, "rect")) return rectMask(*rect, width, height);
  if (const Json* points = member(&spec, "points")) return pointsMask(*points, width, height);
  return fail(opRefusal(M::MaskInvalid));
}

Result<std::optional<SelectionMask>> resolveOptionalMask(const Json* spec, int width, int height,
                                                         const Document* doc) {
  if (!spec) return std::optional<SelectionMask>{};
  auto mask = resolveMask(*spec, width, height, doc);
  if (!mask) return fail(mask.failure());
  return std::optional<SelectionMask>{std::move(mask.value())};
}

}  // namespace zek
