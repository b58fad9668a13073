/*
 * Gathers the endpoint's port range, size limits, protocol versions and message texts as
 * compile-time constants. Some limits derive from others, and some texts repeat values held
 * elsewhere in the file, so a change to one may need a change to its partner. Texts that end in a
 * colon and a space, or in "got ", are beginnings meant to be followed by a detail.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The MCP endpoint's fixed values and every text it sends or logs.
namespace zek::mcp {

inline constexpr std::uint16_t kPreferredPort = 20514;
// The count includes the preferred port, so the last one is 20514 + 10 - 1 = 20523.
inline constexpr int kPreferredPortCount = 10;  // 20514 ... 20523
// 32 * 1024 * 1024 bytes, that is 32 MiB.
inline constexpr std::size_t kBodyLimit = 33554432;
// Bodies longer than this share one bound of what is read and parsed at once: past it a new
// one waits until those before it are done.
inline constexpr std::size_t kLargeBody = std::size_t{1} << 20;
// 2 * 33554432 = 67108864 bytes, so two bodies of the greatest allowed length fit at once. It must
// not drop below kBodyLimit, or a single allowed body could exceed the bound.
inline constexpr std::size_t kLargeBodiesAtOnce = 2 * kBodyLimit;
inline constexpr std::string_view kPath = "/mcp";
// kSupportedVersions spells out the same list for the error text, so the two must change together,
// along with the array's size.
inline constexpr std::array<std::string_view, 3> kProtocolVersions = {"2024-11-05", "2025-03-26",
                                                                      "2025-06-18"};
// Has to be one of kProtocolVersions; it is the latest of them.
inline constexpr std::string_view kDefaultProtocolVersion = "2025-06-18";
inline constexpr std::string_view kServerName = "zekeditor";
inline constexpr std::string_view kInstructions =
    "Drives the pixel-art document open in the running Zek Editor app. Call zek_describe first "
    "to aim; every change lands live in the user's editor and is undoable (Cmd+Z).";

inline constexpr std::string_view kBodyTooLarge =
    "Failed to buffer the request body: length limit exceeded";
inline constexpr std::string_view kBodyUnreadable = "Failed to buffer the request body: ";
inline constexpr std::string_view kHostNotLocal = "host header must be local";
inline constexpr std::string_view kOriginNotAllowed = "origin not allowed";
inline constexpr std::string_view kPostOnly = "POST /mcp only";
inline constexpr std::string_view kTwoHosts = "more than one host header";
inline constexpr std::string_view kTwoOrigins = "more than one origin header";
inline constexpr std::string_view kNotJson = "content type must be application/json, got ";
inline constexpr std::string_view kNoContentType = "none";
inline constexpr std::string_view kMalformedRequest = "malformed request: ";
inline constexpr std::string_view kHeadersTooLarge = "request header fields too large";
// What a refusal quotes of a value it refuses, at the most.
inline constexpr std::size_t kQuotedPrefix = 64;

inline constexpr std::string_view kParseError = "parse error: ";
inline constexpr std::string_view kNoBatching = "batching is not supported";
inline constexpr std::string_view kNotAnObject =
    "invalid request: the body must be a JSON-RPC object, got ";
inline constexpr std::string_view kBadJsonRpc = "invalid request: jsonrpc must be \"2.0\", got ";
inline constexpr std::string_view kBadProtocolVersion = "unsupported MCP-Protocol-Version: ";
// Starts with a space and a bracket so that it can close a message after the refused value, as in
// "unsupported MCP-Protocol-Version: 1.0 (supported: ...".
inline constexpr std::string_view kSupportedVersions =
    " (supported: 2024-11-05, 2025-03-26, 2025-06-18)";
inline constexpr std::string_view kMissingMethod = "missing method";
inline constexpr std::string_view kMethodNotFound = "method not found: ";
inline constexpr std::string_view kToolNameRequired = "params.name (tool name) is required";
inline constexpr std::string_view kArgumentsNotObject = "params.arguments must be an object, got ";
inline constexpr std::string_view kUnknownToolPrefix = "unknown tool";

// The log texts are format patterns with one {} each, here in the place of the port; a caller must
// supply exactly that one value.
inline constexpr const char* kLogListening = "mcp http: http://127.0.0.1:{}/mcp";
inline constexpr const char* kLogStartFailed = "mcp http server failed to start: {}";
inline constexpr const char* kLogAcceptFailed =
    "mcp http: accepting a connection failed: {} (still listening)";

}  // namespace zek::mcp
