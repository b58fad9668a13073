/*
 * Builds the application context from the files embedded in the program and checks what comes out:
 * identity, window, scope, permissions, icon, update settings and the editor's own files. Most
 * expectations are literal values, so changing the product's settings means changing them here
 * too. The tests also cover failure, where a table without usable contents yields no context and
 * an error text. The last test covers the wording of operating system errors.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include "core/util/version.hpp"
#include "lib/context/application_context.hpp"
#include "lib/platform/os_error.hpp"
#include "lib/tests/host_fixture.hpp"
#include "test_data_dir.hpp"

namespace zek::host::testing {
namespace {

#ifndef ZEK_ASSETS_DIR
// Used when the build does not define the directory itself. The path keeps its ".." parts, which
// the bundled-file test folds away with lexically_normal.
#define ZEK_ASSETS_DIR (std::string(ZEK_TEST_DATA_DIR) + "/../../../../assets")
#endif

TEST(ApplicationContext, CarriesTheBuildsIdentityWindowAndScope) {
  std::string error;
  auto context = generateContext(embeddedFiles(), &error);
  ASSERT_TRUE(context) << error;
  EXPECT_EQ(context->productName, "Zek Editor");
  EXPECT_EQ(context->version, "0.15.0");
  EXPECT_EQ(context->version, appVersion());
  EXPECT_EQ(context->package.version, context->version);
  // Stops the test here if the count is wrong, since the checks below read the main window.
  ASSERT_EQ(context->windows.size(), 1u);
  const WindowConfig& main = context->mainWindow();
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.title, "Zek Editor - Pixel Editor");
  EXPECT_EQ(main.width, 800);
  EXPECT_EQ(main.height, 600);
  EXPECT_TRUE(main.transparent);
  // Compared as a whole and in order: three directories, each listed once by itself and once with
  // a pattern for what lies beneath it.
  EXPECT_EQ(context->scopeAllow,
            (std::vector<std::string>{"$HOME/.zek", "$HOME/.zek/**", "$HOME/.zekeditor",
                                      "$HOME/.zekeditor/**", "$HOME/.zekeditor-dev",
                                      "$HOME/.zekeditor-dev/**"}));
  EXPECT_TRUE(context->scopeDeny.empty());
  EXPECT_TRUE(context->permissions.permits("fs", "write_text_file"));
  EXPECT_TRUE(context->permissions.permits("process", "restart"));
  // Permission goes by the pair of plugin and command, so allowing "restart" does not allow "exit"
  // of the same plugin.
  EXPECT_FALSE(context->permissions.permits("process", "exit"));
  EXPECT_FALSE(context->permissions.permits("shell", "open"));
  EXPECT_FALSE(context->permissions.permits("log", "log"));
  const auto& icon = context->defaultWindowIcon;
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(icon.height, 32);
  // 32 x 32 pixels of 4 bytes each make 4096. The loop below starts at index 3 and steps by 4, so
  // it visits the alpha bytes alone.
  ASSERT_EQ(icon.rgba.size(), 4096u);
  for (size_t i = 3; i < icon.rgba.size(); i += 4) ASSERT_EQ(icon.rgba[i], 255) << "opaque";
}

TEST(ApplicationContext, UpdateSettingsComeFromTheBuild) {
  auto context = generateContext(embeddedFiles(), nullptr);
  ASSERT_TRUE(context);
  const std::string& endpoint = context->updates.endpoint;
  EXPECT_EQ(endpoint.rfind("https://", 0), 0u);
  EXPECT_EQ(endpoint.substr(endpoint.size() - 20), "/updates/latest.json");
  // The key is the Base64 text of a minisign public-key file.
  const std::string& key = context->updates.publicKey;
  ASSERT_EQ(key.size(), 152u);
  // sodium_init gives 0 the first time and 1 if the library is already set up; a negative result
  // is a failure.
  ASSERT_GE(sodium_init(), 0);
  // Base64 text is longer than what it encodes: 152 characters hold at most 114 bytes. The buffer
  // is therefore large enough, and is cut to the decoded size afterwards.
  std::string file(key.size(), '\0');
  size_t size = 0;
  ASSERT_EQ(
      sodium_base642bin(reinterpret_cast<unsigned char*>(file.data()), file.size(), key.data(),
                        key.size(), nullptr, &size, nullptr, sodium_base64_VARIANT_ORIGINAL),
      0);
  file.resize(size);
  EXPECT_EQ(file.rfind("untrusted comment: minisign public key ", 0), 0u) << file;
  EXPECT_NE(file.find("\nRW"), std::string::npos) << "an Ed25519 key line";
}

TEST(ApplicationContext, EditorFilesAreFoundByExactPathAndDecompressWhole) {
  auto context = generateContext(embeddedFiles(), nullptr);
  ASSERT_TRUE(context);
  const EditorFiles& files = context->editorFiles;
  const std::pair<const char*, const char*> bundled[] = {
      {"/favicon.svg", "editor/favicon.svg"},
      {"/icons.svg", "editor/icons.svg"},
      {"/assets/wordmark.svg", "editor/wordmark.svg"},
      {"/assets/wordmark-white.svg", "editor/wordmark-white.svg"},
  };
  for (const auto& [path, source] : bundled) {
    auto content = files.read(path);
    ASSERT_TRUE(content) << path;
    EXPECT_EQ(*content, readText(std::filesystem::path(ZEK_ASSETS_DIR).lexically_normal() / source))
        << path;
    EXPECT_LT(files.find(path)->stored.size(), content->size()) << path << " is stored compressed";
  }
  EXPECT_NE(files.read("/assets/wordmark.svg")->find("width=\"80\" height=\"12\""),
            std::string::npos);
  // Lookup does not normalise: a missing leading slash, other letter case or a trailing slash each
  // make a different, unknown path.
  for (const char* missing : {"favicon.svg", "/FAVICON.SVG", "/favicon.svg/", "/index.html", ""}) {
    EXPECT_FALSE(files.read(missing)) << missing;
  }
}

TEST(ApplicationContext, CorruptStoredBytesReadAsMissing) {
  static const unsigned char junk[] = {1, 2, 3, 4};
  const EmbeddedFile table[] = {{"/a", {junk, sizeof junk}, 10}};
  EXPECT_FALSE(EditorFiles(table).read("/a"));
  std::string error;
  // The same table has no icon to offer, so building a context fails and the error says which part
  // was lacking.
  EXPECT_FALSE(generateContext(table, &error));
  EXPECT_NE(error.find("window icon"), std::string::npos) << error;
}

TEST(OsErrorText, IsTheSystemsTextWithTheErrorNumber) {
  EXPECT_EQ(osErrorText(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(osErrorText(std::make_error_code(std::errc::permission_denied)),
            "Permission denied (os error 13)");
}

}  // namespace
}  // namespace zek::host::testing
