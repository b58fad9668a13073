#pragma once
// Inside the file service: its state, and the helpers that keep every operation from
// throwing and every continuation from outliving the service.

#include <exception>
#include <memory>
#include <utility>

#include "file_service/file_actions.hpp"
#include "file_service/file_dialogs.hpp"
#include "file_service/file_log_phrases.hpp"

namespace zek {

struct FileActions::State {
  std::shared_ptr<FilePlatform> platform;
  FileActionsInputs inputs;
  std::optional<PendingImport> pending;
  bool clipboardHasImage = false;

  void log(const LogPhrase& operation, const std::string& error) const;

  // Logs the failure and gives the outcome that reports it.
  template <class T>
  FileOutcome<T> failure(const LogPhrase& operation, const std::string& error) const {
    log(operation, error);
    return FileOutcome<T>::failed(error);
  }
};

namespace file_actions {

using StatePtr = std::shared_ptr<FileActions::State>;

// Runs `body`; whatever it throws becomes the operation's logged failure.
template <class T, class Body>
void guarded(const StatePtr& state, const LogPhrase& operation,
             const std::function<void(FileOutcome<T>)>& done, Body&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    done(state->failure<T>(operation, e.what()));
  } catch (...) {
    done(state->failure<T>(operation, "unknown error"));
  }
}

// A continuation that runs `step(state, answer)` guarded, and nothing once the service is gone.
template <class T, class Step>
auto then(const StatePtr& state, const LogPhrase& operation,
          std::function<void(FileOutcome<T>)> done, Step step) {
  return [weak = std::weak_ptr<FileActions::State>(state), operation, done = std::move(done),
          step = std::move(step)](auto answer) mutable {
    auto live = weak.lock();
    if (!live) return;
    guarded<T>(live, operation, done, [&] { step(live, std::move(answer)); });
  };
}

// Opens the dialog; `step(state, path)` runs with the one chosen path, a cancel (or more
// than one path) answers cancelled, a dialog that could not open failed.
template <class T, class Step>
void choosePath(const StatePtr& state, const LogPhrase& operation, const FileDialogRequest& request,
                std::function<void(FileOutcome<T>)> done, Step step) {
  guarded<T>(state, operation, done, [&] {
    state->platform->chooseFiles(
        request, then<T>(state, operation, done,
                         [operation, done, step = std::move(step)](
                             const StatePtr& s, Result<std::vector<std::string>> paths) mutable {
                           if (!paths) return done(s->failure<T>(operation, paths.error()));
                           if (paths->size() != 1) return done(FileOutcome<T>::cancelled());
                           step(s, std::move(paths->front()));
                         }));
  });
}

// Writes the bytes and answers `value` once they are on disk.
template <class T>
void writeThen(const StatePtr& state, const LogPhrase& operation, const std::string& path,
               Bytes bytes, T value, std::function<void(FileOutcome<T>)> done) {
  state->platform->writeFile(
      path, std::move(bytes),
      then<T>(state, operation, done,
              [operation, done, value = std::move(value)](const StatePtr& s, Status written) {
                if (!written) return done(s->failure<T>(operation, written.error()));
                done(FileOutcome<T>::done(std::move(value)));
              }));
}

}  // namespace file_actions
}  // namespace zek
