#include "agent/host/export_writer.hpp"

#include <memory>

#include "agent/host/export_target.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

class ExportRun : public std::enable_shared_from_this<ExportRun> {
 public:
  ExportRun(const DocumentHostApi& api, std::string documentPath, ExportPlan plan, AgentDone done)
      : writeFile_(api.writeFile),
        checkFile_(api.checkFile),
        documentPath_(std::move(documentPath)),
        plan_(std::move(plan)),
        done_(std::move(done)) {}

  // Starts the next write; a write that answers inside the call is followed by the next one in
  // this loop rather than one level deeper, so a long sequence does not grow the stack.
  void pump() {
    if (pumping_) {
      again_ = true;
      return;
    }
    pumping_ = true;
    do {
      again_ = false;
      startNext();
    } while (again_ && done_);
    pumping_ = false;
  }

 private:
  void finish(AgentOutcome outcome) {
    AgentDone done = std::move(done_);
    done_ = nullptr;
    if (done) done(std::move(outcome));
  }

  void startNext() {
    if (checked_ < plan_.files.size()) return checkNext();
    if (next_ == plan_.files.size()) {
      Json answer{{"written", std::move(written_)}};
      for (auto& [key, value] : plan_.fields.items()) answer[key] = std::move(value);
      return finish(std::move(answer));
    }
    PlannedFile& file = plan_.files[next_];
    auto bytes = file.bytes();
    if (!bytes) return finish(fail(bytes.error()));
    file.bytes = nullptr;  // the renderer's captures go as soon as they are used
    writeFile_(documentPath_, file.target.get<std::string>(), *bytes,
               [self = shared_from_this()](Result<std::string> written) {
                 if (!written) return self->finish(fail(written.error()));
                 self->written_.push_back(std::move(*written));
                 ++self->next_;
                 self->pump();
               });
  }

  // One target through the guard and the native check; the writes start once all passed.
  void checkNext() {
    const PlannedFile& file = plan_.files[checked_];
    auto checked = checkExportTarget(documentPath_, file.target);
    if (!checked) return finish(fail(checked.error()));
    if (!checkFile_) {
      ++checked_;
      again_ = true;
      return;
    }
    checkFile_(documentPath_, file.target.get<std::string>(),
               [self = shared_from_this()](Result<std::string> passed) {
                 if (!passed) return self->finish(fail(passed.error()));
                 ++self->checked_;
                 self->pump();
               });
  }

  std::function<void(const std::string&, const std::string&, const Bytes&,
                     std::function<void(Result<std::string>)>)>
      writeFile_;
  std::function<void(const std::string&, const std::string&,
                     std::function<void(Result<std::string>)>)>
      checkFile_;
  std::string documentPath_;
  ExportPlan plan_;
  AgentDone done_;
  Json written_ = Json::array();
  std::size_t checked_ = 0;  // targets that passed the checks
  std::size_t next_ = 0;     // files written
  bool pumping_ = false;
  bool again_ = false;
};

}  // namespace

void writeExportPlan(const DocumentHostApi& api, const std::string& documentPath, ExportPlan plan,
                     AgentDone done) {
  std::make_shared<ExportRun>(api, documentPath, std::move(plan), std::move(done))->pump();
}

Bytes textBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

}  // namespace zek
