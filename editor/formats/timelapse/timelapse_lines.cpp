// Reading the recording file's lines: a JSON reader that makes no document, fed one line's
// bytes from text or from a file read in pieces.
#include "formats/timelapse/timelapse_lines.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "formats/timelapse/timelapse_store.hpp"

namespace zek {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;
constexpr std::int64_t kMaxPixels = std::int64_t{kMaxTimelapseSide} * kMaxTimelapseSide;

// What a line may hold around its value: trimmed away before it is read. A line feed ends it.
bool blank(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Bytes read forward one at a time, from text or from a file through a buffer of one piece.
class ByteSource {
 public:
  explicit ByteSource(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}
  explicit ByteSource(int fd) : fd_(fd), buffer_(kPiece) {}

  // The byte at the read position; -1 at the end or once a read failed.
  int peek() {
    if (at_ == end_ && !fill()) return -1;
    return static_cast<unsigned char>(*at_);
  }
  // Past the byte peek answered.
  void bump() {
    last_ = static_cast<unsigned char>(*at_++);
    ++offset_;
  }
  std::uint64_t offset() const { return offset_; }
  int lastByte() const { return last_; }
  int error() const { return error_; }
  // A file's source only. An offset inside the piece in the buffer (the next line mostly
  // starts where the last one ended) is reached without reading again.
  bool seek(std::uint64_t offset) {
    if (fd_ >= 0 && at_) {
      const std::uint64_t start = offset_ - static_cast<std::uint64_t>(at_ - buffer_.data());
      if (offset >= start && offset - start < static_cast<std::uint64_t>(end_ - buffer_.data())) {
        at_ = buffer_.data() + (offset - start);
        offset_ = offset;
        return true;
      }
    }
    at_ = end_ = nullptr;
    offset_ = offset;
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0) return true;
    error_ = errno;
    return false;
  }

 private:
  bool fill() {
    if (fd_ < 0 || error_) return false;
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error_ = errno;
      if (n <= 0) return false;
      at_ = buffer_.data();
      end_ = at_ + n;
      return true;
    }
  }

  int fd_ = -1;
  std::vector<char> buffer_;
  const char* at_ = nullptr;
  const char* end_ = nullptr;
  std::uint64_t offset_ = 0;
  int last_ = -1;
  int error_ = 0;
};

// One line's bytes for the JSON reader: they end at the line feed, at the end of the source,
// or where the line grows longer than a line may be.
struct LineIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  ByteSource* source = nullptr;  // none: the end
  std::uint64_t stop = 0;

  char operator*() const { return static_cast<char>(source->peek()); }
  LineIterator& operator++() {
    source->bump();
    return *this;
  }
  LineIterator operator++(int) {
    LineIterator was = *this;
    source->bump();
    return was;
  }
  bool atEnd() const {
    if (!source) return true;
    const int c = source->peek();
    return c < 0 || c == '\n' || source->offset() >= stop;
  }
  friend bool operator==(const LineIterator& a, const LineIterator& b) {
    return a.atEnd() == b.atEnd();
  }
};

std::optional<std::int64_t> wholeNumber(double v, double low, double high) {
  if (!(v >= low && v <= high) || v != static_cast<double>(static_cast<std::int64_t>(v)))
    return std::nullopt;
  return static_cast<std::int64_t>(v);
}

// The members of one line's object as the JSON reader meets them, each value checked as it
// comes; what needs the size waits for the end, as the members come in any order. A member
// named again counts as its last value alone.
class SnapshotReader {
 public:
  using Json = nlohmann::json;

