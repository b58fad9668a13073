#include "formats/timelapse/timelapse_recorder.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <mutex>

#include "core/composite/flatten.hpp"
#include "core/model/cels.hpp"
#include "formats/timelapse/serial_worker.hpp"
#include "formats/timelapse/timelapse_entries.hpp"
#include "formats/timelapse/timelapse_lines.hpp"
#include "formats/timelapse/timelapse_store.hpp"

namespace zek {

namespace store = timelapse_store;

namespace {

bool hasTerrain(const Document& doc) {
  return std::any_of(doc.layers.begin(), doc.layers.end(),
                     [](const Layer& layer) { return isTerrain(layer); });
}

// The rectangle the cel pixel steps since the last read changed in the shown frame, grown by
// how far outlines reach and clamped to the canvas; none when outlines reach around a tiled
// canvas. A terrain layer draws cells from other layers' pixels: only a whole flatten knows.
std::optional<Rect> changedRect(const Document& doc, const CelAreas& areas) {
  const auto reach = compositeReach(doc);
  if (!reach) return std::nullopt;
  std::optional<Rect> changed;
  for (const CelArea& area : areas) changed = unionRect(changed, area.rect);
  if (!changed) return Rect{};
  const int x0 = std::max(changed->x - *reach, 0), y0 = std::max(changed->y - *reach, 0);
  const int x1 = std::min(changed->x + changed->w + *reach, doc.width);
  const int y1 = std::min(changed->y + changed->h + *reach, doc.height);
  if (x0 >= x1 || y0 >= y1) return Rect{};
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// What the index flatten of a frame reads besides the cel pixels: the layers, which buffer
// each shows, the palette's length (outline colours beyond it draw nothing), the tile mode and
// the size. Two reads of one shape differ only where cel pixels were written between them.
struct FlattenShape {
  EntityId frameId;
  int w = 0, h = 0;
  std::size_t paletteLength = 0;
  std::optional<std::string> tile;
  std::vector<Layer> layers;
  std::vector<const Bytes*> buffers;
};

// Makes `shape` the document's, in place: the records it holds are assigned over, so that a
// long layer list is not held twice while its next shape is taken.
void takeShape(FlattenShape& shape, const Document& doc, const EntityId& frameId) {
  shape.frameId = frameId;
  shape.w = doc.width;
  shape.h = doc.height;
  shape.paletteLength = doc.palette.colors.size();
  shape.tile = doc.tile;
  // Grown ahead by moving the records it holds, never by copying them beside new ones.
  if (shape.layers.capacity() < doc.layers.size())
    shape.layers.reserve(doc.layers.size() + doc.layers.size() / 2);
  shape.layers = doc.layers;
  shape.buffers.clear();
  shape.buffers.reserve(doc.layers.size());
  for (const Layer& layer : doc.layers) {
    const Cel* cel = getCel(doc, layer.id, frameId);
    shape.buffers.push_back(cel && cel->pixels ? cel->pixels.get() : nullptr);
  }
}

// Whether an outline draws under one of two palette lengths and not under the other: its
// colour lies between them.
bool outlinesDifferBetween(const Document& doc, std::size_t a, std::size_t b) {
  const auto low = static_cast<int>(std::min(a, b)), high = static_cast<int>(std::max(a, b));
  return std::any_of(doc.layers.begin(), doc.layers.end(), [&](const Layer& layer) {
    return layer.outline && layer.outline->color >= low && layer.outline->color < high;
  });
}

// Whether the document's shape is `shape`, read without a copy. A palette of another length
// changes the flatten only through the outlines it lets draw: a colour added to the palette
// by the step that draws with it still lets the next read take the rectangle the step wrote.
bool sameShape(const FlattenShape& shape, const Document& doc, const EntityId& frameId) {
  if (shape.frameId != frameId || shape.w != doc.width || shape.h != doc.height ||
      shape.tile != doc.tile || shape.layers != doc.layers)
    return false;
  if (shape.paletteLength != doc.palette.colors.size() &&
      outlinesDifferBetween(doc, shape.paletteLength, doc.palette.colors.size()))
    return false;
  for (std::size_t i = 0; i < doc.layers.size(); ++i) {
    const Cel* cel = getCel(doc, doc.layers[i].id, frameId);
    if (shape.buffers[i] != (cel && cel->pixels ? cel->pixels.get() : nullptr)) return false;
  }
  return true;
}

}  // namespace

struct TimelapseRecorder::Impl {
  // What the recorder keeps of one tab.
  struct TabState {
    std::vector<TimelapseEntry> snapshots;
    bool paused = false;
    std::size_t persisted = 0;             // how many snapshots, from the start, are in the file
    std::optional<std::string> loadedFor;  // the path whose file has been merged
    std::string file;                      // where this tab's lines go
    bool needsLineBreak = false;           // the file ends inside a line (cut short)
    std::uint64_t generation = 0;          // raised by clear: older queued work is dropped
    bool lastIsPicture = false;            // the last snapshot shows the worker's picture
  };
  // The last read of a tab's frame, on the caller's thread: the next read after one step that
  // wrote only cel pixels flattens only where it wrote.
  struct LastRead {
    std::uint64_t editor = 0;  // the editor's serial
    std::uint64_t revision = 0;
    FlattenShape shape;
  };
  // The picture of the last read a tab's worker job received, on the worker.
  struct Picture {
    Bytes indices;
    int w = 0, h = 0;
  };
  // One read, handed to the worker: the whole frame, or the changed rectangle's pixels.
  struct Read {
    std::int64_t t = 0;
    int w = 0, h = 0;
    std::vector<ColorValue> palette;
    std::optional<Rect> rect;
    Bytes indices;
  };

