#pragma once
#include <mutex>
#include <string>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace zek::testing {

// Keeps what is logged for as long as any logger holds the sink: the server's threads may
// still log while the test ends.
class TextSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::string text() {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    text_.append(line.data(), line.size());
  }
  void flush_() override {}

 private:
  std::string text_;
};

// Registers a logger under `name` that writes to a TextSink until this is destroyed.
class CapturedLog {
 public:
  explicit CapturedLog(const char* name) : name_(name), sink_(std::make_shared<TextSink>()) {
    auto logger = std::make_shared<spdlog::logger>(name, sink_);
    logger->set_pattern("%l %v");
    spdlog::register_logger(logger);
  }
  ~CapturedLog() { spdlog::drop(name_); }
  std::string text() { return sink_->text(); }
  // How many lines hold `piece`.
  std::size_t count(const std::string& piece) {
    const std::string all = text();
    std::size_t n = 0;
    for (std::size_t at = all.find(piece); at != std::string::npos; at = all.find(piece, at + 1))
      ++n;
    return n;
  }

 private:
  const char* name_;
  std::shared_ptr<TextSink> sink_;
};

}  // namespace zek::testing
