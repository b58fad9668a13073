// An agent's round trip through the official MCP SDK client against the running editor: a
// 4-pixel `drawPixels` (`zek_apply_op`) beside a `ping`, one after the other, each the median
// of the given number of calls after a warm-up. Then the same requests over the WebSocket
// bridge beside the MCP endpoint: `listTools` and `zek_read_pixels` of documents of 24² to 64²
// (answers of several segments), the median of each and the bridge's ratio to HTTP (goal: at
// most 1.5).
// Usage: node bench/agent_round_trip.mjs <zek-editor> [calls, default 500]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const interop = join(dirname(fileURLToPath(import.meta.url)), "../src/mcp_http/tests/interop/");
const from = createRequire(interop);
const load = (name) => import(pathToFileURL(from.resolve(name)).href);
const { Client } = await load("@modelcontextprotocol/sdk/client/index.js");
const { StreamableHTTPClientTransport } = await load("@modelcontextprotocol/sdk/client/streamableHttp.js");
const { default: WebSocket } = await load("ws");
const { startEditor, stopEditor } = await import(pathToFileURL(join(interop, "running_editor.mjs")).href);

const editorPath = process.argv[2];
const calls = Number(process.argv[3] ?? 500);
if (!editorPath || !(calls > 0)) {
  console.error("usage: node bench/agent_round_trip.mjs <zek-editor> [calls]");
  process.exit(2);
}

const home = mkdtempSync(join(tmpdir(), "zek-round-trip-"));
const editor = await startEditor(editorPath, home);
try {
  const client = new Client({ name: "zek-round-trip", version: "1.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(editor.mcpUrl)));
  const described = await client.callTool({ name: "zek_describe", arguments: {} });
  const { activeLayerId: layerId } = JSON.parse(described.content[0].text);

  // Every call changes the same four pixels to the other colour, so each one is a real edit.
  let turn = 0;
  const draw = async () => {
    const color = turn++ % 2 ? "#ff0000" : "#00ff00";
    const pixels = [[1, 1], [2, 1], [1, 2], [2, 2]].map(([x, y]) => ({ x, y, color }));
    const result = await client.callTool({
      name: "zek_apply_op",
      arguments: { op: { op: "drawPixels", layerId, pixels, palette: "add" } },
    });
    const answer = JSON.parse(result.content[0].text);
    if (result.isError || answer.changed !== 4) throw new Error(JSON.stringify(result));
  };
  const ping = () => client.ping();

  const timed = async (run) => {
    const start = performance.now();
    await run();
    return performance.now() - start;
  };
  for (let i = 0; i < 50; i++) {
    await draw();
    await ping();
  }
  // Interleaved, so a passing load weighs on both alike.
  const times = { draw: [], ping: [] };
  for (let i = 0; i < calls; i++) {
    times.draw.push(await timed(draw));
    times.ping.push(await timed(ping));
  }
  const median = (list) => {
    const sorted = [...list].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  };
  const drawMs = median(times.draw);
  const pingMs = median(times.ping);
  console.log(`drawPixels (4 px) round trip, median of ${calls}: ${drawMs.toFixed(3)} ms`);
  console.log(`ping round trip, median of ${calls}:              ${pingMs.toFixed(3)} ms`);
  console.log(`ratio drawPixels / ping: ${(drawMs / pingMs).toFixed(2)}x`);

  // The bridge beside HTTP, request for request.
  const { port, token } = JSON.parse(readFileSync(join(home, ".zekeditor/bridge.json"), "utf8"));
  const ws = new WebSocket(`ws://127.0.0.1:${port}/?token=${token}`);
  await new Promise((resolve, reject) => { ws.once("open", resolve); ws.once("error", reject); });
  let bridgeId = 0;
  const overBridge = (method, params) => new Promise((resolve, reject) => {
    const id = ++bridgeId;
    ws.once("message", (data) => {
      const reply = JSON.parse(data.toString());
      if (reply.id !== id || !reply.ok) reject(new Error(data.toString().slice(0, 200)));
      resolve(reply);
    });
    ws.send(JSON.stringify({ id, method, params }));
  });
  const pair = async (name, http, bridge) => {
    for (let i = 0; i < 20; i++) {
      await http();
      await bridge();
    }
    const t = { http: [], bridge: [] };
    for (let i = 0; i < calls; i++) {
      t.http.push(await timed(http));
      t.bridge.push(await timed(bridge));
    }
    const h = median(t.http);
    const b = median(t.bridge);
    const ratio = b / h;
    console.log(`${name.padEnd(24)} | ${h.toFixed(3).padStart(8)} | ${b.toFixed(3).padStart(10)} | ` +
                `${ratio.toFixed(2).padStart(5)}x | ${ratio <= 1.5 ? "met" : "MISS"}`);
  };
  console.log(`\nmedians of ${calls}           |  HTTP ms |  bridge ms | ratio | goal <= 1.5x`);
  await pair("listTools", () => client.listTools(), () => overBridge("listTools", {}));
  for (const side of [24, 32, 48, 64]) {
    const path = join(home, `read-${side}.zek`);
    writeFileSync(path, JSON.stringify({ version: 4, width: side, height: side, meta: {},
      palette: ["transparent"], frames: [{ durationMs: 100 }],
      layers: [{ id: "l", name: "L", visible: true, opacity: 1 }], images: [], cels: [] }));
    await client.callTool({ name: "zek_open_document", arguments: { path } });
    const args = { format: "hex" };
    await pair(`read_pixels ${side}x${side}`, () => client.callTool({ name: "zek_read_pixels", arguments: args }),
               () => overBridge("callTool", { name: "zek_read_pixels", args }));
  }
  ws.close();
  await client.close();
} finally {
  await stopEditor(editor);
  rmSync(home, { recursive: true, force: true });
}
