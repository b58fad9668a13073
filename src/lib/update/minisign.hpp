#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zek::host {

// An Ed25519 public key as a minisign public-key file carries it.
struct MinisignPublicKey {
  std::array<std::uint8_t, 8> keyId{};
  std::array<std::uint8_t, 32> key{};
};

// Reads a minisign public-key file, given as its text or as the Base64 of its text (the form
// of the update public-key setting). Nothing for anything else.
std::optional<MinisignPublicKey> parseMinisignPublicKey(std::string_view file);

// Checks a minisign signature file (its text, or the Base64 of its text) over `data`: the
// signature of the data (or of its BLAKE2b-512 hash) by the key, and the global signature of
// the trusted comment. Nothing when both verify, else the reason.
std::optional<std::string> verifyMinisign(const MinisignPublicKey& key, std::string_view data,
                                          std::string_view signatureFile);

}  // namespace zek::host
