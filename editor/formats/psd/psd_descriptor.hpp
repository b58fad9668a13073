#pragma once
// Photoshop action descriptors, the keyed records inside the animation timeline and the
// layers' frame states. Read into JSON: a descriptor is an object ("_class" and its keys), a
// list an array, numbers (units dropped), booleans and texts as they are, an enumeration its
// value's id; references, aliases and raw data are skipped.
#include <string_view>

#include "core/util/json.hpp"
#include "formats/bytes/byte_reader.hpp"
#include "formats/bytes/byte_writer.hpp"

namespace zek::psd {

// A descriptor (after its version field). Fails the reader on a damaged or too deeply nested one.
Json readDescriptor(ByteReader& r);

// A descriptor number as an int, truncated; `fallback` for anything else, a value outside the
// range of int (a file may hold 2e214 where a frame id belongs) and NaN included.
int descriptorInt(const Json& v, int fallback);

// Writing: every key and class as a 4-character id.
void writeDescriptorStart(ByteWriter& w, std::string_view classId, std::uint32_t items);
void writeKey(ByteWriter& w, std::string_view key, std::string_view type);
void writeLong(ByteWriter& w, std::string_view key, std::int32_t value);
void writeDouble(ByteWriter& w, std::string_view key, double value);
void writeBool(ByteWriter& w, std::string_view key, bool value);
// A list: the caller writes `count` items, each its type and value.
void writeListStart(ByteWriter& w, std::string_view key, std::uint32_t count);

}  // namespace zek::psd
