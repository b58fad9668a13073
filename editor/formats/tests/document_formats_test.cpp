// The format table: which format a path names, the extensions the dialogs offer, and the
// read and write entry points behind each row.

#include <gtest/gtest.h>

#include <algorithm>

#include "aseprite_test_writer.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "formats/gif/gif_export.hpp"
#include "formats/registry/document_formats.hpp"

namespace zek {
namespace {

TEST(DocumentFormats, APathNamesItsFormatByItsLastExtensionInAnyCase) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/d/Sprite.PSD", "psd"},
      {"/d/walk.ase", "aseprite"},
      {"/d/walk.Aseprite", "aseprite"},
      {"/d/old.vurle", "zek"},
      {"/d/new.zek", "zek"},
      {"/d/photo.JPEG", "image"},
      {"/d/a.tar.webp", "image"},
      {"/d/none", ""},
      {"/d.psd/file", ""},
      {"/d/file.psd.bak", ""},
  };
  for (const auto& [path, id] : cases) {
    const DocumentFormat* format = formatForPath(path);
    EXPECT_EQ(format ? format->id : "", id) << path;
  }
  EXPECT_EQ(documentOpenExtensions(),
            (std::vector<std::string>{"zek", "vurle", "psd", "ase", "aseprite"}));
  EXPECT_FALSE(findDocumentFormat("gif-someday"));
}

