// Pictures coming in: the image import, pasting, the palette-extraction pick and brush PNGs.

#include "file_service/file_actions.hpp"
#include "file_service/file_actions_state.hpp"
#include "file_service/file_names.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"
#include "formats/registry/document_formats.hpp"

namespace zek {

using namespace file_actions;

namespace {

// Reads the picture file at `path` and decodes it with the picture format its extension names
// (its header is size-checked first), then runs `step(state, image, fileBytes)`.
template <class T, class Step>
void readPicture(const StatePtr& state, const LogPhrase& op, const std::string& path,
                 std::function<void(FileOutcome<T>)> done, Step step) {
  // `step` is captured by a lambda that is not mutable, so it is called as const and cannot itself
  // be a mutable lambda. `path` is copied, since the read may answer after the caller's string is
  // gone.
  state->platform->readFile(
      path,
      then<T>(state, op, done,
              [op, done, path, step = std::move(step)](const StatePtr& s, Result<Bytes> bytes) {
                if (!bytes) return done(s->failure<T>(op, bytes.error()));
                // Decoding must finish before the bytes are moved on below: the step receives both
                // the decoded image and the untouched file contents.
                auto image = pictureFormatForPath(path).readPicture(*bytes);
                if (!image) return done(s->failure<T>(op, image.error()));
                step(s, std::move(*image), std::move(*bytes));
              }));
}

// Takes ownership of the pixels and of the encoded bytes. Width and height are read before `image`
// is moved away, and the encoded bytes become shared and constant, so copies of the import refer
// to one buffer.
PendingImport pendingOf(RgbaImage image, Bytes encoded, std::string name) {
  PendingImport pending;
  pending.originalWidth = image.width;
  pending.originalHeight = image.height;
  pending.imageData = std::move(image);
  pending.imageUrl = std::make_shared<const Bytes>(std::move(encoded));
  pending.name = std::move(name);
  return pending;
}

// A bitmap handed over by the clipboard, checked like a decoded file.
Status checkBitmap(const RgbaImage& image) {
  // The dimensions are checked first, so the expected byte count is only worked out for a size
  // that was accepted. The buffer must then match it exactly; a longer one is refused like a
  // shorter one.
  if (auto size = checkImageSize(image.width, image.height); !size) return size;
  if (image.rgba.size() != image.byteCount()) {
    return fail(image_messages::badBuffer(image.rgba.size(), image.width, image.height));
  }
  return {};
}

}  // namespace

void FileActions::importImage(Done<FileStatus> done) {
  static constexpr FileLog op = FileLog::ImportImage;
  choosePath<std::monostate>(
      state_, op, fileDialogRequest(FileDialogKind::OpenImage), done,
      [done](const StatePtr& s, std::string path) {
        // "/art/hero.idle.png" gives the name "hero.idle".
        const std::string name = withoutLastExtension(lastPathSegment(path));
        readPicture<std::monostate>(
            s, op, path, done, [done, name](const StatePtr& s2, RgbaImage image, Bytes file) {
              // The import is stored before `done` runs, so the callback can already find it. It
              // replaces an earlier pending one, while a cancel or failure leaves that one as it
              // was.
              s2->pending = pendingOf(std::move(image), std::move(file), name);
              done(FileStatus::done({}));
            });
      });
}

// Asks first whether the clipboard names a file, and reads its bitmap only when it names none.
// Both routes end with a pending import whose encoded bytes are a PNG made here.
void FileActions::pasteImage(Done<FileStatus> done) {
  static constexpr FileLog op = FileLog::PasteImage;
  // The state comes in as an argument and is not captured, so a waiting continuation does not keep
  // the service alive.
  auto fromBitmap = [done](const StatePtr& s) {
    s->platform->readClipboardImage(then<std::monostate>(
        s, op, done, [done](const StatePtr& s2, Result<std::optional<RgbaImage>> bitmap) {
          if (!bitmap) return done(s2->failure<std::monostate>(op, bitmap.error()));
          // Two layers are told apart: a failed Result is an error to log, while a successful one
          // holding no bitmap is a plain cancel.
          if (!*bitmap) return done(FileStatus::cancelled());
          RgbaImage image = std::move(**bitmap);
          if (auto ok = checkBitmap(image); !ok)
            return done(s2->failure<std::monostate>(op, ok.error()));
          // The pixels must be encoded before the move into pendingOf empties them.
          auto png = encodePng(image);
          if (!png) return done(s2->failure<std::monostate>(op, png.error()));
          s2->pending = pendingOf(std::move(image), std::move(*png), "Clipboard");
          done(FileStatus::done({}));
        }));
  };
  // No choosePath here to supply the guard, so the first platform call is wrapped directly.
  guarded<std::monostate>(state_, op, done, [&] {
    state_->platform->clipboardFileStatus(then<std::monostate>(
        state_, op, done,
        [done, fromBitmap](const StatePtr& s, Result<ClipboardFileStatus> status) {
          if (!status) return done(s->failure<std::monostate>(op, status.error()));
          switch (status->kind) {
            case ClipboardFileStatus::Kind::NonImage:
              // Another kind of file ends the paste, without falling back to a bitmap the
              // clipboard may also hold.
              return done(FileStatus::cancelled());
            case ClipboardFileStatus::Kind::None:
              return fromBitmap(s);
            case ClipboardFileStatus::Kind::Image:
              break;
          }
          const std::string name = withoutLastExtension(lastPathSegment(status->path));
          readPicture<std::monostate>(
              s, op, status->path, done, [done, name](const StatePtr& s2, RgbaImage image, Bytes) {
                // The file's own bytes are dropped and the picture is encoded again, so a pasted
                // GIF or WebP is held as PNG; importImage keeps the original bytes instead.
                auto png = encodePng(image);
                if (!png) return done(s2->failure<std::monostate>(op, png.error()));
                s2->pending = pendingOf(std::move(image), std::move(*png), name);
                done(FileStatus::done({}));
              });
        }));
  });
}

void FileActions::pickImageRgba(Done<FileOutcome<NamedImage>> done) {
  static constexpr FileLog op = FileLog::PickImage;
  choosePath<NamedImage>(state_, op, fileDialogRequest(FileDialogKind::OpenImage), done,
                         [done](const StatePtr& s, std::string path) {
                           // The extension stays in this name: "/art/sky.png" answers "sky.png".
                           // The image goes straight to the caller and the pending import is not
                           // touched.
                           const std::string name = lastPathSegment(path);
                           readPicture<NamedImage>(
                               s, op, path, done,
                               [done, name](const StatePtr&, RgbaImage image, Bytes) {
                                 done(FileOutcome<NamedImage>::done({name, std::move(image)}));
                               });
                         });
}

void FileActions::openBrushPng(Done<FileOutcome<NamedImage>> done) {
  static constexpr FileLog op = FileLog::ReadBrushPng;
  choosePath<NamedImage>(
      state_, op, fileDialogRequest(FileDialogKind::BrushPngOpen), done,
      [done](const StatePtr& s, std::string path) {
        // Only a final ".png" is removed, in either case: "Dot.PNG" becomes "Dot", while "Dot.v2"
        // keeps its whole name.
        const std::string name = withoutSuffixIgnoringCase(lastPathSegment(path), ".png");
        readPicture<NamedImage>(s, op, path, done,
                                [done, name](const StatePtr&, RgbaImage image, Bytes) {
                                  done(FileOutcome<NamedImage>::done({name, std::move(image)}));
                                });
      });
}

}  // namespace zek