  TimelapseRecorderInputs in;
  mutable std::mutex mutex;
  std::map<std::string, TabState> tabs;
  std::string activeTab;
  std::optional<std::string> activePath;
  std::map<std::string, LastRead> lastReads;  // the caller's thread only
  std::map<std::string, Picture> pictures;    // the worker only
  // Last: destroyed first, so queued work finishes while the state above still exists.
  std::unique_ptr<SerialWorker> worker;

  void log(const std::string& line) const {
    if (in.log) return in.log(line);
    std::cerr << line << "\n";
  }

  std::string pathOf(const std::string& name) const { return *in.folder + "/" + name; }

  // On the caller's thread: flattens the shown frame (where the step changed it, when that is
  // known) and queues the rest.
  void onRecord(DocumentEditor* editor) {
    if (!in.editor || in.editor() != editor || !in.recordSetting || !in.recordSetting()) return;
    const std::string tab = in.activeTabId();
    std::uint64_t generation = 0;
    {
      std::lock_guard lock(mutex);
      TabState& state = tabs[tab];
      if (state.paused) return;
      generation = state.generation;
    }
    const Document& doc = editor->doc();
    const EntityId frameId = in.activeFrameId();
    const auto last = lastReads.find(tab);
    std::optional<Rect> rect;
    // The shape is compared only when the steps since wrote pixels alone: after any other
    // step the read is whole whatever the shape.
    const std::optional<CelAreas> areas =
        last != lastReads.end() ? editor->pixelAreasThrough(last->second.revision) : std::nullopt;
    if (areas && last->second.editor == editor->serial() && !hasTerrain(doc) &&
        sameShape(last->second.shape, doc, frameId))
      rect = changedRect(doc, *areas);
    Read read{.w = doc.width, .h = doc.height, .palette = doc.palette.colors, .rect = rect};
    const auto flatten = [&] {
      read.indices =
          rect ? flattenFrameIndicesRect(doc, frameId, *rect) : flattenFrameIndices(doc, frameId);
    };
    if (in.settled)
      in.settled(flatten);
    else
      flatten();
    read.t = in.now ? in.now()
                    : std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    auto path = in.activeFilePath ? in.activeFilePath() : std::nullopt;
    const bool queued = worker->post(
        [this, tab, generation, path = std::move(path), read = std::move(read)]() mutable {
          add(tab, generation, path, std::move(read));
        });
    if (!queued) {
      // The worker's picture misses this read: the next one is whole.
      lastReads.erase(tab);
      return log("timelapse: the recorder is busy, snapshot dropped");
    }
    LastRead& kept = lastReads[tab];
    kept.editor = editor->serial();
    kept.revision = editor->revision();
    takeShape(kept.shape, doc, frameId);
  }

