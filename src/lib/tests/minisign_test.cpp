/*
 * Signs a small package with freshly made keys and checks that verifyMinisign answers nullopt for
 * a match and the exact reason for a refusal. TestSigner supplies the key file and the signatures,
 * and parseMinisignPublicKey turns that file into the key which each check uses. The second test
 * puts the key that ships in the build's context through the same parser.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <vector>

#include "lib/context/application_context.hpp"
#include "lib/tests/test_signer.hpp"
#include "lib/update/minisign.hpp"

namespace zek::host::testing {
namespace {

TEST(Minisign, AcceptsThePackageItsKeySignedAndNothingElse) {
  TestSigner signer, stranger;
  const std::string package = "package bytes \x01\x02";
  auto key = parseMinisignPublicKey(signer.publicKeyFile());
  ASSERT_TRUE(key);
  const std::string keyFile = signer.publicKeyFile();
  // The whole key file, comment line included, is wrapped in base64 here; the parser must take
  // both forms and reach the same key bytes.
  auto keyFromBase64 = parseMinisignPublicKey(base64({keyFile.begin(), keyFile.end()}));
  ASSERT_TRUE(keyFromBase64);
  EXPECT_EQ(keyFromBase64->key, key->key);

  // The flag picks between the two signature forms, and both must verify with the same key.
  const std::string plain = signer.sign(package, false, "timestamp:1");
  const std::string hashed = signer.sign(package, true, "timestamp:2\tfile:zek.tar.gz");
  EXPECT_EQ(verifyMinisign(*key, package, plain), std::nullopt);
  EXPECT_EQ(verifyMinisign(*key, package, hashed), std::nullopt);
  EXPECT_EQ(verifyMinisign(*key, package, base64({hashed.begin(), hashed.end()})), std::nullopt);

  // Only one digit changes and the length stays 11 characters, so the signature over the package
  // still matches and the refusal has to come from the check of the trusted comment.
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
  // Empty text, a payload too short to be a signature, text that is not base64 and a real
  // signature cut after 60 characters share one message, so parsing fails before any key or data
  // is compared.
  for (const std::string& junk : std::vector<std::string>{"", "untrusted comment: x\nAAAA\n",
                                                          "not base64 !", hashed.substr(0, 60)}) {
    EXPECT_EQ(verifyMinisign(*key, package, junk), "the signature is not a minisign signature")
        << junk;
  }
}

TEST(Minisign, TheBuildsUpdateKeyIsAPublicKeyFile) {
  auto context = generateContext(embeddedFiles(), nullptr);
  ASSERT_TRUE(context);
  EXPECT_TRUE(parseMinisignPublicKey(context->updates.publicKey));
  // The layout is that of a key file, but four base64 characters cannot hold a whole key.
  EXPECT_FALSE(parseMinisignPublicKey("untrusted comment: x\nRWQ=\n"));
  EXPECT_FALSE(parseMinisignPublicKey(""));
}

}  // namespace
}  // namespace zek::host::testing
