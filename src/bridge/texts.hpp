#pragma once
// Every text the relay and the bridge send to agents or write to the log.
namespace zek::bridge_text {

inline constexpr const char* kEmitFailed = "emit failed: ";
inline constexpr const char* kNoAnswer = "the Zek Editor window did not answer (is it open?)";
// The window is there but has not answered: it took the request and is still at it, or it is
// busy with others and never came to this one (which then does not run).
inline constexpr const char* kStillRunning =
    "the Zek Editor window is still working on this request and did not finish it in time (it "
    "takes effect when it ends; check with zek_describe before sending it again)";
inline constexpr const char* kBusy =
    "the Zek Editor window is busy with a long request and did not take this one in time (it "
    "was not run; send it again once the window answers)";
inline constexpr const char* kMalformed = "malformed response from the app";
inline constexpr const char* kInvalidJson = "invalid JSON: ";
inline constexpr const char* kMissingMethod = "missing method";
inline constexpr const char* kArgsNotObject = "params.args must be an object, got ";
// A request whose values would hold more memory than agentValueBudget (value_budget.hpp):
// what they needed when the read stopped, the limit, the floor of the limit.
inline constexpr const char* kValuesOverBudget =
    "the request's values need more than {} bytes of memory, over the limit of {} bytes (twice "
    "the pixel bytes of the largest open document, at least {}); send them in smaller requests";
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