// File > Open reads what it cannot name as the editor's own file; the picture import decodes
// what it cannot name as a picture, told by its bytes.
TEST(DocumentFormats, OpenAndPictureImportFallBackToTheirOwnRow) {
  const struct {
    const char* path;
    const char* opensWith;
    const char* picturesWith;
  } cases[] = {
      {"/d/Sprite.PSD", "psd", "image"}, {"/d/walk.ase", "aseprite", "image"},
      {"/d/new.zek", "zek", "image"},    {"/d/photo.JPG", "zek", "image"},
      {"/d/none", "zek", "image"},       {"/d/walk.gif", "zek", "image"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(documentFormatForPath(c.path).id, c.opensWith) << c.path;
    EXPECT_EQ(pictureFormatForPath(c.path).id, c.picturesWith) << c.path;
  }
  EXPECT_EQ(documentOpenFilterName(), "Zek Editor / PSD / Aseprite");
}

// What the dialogs and flows take from a row is there: a flow never meets a row it cannot
// carry through.
TEST(DocumentFormats, EveryRowHoldsWhatItsFlowsRead) {
  int editorFiles = 0;
  for (const auto& format : documentFormats()) {
    SCOPED_TRACE(format.id);
    EXPECT_EQ(findDocumentFormat(format.id), &format) << "ids are unique";
    if (format.editorFile) {
      ++editorFiles;
      EXPECT_TRUE(format.opensAsDocument);
    }
    if (format.opensAsDocument) {
      EXPECT_TRUE(format.readDocument);
      EXPECT_FALSE(format.openFilterName.empty());
      EXPECT_FALSE(format.openExtensions.empty());
      if (!format.editorFile)
        EXPECT_FALSE(format.importTexts.title.empty()) << "the import's title";
    }
    if (format.importsAsPicture) EXPECT_TRUE(format.readPicture && !format.openFilterName.empty());
    if (format.preflight) EXPECT_TRUE(format.opensAsDocument && format.readDocument);
    if (format.writeDocument)
      EXPECT_TRUE(!format.saveFilterName.empty() && !format.saveExtensions.empty());
    for (const auto& ext : format.openExtensions)
      EXPECT_TRUE(std::none_of(ext.begin(), ext.end(),
                               [](char c) { return c == '.' || (c >= 'A' && c <= 'Z'); }))
          << "lower case, without the dot: " << ext;
  }
  EXPECT_EQ(editorFiles, 1);
}

TEST(DocumentFormats, EachRowReadsWhatItWrites) {
  Document doc = newDocument(3, 2);
  doc.palette.colors.push_back(0xFF0000FF);
  doc.cels.begin()->second.pixels = std::make_shared<Bytes>(Bytes{1, 0, 0, 0, 0, 1});
  for (const char* id : {"zek", "psd", "aseprite"}) {
    SCOPED_TRACE(id);
    const DocumentFormat* format = findDocumentFormat(id);
    ASSERT_TRUE(format && format->writeDocument && format->readDocument);
    auto bytes = format->writeDocument(doc, {{"frames", "current"}});
    ASSERT_TRUE(bytes) << bytes.error();
    ImportResult back = format->readDocument(*bytes, {});
    ASSERT_TRUE(back.ok()) << back.detail.value_or("");
    EXPECT_EQ(back.doc.width, 3);
    EXPECT_EQ(*back.doc.cels.begin()->second.pixels, (Bytes{1, 0, 0, 0, 0, 1}));
  }
  asetest::AseWriter ase(1, 1, 32);
  ase.frame().layer("L").cel(0, 0, 0, 1, 1, {1, 2, 3, 255});
  ImportResult fromAse = findDocumentFormat("aseprite")->readDocument(ase.bytes(), {});
  ASSERT_TRUE(fromAse.ok());
  EXPECT_EQ(fromAse.doc.palette.colors.size(), 2u);
  // A damaged file is an answer, never a throw.
  for (const auto& format : documentFormats()) {
    if (!format.readDocument || &format == &unreadFileFormat()) continue;
    EXPECT_EQ(format.readDocument(Bytes{1, 2, 3}, {}).error, "parseFailed") << format.id;
  }
  EXPECT_FALSE(findDocumentFormat("image")->readPicture(Bytes{1, 2, 3}));
}

// The files File > Open meets that no row reads are refused with their kind, told by their
// leading bytes.
TEST(DocumentFormats, TheUnreadRowNamesTheKindOfFile) {
  const DocumentFormat& unread = unreadFileFormat();
  EXPECT_EQ(unread.id, "unread");
  EXPECT_FALSE(unread.opensAsDocument || unread.importsAsPicture || unread.writeDocument);
  EXPECT_TRUE(unread.openExtensions.empty()) << "File > Open never lists it";
  EXPECT_EQ(unread.importTexts.unsupported, "notice.fileNotRead");
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {{'8', 'B', 'P', 'S', 0, 2, 0, 0}, "PSB (large document format)"},
      {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "PNG picture"},
      {{0xff, 0xd8, 0xff, 0xe0}, "JPEG picture"},
      {{'G', 'I', 'F', '8', '9', 'a'}, "GIF picture"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'}, "WebP picture"},
      {{'I', 'I', '*', 0}, "TIFF picture"},
      {{'M', 'M', 0, '*'}, "TIFF picture"},
      {{'%', 'P', 'D', 'F', '-'}, "PDF document"},
      {{'P', 'K', 3, 4}, "ZIP archive"},
      // A version 1 PSD is a PSD, read by its own row.
      {{'8', 'B', 'P', 'S', 0, 1}, "unknown kind"},
      {{'{', '}'}, "unknown kind"},
      {{}, "unknown kind"},
  };
  for (const auto& [bytes, kind] : cases) {
    ImportResult refused = unread.readDocument(bytes, {});
    EXPECT_EQ(refused.error, "unsupportedFormat") << kind;
    EXPECT_EQ(refused.detail, kind);
  }
}

TEST(DocumentFormats, ExportOnlyRowsWriteButOpenNothing) {
  Document doc = newDocument(3, 2);
  doc.palette.colors.push_back(0xFF0000FF);
  doc.frames.push_back({"frame-b", 250});
  const DocumentFormat* gif = findDocumentFormat("gif");
  ASSERT_TRUE(gif && gif->writeDocument);
  // The options are the GIF export's own: frames, scale and one delay.
  const Json options = {{"frameIds", {"frame-b"}}, {"scale", 2}, {"delayMs", 40}};
  auto bytes = gif->writeDocument(doc, options);
  GifExportOptions direct;
  direct.frameIds = std::vector<EntityId>{"frame-b"};
  direct.scale = 2;
  direct.delayMs = 40;
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(*bytes, *encodeDocumentGif(doc, direct));
  EXPECT_FALSE(gif->writeDocument(doc, {{"frameIds", Json::array()}}));
  for (const char* id : {"gif", "spritesheet", "mp4"}) {
    const DocumentFormat* format = findDocumentFormat(id);
    ASSERT_TRUE(format) << id;
    EXPECT_FALSE(format->opensAsDocument || format->readDocument || format->readPicture) << id;
    EXPECT_TRUE(format->openExtensions.empty()) << id;
  }
  EXPECT_EQ(findDocumentFormat("mp4")->saveExtensions, std::vector<std::string>{"mp4"});
  EXPECT_EQ(formatForPath("/d/walk.gif")->id, "image");
}

}  // namespace
}  // namespace zek
