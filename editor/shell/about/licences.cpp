#include "shell/about/licences.hpp"

#include <array>

namespace zek {

std::string_view embeddedLicenceFile(std::string_view name);

namespace {

constexpr auto kLicences = std::to_array<LicenceEntry>({
    {"Misaki font", "misaki-LICENSE.txt"},
    {"X11 misc-fixed fonts", "misc-fixed-LICENSE.txt"},
    {"Qt 6", "qt.txt"},
    {"FFmpeg", "ffmpeg.txt"},
    {"Boost", "boost.txt"},
    {"libcurl", "curl.txt"},
    {"OpenSSL", "openssl.txt"},
    {"libsodium", "libsodium.txt"},
    {"Brotli", "brotli.txt"},
    {"SQLite", "sqlite.txt"},
    {"zlib", "zlib.txt"},
    {"libpng", "libpng.txt"},
    {"libjpeg-turbo", "libjpeg-turbo.txt"},
    {"libwebp", "libwebp.txt"},
    {"GIFLIB", "giflib.txt"},
    {"JSON for Modern C++", "nlohmann-json.txt"},
    {"spdlog", "spdlog.txt"},
    {"{fmt}", "fmt.txt"},
});

}  // namespace

std::span<const LicenceEntry> bundledLicences() {
  return kLicences;
}

std::string_view licenceText(std::string_view file) {
  return embeddedLicenceFile(file);
}

}  // namespace zek
