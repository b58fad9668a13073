/*
 * Parses minisign public keys and verifies minisign signatures with libsodium. Both entry points
 * bring their input to plain text, split it into rows and decode the Base64 rows into fixed
 * layouts whose sizes are checked before any byte is read. Verification then goes from the key id
 * to the signature of the data and last to the global signature, which covers the first signature
 * together with the trusted comment. The first failing step decides the reason returned.
 */
#include "lib/update/minisign.hpp"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace zek::host {

namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

// No characters are ignored and no end pointer is asked for, so libsodium rejects the whole text
// on a stray character such as a line break, and on missing padding.
std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text) {
  // Decoded bytes are fewer than the characters, so this is always enough; the extra one keeps the
  // buffer non-empty for an empty text.
  std::vector<std::uint8_t> out(text.size() + 1);
  size_t size = 0;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &size, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

// The file's text: as given when it starts with a comment line, else decoded from Base64.
std::optional<std::string> fileText(std::string_view file) {
  if (file.substr(0, kUntrusted.size()) == kUntrusted) return std::string(file);
  auto bytes = fromBase64(file);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// Accepts both line endings and adds no empty row for a final line break: "a\r\nb\n" gives "a" and
// "b".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

}  // namespace

std::optional<MinisignPublicKey> parseMinisignPublicKey(std::string_view file) {
  if (sodium_init() < 0) return std::nullopt;
  auto text = fileText(file);
  if (!text) return std::nullopt;
  auto rows = lines(*text);
  if (rows.size() < 2 || rows[0].rfind(kUntrusted, 0) != 0) return std::nullopt;
  auto raw = fromBase64(rows[1]);
  // 42 bytes are 2 of algorithm, 8 of key id and 32 of key, which is where the offsets 2 and 10
  // below come from.
  if (!raw || raw->size() != 42 || (*raw)[0] != 'E' || (*raw)[1] != 'd') return std::nullopt;
  MinisignPublicKey key;
  std::memcpy(key.keyId.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, 32);
  return key;
}

std::optional<std::string> verifyMinisign(const MinisignPublicKey& key, std::string_view data,
                                          std::string_view signatureFile) {
  if (sodium_init() < 0) return std::string("the signature library cannot start");
  auto text = fileText(signatureFile);
  if (!text) return std::string("the signature is not a minisign signature");
  auto rows = lines(*text);
  if (rows.size() < 4 || rows[0].rfind(kUntrusted, 0) != 0 || rows[2].rfind(kTrusted, 0) != 0) {
    return std::string("the signature is not a minisign signature");
  }
  auto sig = fromBase64(rows[1]);
  auto global = fromBase64(rows[3]);
  // 74 bytes are 2 of algorithm, 8 of key id and 64 of signature; the global signature is the bare
  // 64.
  if (!sig || sig->size() != 74 || !global || global->size() != 64) {
    return std::string("the signature is not a minisign signature");
  }
  // "ED" signs the 64-byte BLAKE2b hash of the data, "Ed" the data itself. The message below must
  // be built to match.
  bool prehashed = (*sig)[0] == 'E' && (*sig)[1] == 'D';
  if (!prehashed && !((*sig)[0] == 'E' && (*sig)[1] == 'd')) {
    return std::string("the signature uses an unknown algorithm");
  }
  if (std::memcmp(sig->data() + 2, key.keyId.data(), 8) != 0) {
    return std::string("the signature was made with another key");
  }
  const std::uint8_t* signature = sig->data() + 10;
  std::vector<std::uint8_t> message(data.begin(), data.end());
  if (prehashed) {
    message.assign(crypto_generichash_BYTES_MAX, 0);
    crypto_generichash(message.data(), message.size(),
                       reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr,
                       0);
  }
  if (crypto_sign_verify_detached(signature, message.data(), message.size(), key.key.data()) != 0) {
    return std::string("the signature does not match the data");
  }
  // The signed bytes are the 64 of the signature followed by the comment without its prefix, so
  // neither can be swapped for one from another file.
  std::vector<std::uint8_t> trusted(signature, signature + 64);
  std::string comment = rows[2].substr(kTrusted.size());
  trusted.insert(trusted.end(), comment.begin(), comment.end());
  if (crypto_sign_verify_detached(global->data(), trusted.data(), trusted.size(), key.key.data()) !=
      0) {
    return std::string("the signature's trusted comment was altered");
  }
  return std::nullopt;
}

}  // namespace zek::host