  bool null() { return scalar(std::nullopt); }
  bool boolean(bool) { return scalar(std::nullopt); }
  bool number_integer(Json::number_integer_t v) { return scalar(static_cast<double>(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return scalar(static_cast<double>(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return scalar(v); }
  bool string(Json::string_t&) { return scalar(std::nullopt); }
  bool binary(Json::binary_t&) { return scalar(std::nullopt); }
  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(Json::string_t& name) {
    if (depth_ == 1 && object_) begin(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

  // {"v":1}
  bool header() const { return object_ && v_.given && v_.number && *v_.number == 1; }
  std::optional<TimelapseSnapshot> snapshot() {
    if (!object_ || !t_.given || !t_.number || !w_.number || !h_.number || !palette_.array ||
        palette_.bad || !rle_.array || rle_.bad || rle_.size % 2 != 0)
      return std::nullopt;
    const auto width = wholeNumber(*w_.number, 1, kMaxTimelapseSide),
               height = wholeNumber(*h_.number, 1, kMaxTimelapseSide);
    if (!width || !height || covered_ != *width * *height) return std::nullopt;
    const double time = *t_.number;
    TimelapseSnapshot s;
    s.t = std::isfinite(time) ? static_cast<std::int64_t>(std::clamp(time, -9e15, 9e15)) : 0;
    s.w = static_cast<int>(*width);
    s.h = static_cast<int>(*height);
    s.palette = std::move(colors_);
    s.rle = std::move(runs_);
    return s;
  }

 private:
  enum class Member { Other, T, W, H, V, Palette, Rle };
  struct Scalar {
    bool given = false;
    std::optional<double> number;  // none: given, but no number
  };
  struct List {
    bool array = false;  // given, as an array
    bool bad = false;    // an entry that is not what it must be, or too many
    std::size_t size = 0;
  };

  Scalar* scalarOf(Member m) {
    switch (m) {
      case Member::T:
        return &t_;
      case Member::W:
        return &w_;
      case Member::H:
        return &h_;
      case Member::V:
        return &v_;
      default:
        return nullptr;
    }
  }

  void begin(const std::string& name) {
    static const std::map<std::string, Member, std::less<>> members = {{"t", Member::T},
                                                                       {"w", Member::W},
                                                                       {"h", Member::H},
                                                                       {"v", Member::V},
                                                                       {"palette", Member::Palette},
                                                                       {"rle", Member::Rle}};
    const auto found = members.find(name);
    member_ = found == members.end() ? Member::Other : found->second;
    if (Scalar* s = scalarOf(member_)) *s = {.given = true};
    if (member_ == Member::Palette) {
      palette_ = {};
      colors_.clear();
    }
    if (member_ == Member::Rle) {
      rle_ = {};
      runs_ = {};
      covered_ = 0;
    }
  }

  bool open(bool isObject) {
    if (depth_ == 0) object_ = isObject;
    if (depth_ == 1 && object_) {
      if (member_ == Member::Palette) palette_.array = !isObject;
      if (member_ == Member::Rle) rle_.array = !isObject;
    }
    if (depth_ == 2 && object_) entry(std::nullopt);
    ++depth_;
    return true;
  }

  bool close() {
    --depth_;
    return true;
  }

  bool scalar(std::optional<double> value) {
    if (depth_ == 1 && object_) {
      if (Scalar* s = scalarOf(member_)) s->number = value;
    } else if (depth_ == 2 && object_) {
      entry(value);
    }
    return true;
  }

  // An entry of the palette or the runs: a container or anything but a number is none.
  void entry(std::optional<double> value) {
    if (member_ == Member::Palette && palette_.array && !palette_.bad) {
      const auto c = value ? wholeNumber(*value, 0, 4294967295.0) : std::nullopt;
      if (!c || ++palette_.size > kMaxTimelapsePalette) {
        palette_.bad = true;
        return;
      }
      colors_.push_back(static_cast<ColorValue>(*c));
    }
    if (member_ == Member::Rle && rle_.array && !rle_.bad) {
      if (rle_.size++ % 2 == 0) {
        const auto v = value ? wholeNumber(*value, 0, 255) : std::nullopt;
        rle_.bad = !v;
        if (v) runValue_ = static_cast<std::uint8_t>(*v);
        return;
      }
      const auto count =
          value ? wholeNumber(*value, 1, static_cast<double>(kMaxPixels)) : std::nullopt;
      if (!count || (covered_ += *count) > kMaxPixels) {
        rle_.bad = true;
        return;
      }
      runs_.add(runValue_, static_cast<std::uint32_t>(*count));
    }
  }

  int depth_ = 0;
  bool object_ = false;
  Member member_ = Member::Other;
  Scalar t_, w_, h_, v_;
  List palette_, rle_;
  std::vector<ColorValue> colors_;
  TimelapseRuns runs_;
  std::uint8_t runValue_ = 0;
  std::int64_t covered_ = 0;
};

// One line read from the source's position through its line feed.
struct Line {
  bool empty = true;
  bool header = false;
  std::optional<TimelapseSnapshot> snapshot;
};

Line readLine(ByteSource& source) {
  Line line;
  while (blank(source.peek())) source.bump();
  if (source.peek() < 0) return line;
  if (source.peek() == '\n') {
    source.bump();
    return line;
  }
  line.empty = false;
  SnapshotReader reader;
  // A line longer than a line may be ends its bytes there, so it reads as broken.
  const LineIterator first{&source, source.offset() + kMaxTimelapseLineBytes}, last{};
  const bool parsed =
      nlohmann::json::sax_parse(first, last, &reader, nlohmann::json::input_format_t::json, false);
  bool onlyBlanks = true;  // after the value, to the line's end
  for (int c = source.peek(); c >= 0 && c != '\n'; c = source.peek()) {
    onlyBlanks = onlyBlanks && blank(c);
    source.bump();
  }
  if (source.peek() == '\n') source.bump();
  if (!parsed || !onlyBlanks) return line;
  line.header = reader.header();
  line.snapshot = reader.snapshot();
  return line;
}

// Calls f(offset, snapshot) for each snapshot line, the header (a first line {"v":1}) left out.
template <class F>
void forEachSnapshot(ByteSource& source, F f) {
  while (source.peek() >= 0) {
    const std::uint64_t start = source.offset();
    Line line = readLine(source);
    if (line.empty || (start == 0 && line.header) || !line.snapshot) continue;
    f(start, std::move(*line.snapshot));
  }
}

}  // namespace

TimelapseFile parseTimelapseFile(std::string_view text) {
  TimelapseFile file;
  ByteSource source(text);
  forEachSnapshot(
      source, [&](std::uint64_t, TimelapseSnapshot s) { file.snapshots.push_back(std::move(s)); });
  return file;
}

TimelapseScan scanTimelapseFile(const std::string& path) {
  TimelapseScan scan;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT)
      scan = {TimelapseScan::Kind::Failed, timelapse_store::osReason(errno), {}, {}, false};
    return scan;
  }
  scan.kind = TimelapseScan::Kind::Read;
  ByteSource source(fd);
  forEachSnapshot(source, [&](std::uint64_t start, TimelapseSnapshot s) {
    scan.lines.push_back(start);
    scan.last = std::move(s);
  });
  ::close(fd);
  if (source.error())
    return {TimelapseScan::Kind::Failed, timelapse_store::osReason(source.error()), {}, {}, false};
  scan.endsInsideLine = source.lastByte() >= 0 && source.lastByte() != '\n';
  return scan;
}

std::vector<std::optional<TimelapseSnapshot>> readTimelapseLines(
    const std::string& path, const std::vector<std::uint64_t>& offsets) {
  std::vector<std::optional<TimelapseSnapshot>> out(offsets.size());
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  ByteSource source(fd);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (!source.seek(offsets[i])) break;
    out[i] = readLine(source).snapshot;
  }
  ::close(fd);
  return out;
}

}  // namespace zek
