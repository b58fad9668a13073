#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <vector>

#include "lib/context/application_context.hpp"
#include "lib/update/minisign.hpp"

namespace zek::host {
namespace {

std::string base64(const std::vector<unsigned char>& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

// A signing key made for the test, and files in minisign's layout.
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
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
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

TEST(Minisign, AcceptsThePackageItsKeySignedAndNothingElse) {
  TestSigner signer, stranger;
  const std::string package = "package bytes \x01\x02";
  auto key = parseMinisignPublicKey(signer.publicKeyFile());
  ASSERT_TRUE(key);
  const std::string keyFile = signer.publicKeyFile();
  auto keyFromBase64 = parseMinisignPublicKey(base64({keyFile.begin(), keyFile.end()}));
  ASSERT_TRUE(keyFromBase64);
  EXPECT_EQ(keyFromBase64->key, key->key);

  const std::string plain = signer.sign(package, false, "timestamp:1");
  const std::string hashed = signer.sign(package, true, "timestamp:2\tfile:zek.tar.gz");
  EXPECT_EQ(verifyMinisign(*key, package, plain), std::nullopt);
  EXPECT_EQ(verifyMinisign(*key, package, hashed), std::nullopt);
  EXPECT_EQ(verifyMinisign(*key, package, base64({hashed.begin(), hashed.end()})), std::nullopt);

  std::string alteredComment = hashed;
  alteredComment.replace(alteredComment.find("timestamp:2"), 11, "timestamp:9");
  const std::pair<std::string, std::string> refused[] = {
      {package + "!", "the signature does not match the data"},
      {"", "the signature does not match the data"},
  };
  for (const auto& [data, reason] : refused) {
    EXPECT_EQ(verifyMinisign(*key, data, hashed), reason);
  }
  EXPECT_EQ(verifyMinisign(*key, package, stranger.sign(package, true, "t")),
            "the signature was made with another key");
  EXPECT_EQ(verifyMinisign(*key, package, alteredComment),
            "the signature's trusted comment was altered");
  for (const std::string& junk :
       std::vector<std::string>{"", "untrusted comment: x\nAAAA\n", "not base64 !", hashed.substr(0, 60)}) {
    EXPECT_EQ(verifyMinisign(*key, package, junk), "the signature is not a minisign signature") << junk;
  }
}

TEST(Minisign, TheBuildsUpdateKeyIsAPublicKeyFile) {
  auto context = generateContext(embeddedFiles(), nullptr);
  ASSERT_TRUE(context);
  EXPECT_TRUE(parseMinisignPublicKey(context->updates.publicKey));
  EXPECT_FALSE(parseMinisignPublicKey("untrusted comment: x\nRWQ=\n"));
  EXPECT_FALSE(parseMinisignPublicKey(""));
}

}  // namespace
}  // namespace zek::host
