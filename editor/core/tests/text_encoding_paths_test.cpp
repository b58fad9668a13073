// The writers' quick paths (plain texts copied between quotes, Base64 written
// three bytes at a time) must give exactly what the general paths give.

#include <gtest/gtest.h>

#include <cstring>

#include "core/util/base64.hpp"
#include "core/util/json.hpp"
#include "core/util/json_write.hpp"

namespace zek {
namespace {

TEST(TextEncodingPaths, Base64MatchesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    std::vector<std::uint8_t> bytes(plain, plain + std::strlen(plain));
    EXPECT_EQ(bytesToBase64(bytes), encoded) << plain;
    EXPECT_EQ(base64ToBytes(encoded), bytes) << plain;
  }
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(255 - i);
  EXPECT_EQ(base64ToBytes(bytesToBase64(all)), all);
}

TEST(TextEncodingPaths, PlainAndEscapedTextsWriteAsNlohmannDoes) {
  const std::string texts[] = {"",         "plain text", "quote\"d",   "back\\slash",  "tab\there",
                               "\x01\x1f", "\x7f",       "日本語 — ×", "bad \xff byte"};
  for (const auto& text : texts) {
    Json value = {{text, text}};
    EXPECT_EQ(dumpJson(value), value.dump(-1, ' ', false, Json::error_handler_t::replace)) << text;
  }
}

}  // namespace
}  // namespace zek
