#pragma once
#include <sodium.h>

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace zek::host::testing {

inline std::string base64(const std::vector<unsigned char>& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

// A signing key made for the test (never stored), and files in minisign's layout.
struct TestSigner {
  TestSigner() {
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(pk, sk);
    randombytes_buf(keyId, sizeof keyId);
  }
  std::string publicKeyFile() const {
    std::vector<unsigned char> raw = {'E', 'd'};
    raw.insert(raw.end(), keyId, keyId + 8);
    raw.insert(raw.end(), pk, pk + 32);
    return "untrusted comment: minisign public key\n" + base64(raw) + "\n";
  }
  std::string sign(std::string_view data, bool prehash, const std::string& comment) const {
    std::vector<unsigned char> message(data.begin(), data.end());
    if (prehash) {
      message.assign(crypto_generichash_BYTES_MAX, 0);
      crypto_generichash(message.data(), message.size(),
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr,
                         0);
    }
    unsigned char sig[64];
    crypto_sign_detached(sig, nullptr, message.data(), message.size(), sk);
    std::vector<unsigned char> line = {'E', static_cast<unsigned char>(prehash ? 'D' : 'd')};
    line.insert(line.end(), keyId, keyId + 8);
    line.insert(line.end(), sig, sig + 64);
    std::vector<unsigned char> trusted(sig, sig + 64);
    trusted.insert(trusted.end(), comment.begin(), comment.end());
    unsigned char global[64];
    crypto_sign_detached(global, nullptr, trusted.data(), trusted.size(), sk);
    return "untrusted comment: signature from minisign secret key\n" + base64(line) +
           "\ntrusted comment: " + comment + "\n" + base64({global, global + 64}) + "\n";
  }
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  unsigned char keyId[8];
};

}  // namespace zek::host::testing
