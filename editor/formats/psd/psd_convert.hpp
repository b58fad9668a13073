#pragma once
// Turning the layers of a Photoshop document into an import tree: canvas buffers, masks baked
// in, groups with their own mask flattened, and the timeline's per-frame states.
#include <map>
#include <optional>
#include <vector>

#include "formats/import/import_result.hpp"
#include "formats/psd/psd_document.hpp"
#include "formats/zek/file_limits.hpp"

namespace zek::psd {

struct Timeline {
  std::vector<int> frameIds;        // in play order
  std::vector<double> durationsMs;  // the same order
};
// The document's timeline when it has at least 2 frames.
std::optional<Timeline> psdTimeline(const PsdDocument& doc);

// The conversion takes the layers' pixels out of the document it is given.
class Converter {
 public:
  explicit Converter(PsdDocument& doc) : doc_(doc) {}

  std::vector<ImportNode> layerTree(const std::vector<PsdLayer>& layers);
  std::vector<ImportNode> animatedLayerTree(const std::vector<PsdLayer>& layers,
                                            const Timeline& timeline);

  ImportReport& report() { return report_; }
  // True when the canvas buffers would have needed more memory than allowed.
  bool overBudget() const { return overBudget_; }

 private:
  struct FrameState {
    bool visible = true;
    std::optional<PsdOffset> offset;
  };

  std::shared_ptr<Bytes> newCanvas();
  // The layer's pixels where the layer lies, its mask applied; none without pixels. Made once.
  ImportBuffer layerPicture(const PsdLayer& layer);
  // Alpha times the mask's value, for the pixels of a picture at left, top that are on the canvas.
  void applyMask(Bytes& rgba, int left, int top, int width, int height,
                 const PsdLayer& layer) const;
  ImportBuffer offsetCopy(const ImportPicture& picture, PsdOffset offset);
  // The visible children drawn over each other on a canvas-size picture, or none.
  std::shared_ptr<Bytes> flatten(const std::vector<PsdLayer>& children);
  ImportBuffer canvasOf(std::shared_ptr<Bytes> pixels) const;
  std::vector<FrameState> frameStates(const PsdLayer& layer, const Timeline& timeline);
  // The blend mode made normal and what the reader left out of the layer, in the report.
  void noteLeftOut(const PsdLayer& layer);
  ImportNode baseNode(const PsdLayer& layer) const;
  std::vector<ImportNode> animated(const std::vector<PsdLayer>& layers, const Timeline& timeline,
                                   const std::vector<bool>& parentVisible);

  PsdDocument& doc_;
  std::map<const PsdLayer*, ImportBuffer> pictures_;
  ImportReport report_;
  PixelBudget budget_;
  bool overBudget_ = false;
};

// Layers that show in different frames and never together, folded into one layer per run.
std::vector<ImportNode> foldExclusiveLayers(std::vector<ImportNode> nodes, ImportReport& report);

}  // namespace zek::psd
