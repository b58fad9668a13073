#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zek {

// Where random ids get their randomness. Tests install a deterministic source.
class IdSource {
 public:
  virtual ~IdSource() = default;
  virtual std::array<std::uint8_t, 16> randomBytes() = 0;
};

// Operating-system seeded randomness (one generator per thread).
class RandomIdSource : public IdSource {
 public:
  std::array<std::uint8_t, 16> randomBytes() override;
};

// The same sequence of ids for the same seed.
class SeededIdSource : public IdSource {
 public:
  explicit SeededIdSource(std::uint64_t seed = 1) : state_(seed) {}
  std::array<std::uint8_t, 16> randomBytes() override;

 private:
  std::uint64_t state_;
};

// A version-4 UUID in lower-case text form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string uuidV4(IdSource& source);

// The kind, a hyphen and a version-4 UUID: newId("layer") -> "layer-1b9d6bcd-…".
std::string newId(std::string_view kind);
std::string newId(IdSource& source, std::string_view kind);

// The source newId(kind) uses; a RandomIdSource unless one was installed.
IdSource& currentIdSource();

// Installs a source for the lifetime of this object (tests), then puts the previous one back.
class ScopedIdSource {
 public:
  explicit ScopedIdSource(IdSource& source);
  ~ScopedIdSource();
  ScopedIdSource(const ScopedIdSource&) = delete;
  ScopedIdSource& operator=(const ScopedIdSource&) = delete;

 private:
  IdSource* previous_;
};

}  // namespace zek
