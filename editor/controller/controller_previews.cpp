// The canvas previews: which picture the canvas draws, the cycle and wave loops on the
// scheduler, the tile rings and the colour-usage cells. None of them writes the document.
#include <chrono>

#include "controller/editor_controller.hpp"
#include "controller/transform/session_texts.hpp"

namespace zek {
namespace {

std::string joined(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += std::to_string(v) + ",";
  return out;
}

}  // namespace

std::int64_t EditorController::nowMs() const {
  if (services_.clock) return services_.clock->nowMs();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string EditorController::text(std::string_view key,
                                   const std::vector<std::string>& args) const {
  if (services_.strings) return services_.strings->text(key, args);
  return std::string(englishSessionText(key));
}

std::string EditorController::tileScope() const {
  return services_.settings ? services_.settings->text("tile.scope", "all") : "all";
}

void EditorController::republish() {
  if (view_) publish(std::make_shared<DocumentView>(*view_));
}

DocumentViewPtr EditorController::decorate(DocumentViewPtr view) {
  const Document& doc = attached_.doc();
  PreviewState& p = previewState_;
  CompositePtr shown;
  if (const auto& session = transforms_.session()) {
    if (!p.transformPicture || p.transformVersion != transforms_.version() ||
        p.transformRevision != editor().revision() || p.transformFrame != session->frameId) {
      if (p.preparedSerial != transforms_.serial()) {
        p.prepared.clear();
        p.buffers = {};
        p.preparedSerial = transforms_.serial();
      }
      p.transformPicture = transformPreview(doc, *session, p.prepared, p.buffers);
      p.transformVersion = transforms_.version();
      p.transformRevision = editor().revision();
      p.transformFrame = session->frameId;
    }
    shown = p.transformPicture;
  } else {
    p.transformPicture.reset();
    p.prepared.clear();
    p.buffers = {};
    shown = p.wavePicture ? p.wavePicture : p.cyclePicture;
  }

  const std::string scope = tileScope();
  const PreviewKey rings{view->compositePixels.get(), editor().revision(), attached_.frameId,
                         attached_.layerId, scope};
  if (!tools_.tile() || scope == "all") {
    p.rings.reset();
    p.ringsKey.reset();
  } else if (p.ringsKey != rings) {
    auto picture = tileScopedPicture(doc, attached_.frameId, attached_.layerId, scope);
    p.rings = picture ? std::make_shared<const Bytes>(std::move(*picture)) : nullptr;
    p.ringsKey = rings;
  }

  const PreviewKey usage{view->compositePixels.get(),
                         editor().revision(),
                         attached_.frameId,
                         {},
                         joined(p.usageIndices)};
  if (!p.colorUsageOn || p.usageIndices.empty()) {
    p.usage.reset();
    p.usageKey.reset();
  } else if (p.usageKey != usage) {
    auto cells = colorUsageCells(doc, attached_.frameId, p.usageIndices);
    p.usage = cells ? std::make_shared<const Selection>(std::move(*cells)) : nullptr;
    p.usageKey = usage;
  }

  if (view->previewPixels == shown && view->tileScopedPixels == p.rings &&
      view->colorUsageCells == p.usage)
    return view;
  auto next = std::make_shared<DocumentView>(*view);
  next->previewPixels = shown;
  next->tileScopedPixels = p.rings;
  next->colorUsageCells = p.usage;
  return next;
}

void EditorController::setColorUsageOn(bool on) {
  previewState_.colorUsageOn = on;
  republish();
}

void EditorController::setColorUsageIndices(std::vector<int> indices) {
  previewState_.usageIndices = std::move(indices);
  republish();
}

}  // namespace zek
