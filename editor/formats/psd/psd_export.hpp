#pragma once
// A document as a Photoshop document: the layers of one frame, one group per frame, or one
// layer tree with per-frame visibility and a timeline, so that the file plays as a frame
// animation. The merged image and, in an animation, the layer records' own visibility show the
// chosen frame; a hidden layer is shown in no frame of the timeline.
#include <optional>
#include <string>

#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

struct PsdExportOptions {
  std::optional<std::string> frameId;  // the chosen frame; the first when absent or unknown
  std::string frames = "current";      // "current", "groups" or "animation"
};

// The caller passes the document as seen through its active palette variant.
Result<Bytes> encodePsd(const Document& doc, const PsdExportOptions& options = {});

}  // namespace zek
