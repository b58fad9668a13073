#pragma once
// Keeps a time-lapse of each open tab: after every change recorded in the active tab's edit
// history a snapshot of the shown frame, dropped when nothing visible changed. For a tab saved
// to a file the snapshots also go, one line each, into the tab's recording file, and that file
// is merged back in when the document is opened again.
//
// Drawing never waits for it: the frame is flattened on the caller's thread (after a step that
// wrote only cel pixels, only where it wrote), but the coding, the comparison and every file
// operation run on the recorder's own worker, behind a bounded queue; a full queue drops the
// snapshot with a log line. In memory a snapshot after such a step keeps only the runs of the
// rectangle that changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "formats/timelapse/timelapse.hpp"

namespace zek {

struct TimelapseRecorderInputs {
  std::function<DocumentEditor*()> editor;  // the active tab's
  std::function<EntityId()> activeFrameId;  // the frame shown
  // Runs a snapshot's read of the document as its history knows it (the pixels of a move in
  // progress in their places); the read runs directly when not given.
  std::function<void(const std::function<void()>&)> settled;
  std::function<bool()> recordSetting;  // timelapse.record
  std::function<std::string()> activeTabId;
  // Whether a tab is still open: what the recorder keeps to compare a closed tab's next read
  // with is let go (its snapshots stay). Nothing is let go when not given.
  std::function<bool(const std::string&)> tabOpen;
  std::function<std::optional<std::string>()> activeFilePath;
  // The folder of the recording files (~/.zek/timelapse); none keeps recordings in memory.
  std::optional<std::string> folder;
  std::function<std::int64_t()> now;            // epoch ms; the system clock when not given
  std::function<void(const std::string&)> log;  // standard error when not given
  std::size_t queueLimit = 256;
};

class TimelapseRecorder {
 public:
  explicit TimelapseRecorder(TimelapseRecorderInputs inputs);
  // Finishes the queued snapshots and file operations first.
  ~TimelapseRecorder();
  TimelapseRecorder(const TimelapseRecorder&) = delete;
  TimelapseRecorder& operator=(const TimelapseRecorder&) = delete;

  // Called on every change of the active tab or of its file path: hooks the active editor and
  // merges the recording file of the tab's path (once per path).
  void activate();

  // The active tab's snapshots (a copy) and pause flag.
  std::vector<TimelapseSnapshot> snapshots() const;
  bool paused() const;
  void setPaused(bool paused);
  // Empties the active tab's recording and removes its file.
  void clear();

  // Waits until every queued snapshot and file operation has run.
  void drain();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace zek
