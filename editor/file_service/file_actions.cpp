#include "file_service/file_actions.hpp"

#include <algorithm>
#include <iostream>

#include "core/composite/flatten.hpp"
#include "core/raster/scale_nearest.hpp"
#include "file_service/file_actions_state.hpp"
#include "formats/image/image_codec.hpp"

namespace zek {

void FileActions::State::log(const LogPhrase& operation, const std::string& error) const {
  const std::string line = operation.text() + " " + error;
  try {
    if (inputs.log) return inputs.log(line);
    std::cerr << line << '\n';
  } catch (...) {
    // A log that fails loses the line, nothing else.
  }
}

FileActions::FileActions(std::shared_ptr<FilePlatform> platform, FileActionsInputs inputs)
    : state_(std::make_shared<State>()) {
  state_->platform = std::move(platform);
  state_->inputs = std::move(inputs);
  refreshClipboardHasImage();
}

FileActions::~FileActions() = default;

bool FileActions::clipboardHasImage() const {
  return state_->clipboardHasImage;
}

void FileActions::refreshClipboardHasImage(std::function<void()> changed) {
  std::weak_ptr<State> weak = state_;
  try {
    state_->platform->clipboardHasImage([weak, changed](Result<bool> answer) {
      auto state = weak.lock();
      if (!state) return;
      const bool has = answer.ok() && *answer;
      const bool differs = has != state->clipboardHasImage;
      state->clipboardHasImage = has;
      if (differs && changed) changed();
    });
  } catch (...) {
    state_->clipboardHasImage = false;
  }
}

std::vector<std::vector<std::string>> ConfirmedImport::pixels() const {
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(std::max(height, 0)));
  for (int y = 0; y < height; ++y) {
    auto& row = rows[static_cast<std::size_t>(y)];
    row.reserve(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
      row.push_back(rgbaColorTextAt(rgba, static_cast<std::size_t>(y) * width + x));
    }
  }
  return rows;
}

const std::optional<PendingImport>& FileActions::pendingImport() const {
  return state_->pending;
}

void FileActions::cancelImport() {
  state_->pending.reset();
}

std::optional<ConfirmedImport> FileActions::confirmImport(int width, int height) {
  if (!state_->pending || !checkImageSize(width, height)) return std::nullopt;
  try {
    PendingImport pending = std::move(*state_->pending);
    state_->pending.reset();
    RgbaImage scaled = scaleNearest(pending.imageData, width, height);
    ConfirmedImport out;
    out.width = width;
    out.height = height;
    out.name = std::move(pending.name);
    out.rgba = std::move(scaled.rgba);
    return out;
  } catch (const std::exception& e) {
    state_->log(FileLog::ImportImage, e.what());
    return std::nullopt;
  }
}

}  // namespace zek
