#pragma once
// The pictures the canvas shows beside the document's own composite: the live transform,
// the wave being set up, palette colour cycling, the tile-mode rings of one layer or group,
// and the pixels that use chosen colours. Each is computed from the document and a session,
// never written into the document, so undo, saves and agents never see one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/seams/scheduler.hpp"
#include "controller/state/transform_session.hpp"
#include "controller/transform/tween_sessions.hpp"
#include "controller/view/document_view.hpp"
#include "core/selection/selection.hpp"
#include "core/warp/prepared_warp.hpp"

namespace zek {

// The wave loop waits at least this long between poses.
inline constexpr int kMinWaveStepMs = 20;

// Each target's source made ready for warping, in target order.
using PreparedWarps = std::vector<std::unique_ptr<PreparedWarp>>;

// Storage the transform preview writes into at every update instead of allocating: each
// target's warped pixels, and the pictures, taken in turn. A buffer is written only while
// nothing but this holds it, so a picture a view still shows never changes.
struct PreviewBuffers {
  std::vector<IndexBuffer> warped;
  std::vector<std::shared_ptr<Bytes>> pictures;
};

// What a cached picture was made from.
struct PreviewKey {
  const void* composite = nullptr;  // the frame's composite then
  std::uint64_t revision = 0;
  EntityId frameId, layerId;
  std::string extra;
  friend bool operator==(const PreviewKey&, const PreviewKey&) = default;
};

// The preview state the controller keeps.
struct PreviewState {
  bool colorUsageOn = false;
  std::vector<int> usageIndices;

  bool cycleOn = false;
  std::int64_t cycleStartMs = 0;
  std::optional<TimerId> cycleTimer;
  CompositePtr cyclePicture;

  std::optional<TimerId> waveTimer;
  std::uint64_t waveGeneration = 0;  // a run of an older loop does nothing
  int waveStep = 0;
  CompositePtr wavePicture;

  // The transform picture and what it was made from.
  PreparedWarps prepared;
  PreviewBuffers buffers;
  std::uint64_t preparedSerial = 0;
  CompositePtr transformPicture;
  std::uint64_t transformVersion = 0;
  std::uint64_t transformRevision = 0;
  EntityId transformFrame;

  CompositePtr rings;
  std::optional<PreviewKey> ringsKey;
  std::shared_ptr<const Selection> usage;
  std::optional<PreviewKey> usageKey;
};

// The active frame with each target's source warped by the session's parameters (only the
// selected part under a mask), through the active palette variant, with layer opacity. The
// sources are prepared on the first call for the session and kept in `prepared`; the
// picture and the warped pixels are written into `buffers`.
CompositePtr transformPreview(const Document& doc, const TransformSession& session,
                              PreparedWarps& prepared, PreviewBuffers& buffers);

struct WavePose {
  std::optional<Bytes> picture;  // none: the session's first frame is gone
  int delayMs = 0;               // until the next pose
};
// Pose k of the wave session (k counts on past the span and wraps).
WavePose wavePose(const Document& doc, const WaveSession& session, int k);

// The active frame with the palette cycled for t ms; none when no ramp cycles.
std::optional<Bytes> cyclePicture(const Document& doc, const EntityId& frameId, double t);

// The rings' picture for tile scope "group" or "layer": only the active layer, or the group
// holding it, is shown; none for the scope "all" or an unknown layer.
std::optional<Bytes> tileScopedPicture(const Document& doc, const EntityId& frameId,
                                       const EntityId& layerId, const std::string& scope);

// The pixels of the frame whose top-most index is one of the indices; none when none is.
std::optional<Selection> colorUsageCells(const Document& doc, const EntityId& frameId,
                                         const std::vector<int>& indices);

}  // namespace zek
