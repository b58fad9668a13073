#pragma once
// The AI Agent page: whether the built-in MCP server runs and where, the texts that register
// it with Claude Code, Cursor, VS Code and other clients, and example requests, each with a
// Copy button. Inside the desktop shell (a host is given) it asks `mcp_endpoint` once when
// made; links go to `open_deeplink`. The page is "agentPage"; its parts by object name:
// "serverDown", "portFallback", "status", "claude", "cursor", "vscode", "url", "ex1" … "ex6" (the
// value labels) and "copy-<row>" / "add-<row>" (their buttons).
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controller/seams/scheduler.hpp"
#include "shell/settings/agent_setup.hpp"

class QLabel;

namespace zek {

class NativeHost;
class Button;
namespace strings {
class StringTable;
}

struct AgentPageServices {
  NativeHost* host = nullptr;  // none outside the desktop shell
  Scheduler& scheduler;        // the "Copied" mark's 1.5 s
  // Where a link opens outside the desktop shell.
  std::function<void(const std::string&)> openUrl;
};

inline constexpr int kCopiedMarkMs = 1500;

class AgentSettingsPage : public QWidget {
 public:
  AgentSettingsPage(const strings::StringTable& strings, AgentPageServices services);
  ~AgentSettingsPage() override;

  const AgentSnippets& snippets() const { return snippets_; }

 private:
  void endpointAnswered(std::optional<McpEndpoint> endpoint, bool down);
  void show();
  void copy(const std::string& row, const std::string& text);
  void open(const std::string& link);
  QLabel* value(const char* name) const;

  const strings::StringTable& strings_;
  AgentPageServices services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<McpEndpoint> endpoint_;
  bool down_ = false;
  bool answered_ = false;
  AgentSnippets snippets_;
  std::optional<std::string> copied_;
  int copies_ = 0;
  std::vector<std::pair<std::string, Button*>> copyButtons_;
};

}  // namespace zek
