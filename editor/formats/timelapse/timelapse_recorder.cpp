#include "formats/timelapse/timelapse_recorder.hpp"

#include <chrono>
#include <iostream>
#include <map>
#include <mutex>

#include "core/composite/flatten.hpp"
#include "formats/timelapse/serial_worker.hpp"
#include "formats/timelapse/timelapse_store.hpp"

namespace zek {

namespace store = timelapse_store;

struct TimelapseRecorder::Impl {
  // What the recorder keeps of one tab.
  struct TabState {
    std::vector<TimelapseSnapshot> snapshots;
    bool paused = false;
    std::size_t persisted = 0;             // how many snapshots, from the start, are in the file
    std::optional<std::string> loadedFor;  // the path whose file has been merged
    std::string file;                      // where this tab's lines go
    bool needsLineBreak = false;           // the file ends inside a line (cut short)
    std::uint64_t generation = 0;          // raised by clear: older queued work is dropped
  };

  TimelapseRecorderInputs in;
  mutable std::mutex mutex;
  std::map<std::string, TabState> tabs;
  std::string activeTab;
  std::optional<std::string> activePath;
  // Last: destroyed first, so queued work finishes while the state above still exists.
  std::unique_ptr<SerialWorker> worker;

  void log(const std::string& line) const {
    if (in.log) return in.log(line);
    std::cerr << line << "\n";
  }

  std::string pathOf(const std::string& name) const { return *in.folder + "/" + name; }

  // On the caller's thread: flattens the shown frame and queues the rest.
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
    Bytes indices;
    const auto read = [&] { indices = flattenFrameIndices(doc, in.activeFrameId()); };
    if (in.settled)
      in.settled(read);
    else
      read();
    const std::int64_t t = in.now ? in.now()
                                  : std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count();
    auto path = in.activeFilePath ? in.activeFilePath() : std::nullopt;
    const bool queued = worker->post([this, tab, generation, path = std::move(path), t,
                                      indices = std::move(indices), w = doc.width, h = doc.height,
                                      palette = doc.palette.colors]() mutable {
      add(tab, generation, path, snapshotOf(indices, w, h, std::move(palette), t));
    });
    if (!queued) log("timelapse: the recorder is busy, snapshot dropped");
  }

  // On the worker. A snapshot to persist is written in pieces from itself before it is kept,
  // so that a picture of many short runs is never held a second time as text.
  void add(const std::string& tab, std::uint64_t generation, const std::optional<std::string>& path,
           TimelapseSnapshot snapshot) {
    std::string file;
    bool lineBreak = false;
    {
      std::lock_guard lock(mutex);
      TabState& state = tabs[tab];
      if (state.generation != generation) return;
      if (!state.snapshots.empty() && sameSnapshot(state.snapshots.back(), snapshot)) return;
      if (!path || !in.folder || state.loadedFor != path ||
          state.persisted != state.snapshots.size()) {
        state.snapshots.push_back(std::move(snapshot));
        return;
      }
      file = state.file;
      lineBreak = state.needsLineBreak;
    }
    const auto failed = store::append(pathOf(file), [&](const store::Sink& sink) {
      if (lineBreak && !sink("\n")) return;
      writeTimelapseLine(snapshot, sink);
    });
    {
      std::lock_guard lock(mutex);
      TabState& state = tabs[tab];
      if (state.generation != generation) return;
      state.snapshots.push_back(std::move(snapshot));
      if (!failed && state.loadedFor == path) {
        state.needsLineBreak = false;
        ++state.persisted;
      }
    }
    if (failed) log("timelapse: append failed: " + *failed);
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
    const store::ReadResult read = store::readFile(pathOf(file));
    TimelapseFile stored;
    if (read.kind == store::ReadResult::Kind::Failed) {
      // A recording that could not be read is never overwritten: record beside it.
      std::string beside;
      for (int n = 1; beside.empty() || store::exists(pathOf(beside)); ++n)
        beside = file.substr(0, file.size() - 4) + "." + std::to_string(n) + ".rec";
      log("timelapse: " + file + " could not be read (" + read.error + "), recording into " +
          beside);
      file = beside;
    } else {
      stored = parseTimelapseFile(read.text);
    }
    const std::size_t storedCount = stored.snapshots.size();
    std::vector<TimelapseSnapshot> memory;
    std::uint64_t generation = 0;
    bool lineBreak = false;
    {
      std::lock_guard lock(mutex);
      if (!stillActive(tab, path)) return;
      TabState& state = tabs[tab];
      memory = std::move(state.snapshots);
      generation = state.generation;
      state.snapshots = std::move(stored.snapshots);
      state.snapshots.insert(state.snapshots.end(), memory.begin(), memory.end());
      state.loadedFor = path;
      state.file = file;
      state.persisted = storedCount;
      lineBreak = state.needsLineBreak = !read.text.empty() && read.text.back() != '\n';
      if (memory.empty() && storedCount > 0) return;
    }
    // No snapshot stored: a new file (header first); else the new lines appended.
    const store::Pieces lines = [&](const store::Sink& sink) {
      if (!sink(storedCount == 0 ? timelapseHeaderLine() : lineBreak ? "\n" : "")) return;
      for (const auto& snapshot : memory) writeTimelapseLine(snapshot, sink);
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
  return found == impl_->tabs.end() ? std::vector<TimelapseSnapshot>{} : found->second.snapshots;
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
