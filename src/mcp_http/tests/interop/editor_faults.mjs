// The real editor under the faults of local clients, on loopback only: started with a limit of
// 512 descriptors, it is held by 2,000 idle connections to each of its servers and 64 clients
// that send their request heads a byte at a time; once they are closed, the official MCP SDK
// client and a bridge client are served as usual, and the editor logged the flood in a few
// lines only. Stops by itself.
// Usage: node editor_faults.mjs <path of zek-editor> (needs about 4,200 descriptors itself)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import net from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";
import WebSocket from "ws";

import { startEditor, stopEditor } from "./running_editor.mjs";

const editorPath = process.argv[2];
if (!editorPath) {
  console.error("usage: node editor_faults.mjs <zek-editor>");
  process.exit(2);
}
const IDLE = 2000, SLOW = 64, EDITOR_DESCRIPTORS = 512;

const own = Number(execFileSync("/bin/sh", ["-c", "ulimit -n"]).toString().trim());
if (own < 2 * IDLE + SLOW + 200) {
  console.error(`editor faults: this process may open ${own} descriptors; it needs ${2 * IDLE + SLOW + 200}`);
  process.exit(1);
}

const deadline = setTimeout(() => {
  console.error("editor faults: no result within 110 s");
  process.exit(1);
}, 110000);

const home = mkdtempSync(join(tmpdir(), "zek-editor-faults-"));
const editor = await startEditor(editorPath, home, {
  descriptors: EDITOR_DESCRIPTORS,
  ready: (output) => output.includes("mcp bridge: ws://"),
});
const mcpUrl = editor.mcpUrl;
const mcpPort = Number(new URL(mcpUrl).port);
const { port: bridgePort, token, pid } = JSON.parse(
  readFileSync(join(home, ".zekeditor", "bridge.json"), "utf8"));
assert.equal(pid, editor.process.pid);

function connect(port) {
  return new Promise((resolve, reject) => {
    const socket = net.connect({ host: "127.0.0.1", port });
    socket.setTimeout(20000, () => reject(new Error("connect timed out")));
    socket.once("connect", () => {
      socket.setTimeout(0);
      resolve(socket);
    });
    socket.once("error", reject);
  });
}

async function flood() {
  const sockets = [];
  for (const port of [mcpPort, bridgePort]) {
    for (let i = 0; i < IDLE; i += 100) {
      const batch = await Promise.all(Array.from({ length: 100 }, () => connect(port)));
      sockets.push(...batch);
    }
  }
  // Request heads that never end, a byte every 100 ms.
  const head = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nX-Slow: ";
  const slow = await Promise.all(
    Array.from({ length: SLOW }, (_, i) => connect(i % 2 ? mcpPort : bridgePort)));
  let at = 0;
  const dribble = setInterval(() => {
    for (const s of slow) if (!s.destroyed) s.write(at < head.length ? head[at] : "a");
    at++;
  }, 100);
  for (const s of [...sockets, ...slow]) s.on("error", () => {});
  await new Promise((resolve) => setTimeout(resolve, 3000));
  assert.equal(editor.process.exitCode, null, "the editor is still running");
  clearInterval(dribble);
  for (const s of [...sockets, ...slow]) s.destroy();
}

function text(result) {
  assert.equal(result.isError, undefined, JSON.stringify(result));
  return JSON.parse(result.content[0].text);
}

async function mcpChecks() {
  const client = new Client({ name: "zek-editor-faults", version: "1.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(mcpUrl)));
  const { tools } = await client.listTools();
  assert.equal(tools.length, 12);
  const call = (name, args = {}) => client.callTool({ name, arguments: args });
  const described = text(await call("zek_describe"));
  const layerId = described.activeLayerId;
  assert.deepEqual(text(await call("zek_apply_op", {
    op: { op: "drawPixels", layerId, pixels: [{ x: 1, y: 2, color: "#ff0000" }], palette: "add" },
  })), { ok: true, changed: 1 });
  assert.equal(text(await call("zek_read_pixels", { format: "hex" })).pixels[2][1], "#ff0000");
  await client.close();
}

async function bridgeChecks() {
  const ws = await new Promise((resolve, reject) => {
    const socket = new WebSocket(`ws://127.0.0.1:${bridgePort}/?token=${token}`);
    socket.once("open", () => resolve(socket));
    socket.once("error", reject);
  });
  const reply = new Promise((resolve) => ws.once("message", (data) => resolve(JSON.parse(data.toString()))));
  ws.send(JSON.stringify({ id: 9, method: "undo" }));
  assert.deepEqual(await reply, { id: 9, ok: true, result: { undone: true } });
  ws.close();
}

let failed = false;
try {
  await flood();
  await mcpChecks();
  await bridgeChecks();
  // The flood is told in a few lines, not one line per connection.
  const lines = editor.output.split("\n").filter((l) => /accepting a connection failed|connection ended/.test(l));
  assert.ok(lines.length <= 20, `${lines.length} lines about the flood:\n${lines.slice(0, 40).join("\n")}`);
  assert.ok(!/failed to start/.test(editor.output), editor.output);
  console.log(`editor faults: served after the flood (${lines.length} log lines about it)`);
} catch (e) {
  failed = true;
  console.error("editor faults failed:", e, "\neditor output:\n" + editor.output.slice(-20000));
} finally {
  await stopEditor(editor);
  rmSync(home, { recursive: true, force: true });
  clearTimeout(deadline);
}
process.exit(failed ? 1 : 0);
