#pragma once
// The files each kind of export writes, in order, with the fields its answer carries.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/host/export_writer.hpp"
#include "core/util/json.hpp"

namespace zek {

struct ExportRequest {
  std::shared_ptr<const Document> doc;  // seen through its active palette variant
  const Json& params;
  std::string documentPath;
  std::string stem;
  int scale = 1;                                  // checked: 1, 2, 4 or 8
  std::optional<std::vector<EntityId>> frameIds;  // checked: each names a frame
};

Result<ExportPlan> planPngExport(const ExportRequest& request);
Result<ExportPlan> planGifExport(const ExportRequest& request);
Result<ExportPlan> planSequenceExport(const ExportRequest& request);
Result<ExportPlan> planSpriteSheetExport(const ExportRequest& request);
Result<ExportPlan> planAutotileExport(const ExportRequest& request);

// The `to` member, or the default when it is absent or null.
Json exportTarget(const Json& params, const std::string& fallback);

}  // namespace zek
