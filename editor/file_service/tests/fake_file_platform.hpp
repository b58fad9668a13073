/*
 * Queues dialog requests with their unanswered callbacks, while reads, writes, checks and
 * clipboard calls run their callback before they return. A test therefore starts an operation,
 * looks at the front dialog and answers it, and whatever the service does next has run by the time
 * choose() or cancel() returns. Failures are set up beforehand through the path sets and the
 * clipboard results, and the outcome is read afterwards from the file map and the ordered lists of
 * writes and checks.
 */
#pragma once
// A desktop for the file service's tests: dialogs stay open until the test answers them,
// files live in a map, and any write or read can be made to fail.

#include <deque>
#include <map>
#include <set>
#include <stdexcept>

#include "file_service/file_platform.hpp"

namespace zek::testing {

class FakeFilePlatform : public FilePlatform {
 public:
  struct OpenDialog {
    FileDialogRequest request;
    Done<Result<std::vector<std::string>>> answer;
  };

  // Dialogs in the order they opened; answer with choose() or cancel().
  std::deque<OpenDialog> dialogs;
  std::map<std::string, Bytes> files;
  std::vector<std::string> writes;  // every path written, in order (beside-writes included)
  std::set<std::string> failingWrites;
  std::set<std::string> linkedPaths;  // beside-writes refuse these as links
  std::vector<std::string> checks;    // every path checked beside an anchor, in order
  std::set<std::string> failingReads;
  Result<ClipboardFileStatus> clipboardStatus = ClipboardFileStatus{};
  Result<bool> hasImageAnswer = false;
  Result<std::optional<RgbaImage>> bitmap = std::optional<RgbaImage>{};
  int bitmapReads = 0;
  bool throwOnDialog = false;

  // Takes the dialog off the queue before answering, so an answer that opens another dialog finds
  // the old one gone. A dialog must be open, since front() of an empty deque is undefined.
  void choose(Result<std::vector<std::string>> paths) {
    auto dialog = std::move(dialogs.front());
    dialogs.pop_front();
    dialog.answer(std::move(paths));
  }
  void choose(const std::string& path) { choose(std::vector<std::string>{path}); }
  // A cancel is a successful answer with no paths; a failed Result given to choose() is a dialog
  // that could not open.
  void cancel() { choose(std::vector<std::string>{}); }

  std::string text(const std::string& path) const {
    auto it = files.find(path);
    return it == files.end() ? std::string("<none>")
                             : std::string(it->second.begin(), it->second.end());
  }
  void putText(const std::string& path, const std::string& text) {
    files[path] = Bytes(text.begin(), text.end());
  }

  void chooseFiles(const FileDialogRequest& request,
                   Done<Result<std::vector<std::string>>> done) override {
    // Throws before the request is queued, so done is never called and no dialog is left behind.
    if (throwOnDialog) throw std::runtime_error("dialog service is gone");
    dialogs.push_back({request, std::move(done)});
  }
  void readFile(const std::string& path, Done<Result<Bytes>> done) override {
    if (failingReads.count(path) || !files.count(path)) {
      return done(fail("No such file or directory (os error 2)"));
    }
    done(files.at(path));
  }
  void readTextFile(const std::string& path, Done<Result<std::string>> done) override {
    if (failingReads.count(path) || !files.count(path)) {
      return done(fail("No such file or directory (os error 2)"));
    }
    done(text(path));
  }
  void writeFile(const std::string& path, Bytes bytes, Done<Status> done) override {
    // Fails before the map is touched, so an earlier file at this path keeps its bytes and the
    // path is not listed in writes.
    if (failingWrites.count(path)) return done(fail("No space left on device (os error 28)"));
    files[path] = std::move(bytes);
    writes.push_back(path);
    done(Status{});
  }
  void writeBeside(const std::string& anchor, const std::string& name, const std::string& text,
                   Done<Result<std::string>> done) override {
    // Keeps the anchor up to its last slash: "/out/hero.PNG" with "hero.json" gives
    // "/out/hero.json". Without a slash, npos + 1 wraps to 0 and the name stands alone.
    const std::string path = anchor.substr(0, anchor.rfind('/') + 1) + name;
    if (linkedPaths.count(path)) return done(fail("target is a symbolic link"));
    if (failingWrites.count(path)) return done(fail("Permission denied (os error 13)"));
    putText(path, text);
    writes.push_back(path);
    done(path);
  }
  void checkBeside(const std::string& anchor, const std::string& name,
                   Done<Result<std::string>> done) override {
    const std::string path = anchor.substr(0, anchor.rfind('/') + 1) + name;
    // Recorded before the link test, so a refused path is the last entry in checks.
    checks.push_back(path);
    if (linkedPaths.count(path)) return done(fail("target is a symbolic link"));
    done(path);
  }
  void clipboardFileStatus(Done<Result<ClipboardFileStatus>> done) override {
    done(clipboardStatus);
  }
  void clipboardHasImage(Done<Result<bool>> done) override { done(hasImageAnswer); }
  void readClipboardImage(Done<Result<std::optional<RgbaImage>>> done) override {
    ++bitmapReads;
    done(bitmap);
  }
};

}  // namespace zek::testing
