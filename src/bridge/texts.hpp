#pragma once
// Every text the relay and the bridge send to agents or write to the log.
namespace zek::bridge_text {

inline constexpr const char* kEmitFailed = "emit failed: ";
inline constexpr const char* kNoAnswer = "the Zek Editor window did not answer (is it open?)";
inline constexpr const char* kMalformed = "malformed response from the app";
inline constexpr const char* kInvalidJson = "invalid JSON: ";
inline constexpr const char* kMissingMethod = "missing method";
inline constexpr const char* kInvalidToken = "invalid token";
inline constexpr const char* kNoHome = "cannot resolve home dir";
inline constexpr const char* kLogListening = "mcp bridge: ws://127.0.0.1:{} (discovery: {})";
inline constexpr const char* kLogStartFailed = "mcp bridge failed to start: {}";
inline constexpr const char* kLogConnEnded = "mcp bridge connection ended: {}";
inline constexpr const char* kLogConnsHeld =
    "mcp bridge: {} more connections ended with an error since the last such line";
inline constexpr const char* kLogAcceptFailed =
    "mcp bridge: accepting a connection failed: {} (still listening)";

}  // namespace zek::bridge_text
