/*
 * Carries out file, dialog and clipboard requests by sending named commands with JSON arguments to
 * a host and turning the answers into typed results. Each answer is checked for an error first and
 * for its JSON type after that. File contents of the wrong type are refused, while dialogs, paths
 * and clipboard queries fall back to an empty or negative result. Reading the clipboard picture
 * goes through Qt instead. The last folder is remembered between calls: chooseFiles reads it for
 * the start path and updates it from the answer.
 */
#include "shell/file_platform/native_file_platform.hpp"

#include <algorithm>

namespace zek {

namespace {

// The paths of a dialog's answer: null, one text or a list of texts.
std::vector<std::string> pathsOf(const nlohmann::json& value) {
  // Null leaves the list empty, and items of a list that are not text are skipped without an
  // error.
  std::vector<std::string> paths;
  if (value.is_string()) paths.push_back(value.get<std::string>());
  if (value.is_array()) {
    for (const auto& item : value) {
      if (item.is_string()) paths.push_back(item.get<std::string>());
    }
  }
  return paths;
}

// File bytes as the host carries them: a binary value, or a list of byte numbers.
Result<FilePlatform::Bytes> bytesOf(const nlohmann::json& value) {
  if (value.is_binary())
    return FilePlatform::Bytes(value.get_binary().begin(), value.get_binary().end());
  if (!value.is_array()) return fail("the host answered no file bytes");
  FilePlatform::Bytes bytes;
  bytes.reserve(value.size());
  for (const auto& item : value) {
    // One bad item, such as -1, 1.5 or 256, refuses the whole answer, so a partly filled buffer is
    // never returned.
    if (!item.is_number_unsigned() || item.get<unsigned>() > 255)
      return fail("the host answered no file bytes");
    bytes.push_back(static_cast<std::uint8_t>(item.get<unsigned>()));
  }
  return bytes;
}

nlohmann::json filtersOf(const FileDialogRequest& request) {
  // Made an array explicitly so that a request without filters sends an empty list and not null.
  nlohmann::json filters = nlohmann::json::array();
  for (const auto& filter : request.filters) {
    filters.push_back({{"extensions", filter.extensions}, {"name", filter.name}});
  }
  return filters;
}

}  // namespace

// Joins a proposed name to the best known folder: the document's, then the last one used, then
// home. An absolute proposal wins over them all. "a.png" with "/work" gives "/work/a.png", and
// with "/" it gives "/a.png" without a doubled slash.
std::string dialogStartPath(const std::string& proposed,
                            const std::optional<std::string>& documentFolder,
                            const std::optional<std::string>& lastFolder, const std::string& home) {
  if (!proposed.empty() && proposed.front() == '/') return proposed;
  const std::string folder = documentFolder ? *documentFolder : lastFolder ? *lastFolder : home;
  if (folder.empty()) return proposed;
  if (proposed.empty()) return folder;
  return folder.back() == '/' ? folder + proposed : folder + "/" + proposed;
}

void NativeFilePlatform::chooseFiles(const FileDialogRequest& request,
                                     Done<Result<std::vector<std::string>>> done) {
  const bool save = request.mode == FileDialogRequest::Mode::Save;
  const bool folder = request.mode == FileDialogRequest::Mode::Folder;
  nlohmann::json args = {{"filters", filtersOf(request)}, {"multiple", false}};
  // The callback may be unset, hence the test. It is asked anew for each dialog, so the answer can
  // follow the current document.
  const auto documentFolder = folders_.documentFolder ? folders_.documentFolder() : std::nullopt;
  const std::string start =
      dialogStartPath(request.defaultPath, documentFolder, *lastFolder_, folders_.home);
  if (!start.empty()) args["defaultPath"] = start;
  if (folder) args["directory"] = true;
  // Only the pointer to the remembered folder is captured, not `this`, so the callback does not
  // touch the platform object when the answer arrives.
  host_.invoke(save ? "dialog:save" : "dialog:open", args,
               [done, folder, last = lastFolder_](Result<nlohmann::json> answer) {
                 if (!answer) return done(fail(answer.error()));
                 std::vector<std::string> paths = pathsOf(*answer);
                 // The next dialog starts where this one ended.
                 if (!paths.empty()) {
                   const std::string& path = paths.front();
                   // A chosen folder is kept whole, and a file is cut back to its folder:
                   // "/a/b.png" gives "/a". For "/b.png" the slash is at 0, and the minimum length
                   // of 1 keeps "/" where an empty text would result.
                   const auto slash = path.find_last_of('/');
                   *last = folder || slash == std::string::npos
                               ? path
                               : path.substr(0, std::max<std::size_t>(slash, 1));
                 }
                 // Moved only now, because `path` above refers into this list. An answer without
                 // paths arrives as an empty list, not as an error, and leaves the remembered
                 // folder unchanged.
                 done(std::move(paths));
               });
}

void NativeFilePlatform::readFile(const std::string& path, Done<Result<Bytes>> done) {
  host_.invoke("fs:read_file", {{"path", path}}, [done](Result<nlohmann::json> answer) {
    if (!answer) return done(fail(answer.error()));
    // This can still report a failure, when the host answered but not with bytes.
    done(bytesOf(*answer));
  });
}

void NativeFilePlatform::readTextFile(const std::string& path, Done<Result<std::string>> done) {
  host_.invoke("fs:read_text_file", {{"path", path}}, [done](Result<nlohmann::json> answer) {
    if (!answer) return done(fail(answer.error()));
    if (!answer->is_string()) return done(fail("the host answered no text"));
    // get_ref throws on another type, so the test above has to come first; moving out of the
    // reference spares a copy of the text.
    done(std::move(answer->get_ref<std::string&>()));
  });
}

void NativeFilePlatform::writeFile(const std::string& path, Bytes bytes, Done<Status> done) {
  // Wrapped as a binary value, the bytes stay one block and do not become a list of numbers.
  nlohmann::json args = {{"path", path}, {"data", nlohmann::json::binary(std::move(bytes))}};
  host_.invoke("fs:write_file", args, [done](Result<nlohmann::json> answer) {
    done(answer ? Status{} : Status(fail(answer.error())));
  });
}

namespace {

// A path answered by the host, or its refusal.
void answerPath(Result<nlohmann::json> answer,
                const FilePlatform::Done<Result<std::string>>& done) {
  if (!answer) return done(fail(answer.error()));
  // A successful answer that is not text becomes an empty path and still counts as success, so
  // callers of writeBeside and checkBeside have to expect one.
  done(answer->is_string() ? answer->get<std::string>() : std::string());
}

}  // namespace

void NativeFilePlatform::writeBeside(const std::string& anchor, const std::string& name,
                                     const std::string& text, Done<Result<std::string>> done) {
  host_.invoke("write_beside", {{"anchor", anchor}, {"name", name}, {"text", text}},
               [done](Result<nlohmann::json> answer) { answerPath(std::move(answer), done); });
}

void NativeFilePlatform::checkBeside(const std::string& anchor, const std::string& name,
                                     Done<Result<std::string>> done) {
  host_.invoke("check_beside", {{"anchor", anchor}, {"name", name}},
               [done](Result<nlohmann::json> answer) { answerPath(std::move(answer), done); });
}

void NativeFilePlatform::clipboardFileStatus(Done<Result<ClipboardFileStatus>> done) {
  host_.invoke(
      "clipboard_file_status", nlohmann::json::object(), [done](Result<nlohmann::json> answer) {
        if (!answer) return done(fail(answer.error()));
        const nlohmann::json& v = *answer;
        // The tests run from left to right for a reason: `v` is const, and reading a missing key
        // of a const JSON object with [] is undefined.
        const std::string kind = v.is_object() && v.contains("kind") && v["kind"].is_string()
                                     ? v["kind"].get<std::string>()
                                     : std::string();
        // An unknown kind, or an image without a text path, leaves this default status in place
        // and is not reported as an error.
        ClipboardFileStatus status;
        if (kind == "image" && v.contains("path") && v["path"].is_string()) {
          status = {ClipboardFileStatus::Kind::Image, v["path"].get<std::string>()};
        } else if (kind == "nonImage") {
          status.kind = ClipboardFileStatus::Kind::NonImage;
        }
        done(status);
      });
}

void NativeFilePlatform::clipboardHasImage(Done<Result<bool>> done) {
  host_.invoke("clipboard_has_image", nlohmann::json::object(),
               [done](Result<nlohmann::json> answer) {
                 if (!answer) return done(fail(answer.error()));
                 // get<bool> throws on other types, so the type is tested first; null or a number
                 // counts as no image.
                 done(answer->is_boolean() && answer->get<bool>());
               });
}

void NativeFilePlatform::readClipboardImage(Done<Result<std::optional<RgbaImage>>> done) {
  // `done` runs before this method returns, so a caller must have its own state ready before the
  // call.
  done(readQtClipboardPicture());
}

}  // namespace zek
