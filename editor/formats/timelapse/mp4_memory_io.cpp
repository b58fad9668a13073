#include "formats/timelapse/mp4_memory_io.hpp"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/mem.h>
}

namespace zek {

namespace {
constexpr int kBufferSize = 1 << 16;
}  // namespace

struct Mp4MemoryCallbacks {
  static std::vector<std::uint8_t>& bytes(void* opaque) {
    return static_cast<Mp4MemoryOutput::Cursor*>(opaque)->file->bytes_;
  }

  static int write(void* opaque, std::uint8_t* data, int size) {
    auto* cursor = static_cast<Mp4MemoryOutput::Cursor*>(opaque);
    auto& out = bytes(opaque);
    const auto end = static_cast<std::size_t>(cursor->position) + static_cast<std::size_t>(size);
    if (out.size() < end) out.resize(end);
    std::memcpy(out.data() + cursor->position, data, static_cast<std::size_t>(size));
    cursor->position = static_cast<std::int64_t>(end);
    return size;
  }

  static int read(void* opaque, std::uint8_t* data, int size) {
    auto* cursor = static_cast<Mp4MemoryOutput::Cursor*>(opaque);
    const auto& in = bytes(opaque);
    const auto available = static_cast<std::int64_t>(in.size()) - cursor->position;
    if (available <= 0) return AVERROR_EOF;
    const int n = static_cast<int>(std::min<std::int64_t>(available, size));
    std::memcpy(data, in.data() + cursor->position, static_cast<std::size_t>(n));
    cursor->position += n;
    return n;
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* cursor = static_cast<Mp4MemoryOutput::Cursor*>(opaque);
    const auto size = static_cast<std::int64_t>(bytes(opaque).size());
    if (whence & AVSEEK_SIZE) return size;
    std::int64_t target = offset;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET:
        break;
      case SEEK_CUR:
        target += cursor->position;
        break;
      case SEEK_END:
        target += size;
        break;
      default:
        return AVERROR(EINVAL);
    }
    if (target < 0) return AVERROR(EINVAL);
    cursor->position = target;
    return target;
  }

  static AVIOContext* context(Mp4MemoryOutput::Cursor* cursor, bool writing) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (!buffer) return nullptr;
    AVIOContext* pb = avio_alloc_context(buffer, kBufferSize, writing ? 1 : 0, cursor,
                                         writing ? nullptr : read, writing ? write : nullptr, seek);
    if (!pb) av_free(buffer);
    return pb;
  }

  static void release(AVIOContext* pb, bool ownCursor) {
    if (!pb) return;
    if (ownCursor) delete static_cast<Mp4MemoryOutput::Cursor*>(pb->opaque);
    av_freep(&pb->buffer);
    avio_context_free(&pb);
  }

  // The muxer's second look at its own output (faststart) reads the same bytes.
  static int open(AVFormatContext* format, AVIOContext** pb, const char*, int flags,
                  AVDictionary**) {
    if (!(flags & AVIO_FLAG_READ) || (flags & AVIO_FLAG_WRITE)) return AVERROR(ENOSYS);
    auto* file = static_cast<Mp4MemoryOutput*>(format->opaque);
    auto* cursor = new Mp4MemoryOutput::Cursor{file, 0};
    *pb = context(cursor, false);
    if (!*pb) {
      delete cursor;
      return AVERROR(ENOMEM);
    }
    return 0;
  }

  static int close(AVFormatContext* format, AVIOContext* pb) {
    auto* file = static_cast<Mp4MemoryOutput*>(format->opaque);
    if (pb && pb != file->pb_) release(pb, true);
    return 0;
  }
};

Mp4MemoryOutput::~Mp4MemoryOutput() {
  Mp4MemoryCallbacks::release(pb_, false);
}

bool Mp4MemoryOutput::attach(AVFormatContext* format) {
  pb_ = Mp4MemoryCallbacks::context(&writer_, true);
  if (!pb_) return false;
  format->pb = pb_;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->opaque = this;
  format->io_open = Mp4MemoryCallbacks::open;
  format->io_close2 = Mp4MemoryCallbacks::close;
  return true;
}

}  // namespace zek