  // On the caller's thread: the pictures of tabs no longer open are let go.
  void forgetClosedTabs() {
    if (!in.tabOpen) return;
    std::vector<std::string> closed;
    for (auto it = lastReads.begin(); it != lastReads.end();) {
      if (in.tabOpen(it->first)) {
        ++it;
        continue;
      }
      closed.push_back(it->first);
      it = lastReads.erase(it);
    }
    if (!closed.empty())
      worker->postAlways([this, closed = std::move(closed)] {
        for (const std::string& tab : closed) pictures.erase(tab);
      });
  }

  // On the worker: the read as an entry against the tab's previous picture, which it then
  // updates; `same` when the picture did not change.
  TimelapseEntry entryOf(Picture& picture, Read read, bool& same) {
    TimelapseEntry entry{{read.t, read.w, read.h, std::move(read.palette), {}}, read.rect};
    if (read.rect) {
      same =
          read.rect->w == 0 || samePixelsIn(picture.indices, picture.w, *read.rect, read.indices);
      if (same)
        entry.rect = Rect{};
      else
        pastePixels(picture.indices, picture.w, *read.rect, read.indices);
      entry.snapshot.rle = runLengthEncode(same ? Bytes{} : read.indices);
      return entry;
    }
    const bool sized = picture.w == read.w && picture.h == read.h;
    const auto differs = sized ? differingRect(picture.indices, read.indices, read.w, read.h)
                               : std::optional<Rect>(Rect{0, 0, read.w, read.h});
    same = !differs;
    picture = {std::move(read.indices), read.w, read.h};
    if (sized) {
      entry.rect = differs.value_or(Rect{});
      entry.snapshot.rle =
          runLengthEncode(differs ? cropPixels(picture.indices, picture.w, *differs) : Bytes{});
    } else {
      entry.snapshot.rle = runLengthEncode(picture.indices);
    }
    return entry;
  }

