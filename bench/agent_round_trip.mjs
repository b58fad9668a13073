// An agent's round trip through the official MCP SDK client against the running editor: a
// 4-pixel `drawPixels` (`zek_apply_op`) beside a `ping`, one after the other, each the median
// of the given number of calls after a warm-up.
// Usage: node bench/agent_round_trip.mjs <zek-editor> [calls, default 500]
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const interop = join(dirname(fileURLToPath(import.meta.url)), "../src/mcp_http/tests/interop/");
const from = createRequire(interop);
const load = (name) => import(pathToFileURL(from.resolve(name)).href);
const { Client } = await load("@modelcontextprotocol/sdk/client/index.js");
const { StreamableHTTPClientTransport } = await load("@modelcontextprotocol/sdk/client/streamableHttp.js");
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
  await client.close();
} finally {
  await stopEditor(editor);
  rmSync(home, { recursive: true, force: true });
}
