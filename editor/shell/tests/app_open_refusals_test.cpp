// A file that File > Open cannot open says why in the notice, in the user's language: real
// files on disk read through the file service and the host, as a user picks them.
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "../../formats/tests/aseprite_test_writer.hpp"
#include "app_fixture.hpp"
#include "core/model/new_document.hpp"
#include "formats/zek/document_file.hpp"

namespace zek::testing {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// opened or resized straight after.
void writeOpenedBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A file of that size that holds nothing on the disk.
void sparseFile(const fs::path& path, std::uintmax_t size) {
  // resize_file needs a file that exists, so one byte is written and the stream closed first.
  std::ofstream(path, std::ios::binary).put('\0');
  // Growing the file sets only its length, so a case of over 4 GB costs next to no disk space or
  // time.
  fs::resize_file(path, size);
}

// An indexed Aseprite file of one 2 × 2 cel.
asetest::AseWriter indexedAse() {
  // No palette is added here; the no-palette case relies on that.
  asetest::AseWriter ase(2, 2, 8);
  ase.frame().layer("Ink").cel(0, 0, 0, 2, 2, Bytes{1, 2, 3, 4});
  return ase;
}

// One refused file: how to make it at a given path, and the exact notice expected in each
// language.
struct RefusalCase {
  const char* file;
  std::function<void(const fs::path&)> write;
  const char* en;
  const char* ja;
};

// The size limit depends on the extension, and each huge file is one byte over its own:
// 984,263,341 against 984,263,340 for .zek.
const RefusalCase kRefusals[] = {
    {"huge.zek", [](const fs::path& p) { sparseFile(p, 984263341); },
     "Could not open the file: it is 984,263,341 bytes, over the limit of 984,263,340 bytes",
     "ファイルを開けませんでした: 984,263,341 バイトあり、上限の 984,263,340 バイトを超えています"},
    {"huge.aseprite", [](const fs::path& p) { sparseFile(p, 4294967297); },
     "Could not open the file: it is 4,294,967,297 bytes, over the limit of 4,294,967,296 bytes",
     "ファイルを開けませんでした: 4,294,967,297 バイトあり、上限の 4,294,967,296 "
     "バイトを超えています"},
    {"pipe.zek", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
     "Could not open the file: it is not a regular file (a folder, a device or a pipe)",
     "ファイルを開けませんでした: "
     "通常のファイルではありません（フォルダー、デバイス、パイプなど）"},
    {"folder.aseprite", [](const fs::path& p) { fs::create_directory(p); },
     "Could not open the file: it is not a regular file (a folder, a device or a pipe)",
     "ファイルを開けませんでした: "
     "通常のファイルではありません（フォルダー、デバイス、パイプなど）"},
    {"cut.zek",
     [](const fs::path& p) {
       const std::string text = documentFileText(writeDocumentFile(newDocument(4, 4)));
       std::ofstream(p) << text.substr(0, text.size() / 2);
     },
     "Could not open the file: it is cut short (its data ends too early)",
     "ファイルを開けませんでした: ファイルが途中で切れています（データが途中で終わっています）"},
    {"cut.aseprite",
     [](const fs::path& p) {
       const Bytes bytes = indexedAse().bytes();
       // Only the last six bytes go. The whole file would be refused for its missing palette, so
       // this case also shows that the cut is what gets reported.
       writeOpenedBytes(p,
                        Bytes(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() - 6)));
     },
     "Could not open the file: it is cut short (its data ends too early)",
     "ファイルを開けませんでした: ファイルが途中で切れています（データが途中で終わっています）"},
    {"no-palette.aseprite", [](const fs::path& p) { writeOpenedBytes(p, indexedAse().bytes()); },
     "Could not open the file: an indexed Aseprite file without a palette this editor reads",
     "ファイルを開けませんでした: このエディターが読めるパレットのない、インデックスカラーの "
     "Aseprite ファイルです"},
};

struct OpenRefusals : AppTest {
  // Each file picked in File > Open, in a window of that language.
  void openEach(const std::string& language) {
    // The files are all on disk before the application starts.
    for (const RefusalCase& c : kRefusals) c.write(home.path / c.file);
    start(R"({"ui.language": ")" + language + "\"}");
    for (const RefusalCase& c : kRefusals) {
      SCOPED_TRACE(c.file);
      // Neighbouring cases can expect the same notice, as pipe.zek and folder.aseprite do, so an
      // emptied console is what shows that this file was refused itself.
      console.clear();
      app->runCommand("onOpen");
      answer(path(c.file));
      drainMainThread();
      settle();
      // A refused file adds no tab: the count stays at one through all the cases.
      EXPECT_EQ(app->tabs().tabs().size(), 1u);
      EXPECT_EQ(noticeText(), language == "en" ? c.en : c.ja);
      EXPECT_FALSE(console.empty()) << "the console keeps the reader's own words";
    }
  }
};

TEST_F(OpenRefusals, SayWhyInEnglish) {
  openEach("en");
}

TEST_F(OpenRefusals, SayWhyInJapanese) {
  openEach("ja");
}

}  // namespace
}  // namespace zek::testing