  // On the worker.
  void add(const std::string& tab, std::uint64_t generation, const std::optional<std::string>& path,
           Read read) {
    Picture& picture = pictures[tab];
    // Reads come in the order made and a dropped one makes the next whole: a part always fits
    // the picture, but is never written outside it.
    if (read.rect && (picture.w != read.w || picture.h != read.h))
      return log("timelapse: a part of another picture, snapshot dropped");
    bool wholeNext = false;
    {
      std::lock_guard lock(mutex);
      const TabState& state = tabs[tab];
      wholeNext = state.snapshots.empty() || !state.lastIsPicture;
    }
    bool same = false;
    TimelapseEntry entry;
    if (read.rect && wholeNext) {
      // The entry is made whole below anyway: the part goes straight into the picture, which
      // is coded once, with nothing compared.
      pastePixels(picture.indices, picture.w, *read.rect, read.indices);
      entry = {{read.t, read.w, read.h, std::move(read.palette), runLengthEncode(picture.indices)},
               std::nullopt};
    } else {
      entry = entryOf(picture, std::move(read), same);
    }
    // The snapshot whole, as the picture shows it now.
    const auto whole = [&picture](const TimelapseSnapshot& s) {
      return TimelapseSnapshot{s.t, s.w, s.h, s.palette, runLengthEncode(picture.indices)};
    };
    std::string file;
    bool lineBreak = false;
    std::optional<TimelapseSnapshot> persist;
    {
      std::lock_guard lock(mutex);
      TabState& state = tabs[tab];
      if (state.generation != generation) return;
      if (!state.snapshots.empty() && state.lastIsPicture) {
        if (same && state.snapshots.back().snapshot.palette == entry.snapshot.palette) return;
      } else {
        // An entry against the picture follows only a snapshot that shows the picture; else
        // the list ends with a snapshot read from the file, which is whole.
        if (entry.rect) entry = {whole(entry.snapshot), std::nullopt};
        if (!state.snapshots.empty() &&
            sameSnapshot(state.snapshots.back().snapshot, entry.snapshot)) {
          state.lastIsPicture = true;
          return;
        }
      }
      state.snapshots.push_back(std::move(entry));
      state.lastIsPicture = true;
      if (!path || !in.folder || state.loadedFor != path ||
          state.persisted + 1 != state.snapshots.size())
        return;
      const TimelapseEntry& added = state.snapshots.back();
      persist = added.rect ? whole(added.snapshot) : added.snapshot;
      file = state.file;
      lineBreak = state.needsLineBreak;
    }
    // The line is written in pieces: a picture of many short runs is never held as text.
    const auto failed = store::append(pathOf(file), [&](const store::Sink& sink) {
      if (lineBreak && !sink("\n")) return;
      writeTimelapseLine(*persist, sink);
    });
    if (failed) return log("timelapse: append failed: " + *failed);
    std::lock_guard lock(mutex);
    TabState& state = tabs[tab];
    if (state.generation != generation || state.loadedFor != path) return;
    state.needsLineBreak = false;
    ++state.persisted;
  }

  bool stillActive(const std::string& tab, const std::string& path) const {
    return activeTab == tab && activePath == path;
  }

