// Drives the agent test server with the official MCP TypeScript SDK client over Streamable
// HTTP, and with a ws client over the bridge, with and without the token.
// Usage: node interop.mjs <path of agent_test_server>
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";
import WebSocket from "ws";

const serverPath = process.argv[2];
if (!serverPath) {
  console.error("usage: node interop.mjs <agent_test_server>");
  process.exit(2);
}

const deadline = setTimeout(() => {
  console.error("interop: no result within 60 s");
  process.exit(1);
}, 60000);

const home = mkdtempSync(join(tmpdir(), "zek-interop-"));
const server = spawn(serverPath, ["--home", home], { stdio: ["pipe", "pipe", "inherit"] });
const ready = await new Promise((resolve, reject) => {
  server.once("exit", (code) => reject(new Error(`server ended early with ${code}`)));
  createInterface({ input: server.stdout }).once("line", (line) => resolve(JSON.parse(line)));
});

async function mcpChecks(url) {
  const client = new Client({ name: "zek-interop", version: "1.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(url)));
  assert.deepEqual(client.getServerVersion(), { name: "zekeditor", version: "0.15.0" });
  assert.deepEqual(client.getServerCapabilities(), { tools: {} });
  assert.match(client.getInstructions(), /^Drives the pixel-art document/);
  assert.deepEqual(await client.ping(), {});
  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((t) => t.name), ["zek_describe", "zek_undo"]);
  const result = await client.callTool({ name: "zek_describe", arguments: { frame: 2 } });
  assert.deepEqual(result.content, [{ type: "text", text: '{"frame":2}' }]);
  await assert.rejects(client.callTool({ name: "zek_nope", arguments: {} }), (e) => {
    assert.equal(e.code, -32602);
    assert.match(e.message, /unknown tool: zek_nope/);
    return true;
  });
  // Values that would hold more memory than the budget (at least 32 MiB): 1,100,000 numbers.
  // The refusal is a JSON-RPC error answering this very call; the session goes on.
  const pixels = new Array(1100000).fill(1);
  await assert.rejects(client.callTool({ name: "zek_describe", arguments: { pixels } }), (e) => {
    assert.equal(e.code, -32600);
    assert.match(e.message, /the request's values need more than \d+ bytes of memory, over the limit of 33554432 bytes/);
    return true;
  });
  assert.deepEqual(await client.ping(), {});
  const again = await client.callTool({ name: "zek_describe", arguments: { frame: 3 } });
  assert.deepEqual(again.content, [{ type: "text", text: '{"frame":3}' }]);
  await client.close();
}

function wsOpen(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.once("open", () => resolve(ws));
    ws.once("unexpected-response", (_req, res) => {
      let body = "";
      res.on("data", (chunk) => (body += chunk));
      res.on("end", () => reject({ status: res.statusCode, body }));
    });
    ws.once("error", reject);
  });
}

async function bridgeChecks(discoveryPath) {
  const { port, token } = JSON.parse(readFileSync(discoveryPath, "utf8"));
  const ws = await wsOpen(`ws://127.0.0.1:${port}/any?token=${token}&v=1`);
  const reply = new Promise((resolve) => ws.once("message", (data) => resolve(data.toString())));
  ws.send(JSON.stringify({ id: 7, method: "undo" }));
  assert.equal(await reply, '{"id":7,"ok":true,"result":{"undone":true}}');
  ws.close();
  for (const query of ["", `?token=${token.toUpperCase()}`, "?token=wrong"]) {
    await assert.rejects(wsOpen(`ws://127.0.0.1:${port}/${query}`), (e) => {
      assert.deepEqual(e, { status: 401, body: "invalid token" });
      return true;
    });
  }
}

let failed = false;
try {
  await mcpChecks(ready.mcpUrl);
  await bridgeChecks(ready.discovery);
  console.log("interop: MCP SDK client and ws client passed");
} catch (e) {
  failed = true;
  console.error("interop failed:", e);
} finally {
  server.stdin.end();
  await new Promise((resolve) => server.once("exit", resolve));
  rmSync(home, { recursive: true, force: true });
  clearTimeout(deadline);
}
process.exit(failed ? 1 : 0);
