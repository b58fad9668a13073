// The agent setup page's registration texts, as a user would paste them: the Claude Code
// command line, the Cursor and VS Code install links. Each is read back to the address it
// registers; the official MCP TypeScript SDK client connects to that address and lists the
// editor's tools.
// Usage: node setup_snippets.mjs <claude command> <cursor link> <vscode link>
import assert from "node:assert/strict";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

const [claude, cursor, vscode] = process.argv.slice(2);
const deadline = setTimeout(() => {
  console.error("setup snippets: no result within 60 s");
  process.exit(1);
}, 60000);

const claudeArgs = claude.split(" ");
assert.deepEqual(claudeArgs.slice(0, 6), ["claude", "mcp", "add", "--scope", "user", "--transport"]);
assert.equal(claudeArgs[6], "http");
const fromClaude = { name: claudeArgs[7], url: claudeArgs[8] };

const cursorQuery = new URL(cursor).search.slice(1);
const cursorParams = Object.fromEntries(cursorQuery.split("&").map((pair) => pair.split(/=(.*)/s).slice(0, 2)));
const fromCursor = { name: cursorParams.name, ...JSON.parse(Buffer.from(cursorParams.config, "base64").toString("utf8")) };

assert.ok(vscode.startsWith("vscode:mcp/install?"));
const fromVscode = JSON.parse(decodeURIComponent(vscode.slice("vscode:mcp/install?".length)));
assert.equal(fromVscode.type, "http");

for (const registered of [fromCursor, { name: fromVscode.name, url: fromVscode.url }]) assert.deepEqual(registered, fromClaude);

const client = new Client({ name: "setup-snippets", version: "1.0.0" });
await client.connect(new StreamableHTTPClientTransport(new URL(fromClaude.url)));
const { tools } = await client.listTools();
assert.ok(tools.some((tool) => tool.name === "zek_describe"), JSON.stringify(tools.map((t) => t.name)));
await client.close();
clearTimeout(deadline);
console.log(`connected to ${fromClaude.url} as ${fromClaude.name}: ${tools.length} tools`);
