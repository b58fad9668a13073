#include "core/util/ids.hpp"

#include <atomic>
#include <random>

#include "core/util/hex.hpp"

namespace zek {
namespace {

std::atomic<IdSource*>& installed() {
  static std::atomic<IdSource*> source{nullptr};
  return source;
}

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

void putWord(std::array<std::uint8_t, 16>& out, int at, std::uint64_t w) {
  for (int i = 0; i < 8; ++i)
    out[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(w >> (8 * i));
}

}  // namespace

std::array<std::uint8_t, 16> RandomIdSource::randomBytes() {
  thread_local std::mt19937_64 engine = [] {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
    return std::mt19937_64(seq);
  }();
  std::array<std::uint8_t, 16> out{};
  putWord(out, 0, engine());
  putWord(out, 8, engine());
  return out;
}

std::array<std::uint8_t, 16> SeededIdSource::randomBytes() {
  std::array<std::uint8_t, 16> out{};
  putWord(out, 0, splitmix64(state_));
  putWord(out, 8, splitmix64(state_));
  return out;
}

std::string uuidV4(IdSource& source) {
  auto b = source.randomBytes();
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    appendHexByte(out, b[i]);
  }
  return out;
}

std::string newId(IdSource& source, std::string_view kind) {
  std::string out(kind);
  out += '-';
  out += uuidV4(source);
  return out;
}

IdSource& currentIdSource() {
  static RandomIdSource fallback;
  IdSource* s = installed().load();
  return s ? *s : fallback;
}

std::string newId(std::string_view kind) {
  return newId(currentIdSource(), kind);
}

ScopedIdSource::ScopedIdSource(IdSource& source) : previous_(installed().exchange(&source)) {}
ScopedIdSource::~ScopedIdSource() {
  installed().store(previous_);
}

}  // namespace zek