  // On the worker: reads the path's file and puts its snapshots before those in memory.
  void merge(const std::string& tab, const std::string& path) {
    {
      std::lock_guard lock(mutex);
      if (!stillActive(tab, path) || tabs[tab].loadedFor == path) return;
    }
    std::string file = timelapseFileName(path);
    // Read through once: where its snapshots are and the last one, which the next recorded
    // snapshot is compared with; the others stay in the file until asked for.
    TimelapseScan stored = scanTimelapseFile(pathOf(file));
    if (stored.kind == TimelapseScan::Kind::Failed) {
      // A recording that could not be read is never overwritten: record beside it.
      std::string beside;
      for (int n = 1; beside.empty() || store::exists(pathOf(beside)); ++n)
        beside = file.substr(0, file.size() - 4) + "." + std::to_string(n) + ".rec";
      log("timelapse: " + file + " could not be read (" + stored.error + "), recording into " +
          beside);
      file = beside;
      stored = {};
    }
    const std::size_t storedCount = stored.lines.size();
    const auto storedIn = std::make_shared<const std::string>(pathOf(file));
    std::vector<TimelapseEntry> memory;
    std::uint64_t generation = 0;
    bool lineBreak = false;
    {
      std::lock_guard lock(mutex);
      if (!stillActive(tab, path)) return;
      TabState& state = tabs[tab];
      memory = std::move(state.snapshots);
      generation = state.generation;
      state.snapshots.clear();
      state.snapshots.reserve(storedCount + memory.size());
      for (std::size_t i = 0; i + 1 < storedCount; ++i)
        state.snapshots.push_back({{}, std::nullopt, storedIn, stored.lines[i]});
      if (stored.last) state.snapshots.push_back({std::move(*stored.last), std::nullopt});
      state.snapshots.insert(state.snapshots.end(), memory.begin(), memory.end());
      if (memory.empty()) state.lastIsPicture = false;
      state.loadedFor = path;
      state.file = file;
      state.persisted = storedCount;
      lineBreak = state.needsLineBreak = stored.endsInsideLine;
      if (memory.empty() && storedCount > 0) return;
    }
    // No snapshot stored: a new file (header first); else the new lines appended.
    const store::Pieces lines = [&](const store::Sink& sink) {
      if (!sink(storedCount == 0 ? timelapseHeaderLine() : lineBreak ? "\n" : "")) return;
      for (const auto& snapshot : expandTimelapseEntries(memory))
        writeTimelapseLine(snapshot, sink);
    };
    const auto failed = storedCount == 0 ? store::writeNew(pathOf(file), lines)
                                         : store::append(pathOf(file), lines);
    if (failed) return log("timelapse: append failed: " + *failed);
    std::lock_guard lock(mutex);
    TabState& state = tabs[tab];
    if (state.generation != generation || state.loadedFor != path) return;
    state.persisted = storedCount + memory.size();
    state.needsLineBreak = false;
  }
};

TimelapseRecorder::TimelapseRecorder(TimelapseRecorderInputs inputs)
    : impl_(std::make_shared<Impl>()) {
  impl_->in = std::move(inputs);
  impl_->worker = std::make_unique<SerialWorker>(std::max<std::size_t>(1, impl_->in.queueLimit));
}

TimelapseRecorder::~TimelapseRecorder() {
  impl_->worker.reset();
}

void TimelapseRecorder::activate() {
  Impl& impl = *impl_;
  // Hooks are never taken off an editor that may be gone; a hook of an editor that is no
  // longer active ignores its records.
  if (DocumentEditor* editor = impl.in.editor ? impl.in.editor() : nullptr) {
    editor->setOnRecord([weak = std::weak_ptr<Impl>(impl_), editor] {
      if (auto self = weak.lock()) self->onRecord(editor);
    });
  }
  impl.forgetClosedTabs();
  const std::string tab = impl.in.activeTabId ? impl.in.activeTabId() : std::string();
  const auto path = impl.in.activeFilePath ? impl.in.activeFilePath() : std::nullopt;
  {
    std::lock_guard lock(impl.mutex);
    impl.activeTab = tab;
    impl.activePath = path;
    if (!path || !impl.in.folder || impl.tabs[tab].loadedFor == path) return;
  }
  impl.worker->postAlways([&impl, tab, path = *path] { impl.merge(tab, path); });
}

std::vector<TimelapseSnapshot> TimelapseRecorder::snapshots() const {
  std::lock_guard lock(impl_->mutex);
  const auto found = impl_->tabs.find(impl_->activeTab);
  return found == impl_->tabs.end() ? std::vector<TimelapseSnapshot>{}
                                    : expandTimelapseEntries(found->second.snapshots);
}

bool TimelapseRecorder::paused() const {
  std::lock_guard lock(impl_->mutex);
  const auto found = impl_->tabs.find(impl_->activeTab);
  return found != impl_->tabs.end() && found->second.paused;
}

void TimelapseRecorder::setPaused(bool paused) {
  std::lock_guard lock(impl_->mutex);
  impl_->tabs[impl_->activeTab].paused = paused;
}

void TimelapseRecorder::clear() {
  Impl& impl = *impl_;
  std::string file;
  {
    std::lock_guard lock(impl.mutex);
    Impl::TabState& state = impl.tabs[impl.activeTab];
    state.snapshots.clear();
    state.persisted = 0;
    state.needsLineBreak = false;
    ++state.generation;
    if (!impl.activePath || !impl.in.folder) return;
    state.loadedFor = impl.activePath;
    if (state.file.empty()) state.file = timelapseFileName(*impl.activePath);
    file = state.file;
  }
  impl.worker->postAlways([&impl, file] { store::remove(impl.pathOf(file)); });
}

void TimelapseRecorder::drain() {
  impl_->worker->drain();
}

}  // namespace zek
