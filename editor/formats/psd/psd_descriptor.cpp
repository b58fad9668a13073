#include "formats/psd/psd_descriptor.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "core/util/json.hpp"
#include "core/util/utf16.hpp"

namespace zek::psd {

namespace {

constexpr int kMaxDepth = 32;

std::string unicodeString(ByteReader& r) {
  const std::uint32_t length = r.u32();
  if (!r.has(std::size_t{length} * 2)) {
    r.skip(std::size_t{length} * 2);  // fails the reader
    return {};
  }
  std::u16string text;
  for (std::uint32_t i = 0; i < length; ++i) {
    const char16_t c = r.u16();
    if (c != 0) text.push_back(c);
  }
  return toUtf8(text);
}

std::string classId(ByteReader& r) {
  const std::uint32_t length = r.u32();
  return std::string(r.text(length == 0 ? 4 : length));
}

void skipReference(ByteReader& r) {
  const std::uint32_t items = r.u32();
  for (std::uint32_t i = 0; i < items && r.ok(); ++i) {
    const std::string_view type = r.text(4);
    if (type == "prop") {
      unicodeString(r), classId(r), classId(r);
    } else if (type == "Clss") {
      unicodeString(r), classId(r);
    } else if (type == "Enmr") {
      unicodeString(r), classId(r), classId(r), classId(r);
    } else if (type == "rele") {
      unicodeString(r), classId(r), r.u32();
    } else if (type == "Idnt" || type == "indx") {
      r.u32();
    } else if (type == "name") {
      unicodeString(r), classId(r), unicodeString(r);
    } else {
      r.failWith("unknown reference item '" + std::string(type) + "' in a descriptor");
    }
  }
}

Json descriptorBody(ByteReader& r, int depth);

Json value(ByteReader& r, std::string_view type, int depth) {
  if (depth > kMaxDepth) {
    r.failWith("descriptor nested too deeply");
    return nullptr;
  }
  if (type == "Objc" || type == "GlbO") return descriptorBody(r, depth + 1);
  if (type == "VlLs") {
    Json list = Json::array();
    const std::uint32_t count = r.u32();
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
      const std::string itemType(r.text(4));
      list.push_back(value(r, itemType, depth + 1));
    }
    return list;
  }
  if (type == "long") return r.i32();
  if (type == "comp") return static_cast<std::int64_t>(r.u64());
  if (type == "doub") return r.f64();
  if (type == "UntF") {
    r.skip(4);
    return r.f64();
  }
  if (type == "UnFl") {
    r.skip(4);
    Json list = Json::array();
    const std::uint32_t count = r.u32();
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) list.push_back(r.f64());
    return list;
  }
  if (type == "bool") return r.u8() != 0;
  if (type == "TEXT") return unicodeString(r);
  if (type == "enum") {
    classId(r);
    return classId(r);
  }
  if (type == "type" || type == "GlbC") {
    unicodeString(r);
    return classId(r);
  }
  if (type == "obj ") {
    skipReference(r);
    return nullptr;
  }
  if (type == "alis" || type == "tdta" || type == "Pth ") {
    r.skip(r.u32());
    return nullptr;
  }
  r.failWith("unknown descriptor value type '" + std::string(type) + "'");
  return nullptr;
}

Json descriptorBody(ByteReader& r, int depth) {
  Json out = Json::object();
  unicodeString(r);
  out["_class"] = classId(r);
  const std::uint32_t items = r.u32();
  for (std::uint32_t i = 0; i < items && r.ok(); ++i) {
    const std::string key = classId(r);
    const std::string type(r.text(4));
    Json v = value(r, type, depth);
    if (r.ok()) out[key] = std::move(v);
  }
  return out;
}

void id(ByteWriter& w, std::string_view key) {
  w.u32(0);
  w.text(key);
}

}  // namespace

Json readDescriptor(ByteReader& r) {
  return descriptorBody(r, 0);
}

int descriptorInt(const Json& v, int fallback) {
  if (!v.is_number()) return fallback;
  const double d = std::trunc(v.get<double>());
  // Written this way round, NaN fails the test too.
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
    return fallback;
  return static_cast<int>(d);
}

void writeDescriptorStart(ByteWriter& w, std::string_view classIdText, std::uint32_t items) {
  w.u32(1);  // the name: one character, 0
  w.u16(0);
  id(w, classIdText);
  w.u32(items);
}

void writeKey(ByteWriter& w, std::string_view key, std::string_view type) {
  id(w, key);
  w.text(type);
}

void writeLong(ByteWriter& w, std::string_view key, std::int32_t value) {
  writeKey(w, key, "long");
  w.i32(value);
}

void writeDouble(ByteWriter& w, std::string_view key, double value) {
  writeKey(w, key, "doub");
  w.f64(value);
}

void writeBool(ByteWriter& w, std::string_view key, bool value) {
  writeKey(w, key, "bool");
  w.u8(value ? 1 : 0);
}

void writeListStart(ByteWriter& w, std::string_view key, std::uint32_t count) {
  writeKey(w, key, "VlLs");
  w.u32(count);
}

}  // namespace zek::psd
