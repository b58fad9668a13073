// Hostile files and requests against the running release editor, through the official MCP SDK
// client: for each one, how long the UI thread was held (the longest `tools/list` round trip of
// a second client that keeps asking while the request runs: `tools/list` is answered on the UI
// thread, `ping` is not), the request's own time, its answer, and the editor's peak memory
// while it ran (VmHWM after the peak was reset through /proc/<pid>/clear_refs) beside the
// document's pixel bytes; among them names without a length, exports onto a FIFO, to a name
// with a line break and into a sub-folder another process keeps swapping for a link (nothing
// may reach the folder outside), and a window busy with a long request under a relay wait of
// 50 ms (ZEK_RELAY_TIMEOUT_MS), whose waiting agent must hear that it is busy. Then the
// editor's start with a hostile settings.json and its end on
// SIGTERM with unsaved changes. Prints one table; the goals are 2 s of UI, a peak at most 4 ×
// the document's pixel bytes (at least 64 MiB) above the memory before the request, a start
// within 20 s under 256 MiB, and 2 s to end.
// Usage: node bench/hostile_inputs.mjs <zek-editor>
import { execFileSync, spawn } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync,
         writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const interop = join(root, "src/mcp_http/tests/interop/");
const from = createRequire(interop);
const load = (name) => import(pathToFileURL(from.resolve(name)).href);
const { Client } = await load("@modelcontextprotocol/sdk/client/index.js");
const { StreamableHTTPClientTransport } = await load("@modelcontextprotocol/sdk/client/streamableHttp.js");
const { startEditor, stopEditor, endBySignal } =
  await import(pathToFileURL(join(interop, "running_editor.mjs")).href);
const { layerCostRows } = await import(pathToFileURL(join(root, "bench/hostile_layer_costs.mjs")).href);
const { burstRows } = await import(pathToFileURL(join(root, "bench/hostile_bursts.mjs")).href);

const editorPath = process.argv[2];
if (!editorPath) {
  console.error("usage: node bench/hostile_inputs.mjs <zek-editor>");
  process.exit(2);
}

const MiB = 1024 * 1024;
const rows = [];
const row = (name, fields) => rows.push({ name, ...fields });

function status(pid, key) {
  const found = readFileSync(`/proc/${pid}/status`, "utf8").match(new RegExp(`^${key}:\\s+(\\d+) kB`, "m"));
  return found ? Number(found[1]) * 1024 : NaN;
}
const resetPeak = (pid) => writeFileSync(`/proc/${pid}/clear_refs`, "5");

async function connect(url, name) {
  const client = new Client({ name, version: "1.0.0" });
  // The editor's own answer time-out is 30 s; the client waits a little longer.
  await client.connect(new StreamableHTTPClientTransport(new URL(url)));
  return client;
}
const options = { timeout: 200000 };
const call = (client, name, args = {}) => client.callTool({ name, arguments: args }, undefined, options);
const answerText = (result) => result.content?.[0]?.text ?? JSON.stringify(result);

// Keeps one `tools/list` in flight at a time until stopped; answers the longest round trip.
function uiProbe(client) {
  let running = true;
  let longest = 0;
  let failed = false;
  const loop = (async () => {
    while (running) {
      const start = performance.now();
      try {
        await client.listTools(undefined, options);
      } catch {
        failed = true;
      }
      longest = Math.max(longest, performance.now() - start);
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
  })();
  return async () => {
    running = false;
    await loop;
    return { longest, failed };
  };
}

// The pixel bytes the active document plans: every non-group layer's cel in every frame.
async function documentBytes(client) {
  let described;
  try {
    described = JSON.parse(answerText(await call(client, "zek_describe")));
  } catch {
    return { bytes: NaN };
  }
  const doc = described;
  const layers = (doc.layers ?? []).filter((layer) => layer.kind !== "group").length;
  const frames = Math.max((doc.frames ?? []).length, 1);
  return { bytes: doc.width * doc.height * layers * frames, layers, frames, w: doc.width, h: doc.height };
}

async function measured(editor, clients, name, request, { fileBytes = 0 } = {}) {
  const pid = editor.process.pid;
  resetPeak(pid);
  const before = status(pid, "VmRSS");
  const stop = uiProbe(clients.probe);
  await new Promise((resolve) => setTimeout(resolve, 30));
  const start = performance.now();
  let answer;
  try {
    const result = await request(clients.main);
    answer = (result.isError ? "refused: " : "ok: ") + answerText(result);
  } catch (error) {
    answer = "failed: " + error.message;
  }
  const took = performance.now() - start;
  const { longest, failed } = await stop();
  const peak = status(pid, "VmHWM");
  const doc = await documentBytes(clients.main);
  console.error(`${name}: ${took.toFixed(0)} ms, UI ${longest.toFixed(0)} ms`);
  row(name, { took, ui: longest, uiFailed: failed, peak, before, doc, answer, fileBytes });
}

const home = mkdtempSync(join(tmpdir(), "zek-hostile-"));
const art = join(home, "art");
mkdirSync(art);
const data = join(root, "editor/formats/tests/data");
copyFileSync(join(data, "dim-16384.zek"), join(art, "dim-16384.zek"));
copyFileSync(join(data, "dim-16384-64layers.zek"), join(art, "dim-16384-64layers.zek"));
// The largest document a file may plan: two layers of 16,384 × 16,384, nothing painted.
const file = (width, height, layers, frames) => JSON.stringify({
  version: 4, width, height, meta: {}, palette: ["transparent", "#ff0000"],
  frames: Array.from({ length: frames }, () => ({ durationMs: 100 })),
  layers: Array.from({ length: layers }, (_, i) => ({ id: `layer-${i}`, name: `L${i}`, visible: true, opacity: 1 })),
  images: [], cels: [],
});
writeFileSync(join(art, "largest.zek"), file(16384, 16384, 2, 1));
writeFileSync(join(art, "large-4096.zek"), file(4096, 4096, 1, 1));
writeFileSync(join(art, "blank-16384.zek"), file(16384, 16384, 1, 1));

let editor = await startEditor(editorPath, home);
try {
  const clients = { main: await connect(editor.mcpUrl, "zek-hostile"), probe: await connect(editor.mcpUrl, "zek-probe") };
  const open = (path) => (client) => call(client, "zek_open_document", { path });
  const ops = (list) => (client) => call(client, "zek_apply_ops", { ops: list });

  await measured(editor, clients, "open dim-16384.zek", open(join(art, "dim-16384.zek")));
  await measured(editor, clients, "open dim-16384-64layers.zek", open(join(art, "dim-16384-64layers.zek")));
  await measured(editor, clients, "open 16384x16384, 2 layers", open(join(art, "largest.zek")));
  await measured(editor, clients, "read_pixels whole 16384x16384", (client) => call(client, "zek_read_pixels"));
  // Full-canvas ops on a blank one-layer 16,384² canvas, each in a colour new to the palette.
  await measured(editor, clients, "open 16384x16384, 1 layer", open(join(art, "blank-16384.zek")));
  const whole = 16383;
  await measured(editor, clients, "drawShape filled rect 16384x16384", (client) => call(client, "zek_apply_op", {
    op: { op: "drawShape", layerId: "layer-0", shape: "rect", x0: 0, y0: 0, x1: whole, y1: whole, filled: true,
          color: "#102030", palette: "add" } }));
  await measured(editor, clients, "drawGradient 16384x16384", (client) => call(client, "zek_apply_op", {
    op: { op: "drawGradient", layerId: "layer-0", shape: "linear", from: { x: 0, y: 0 }, to: { x: whole, y: whole },
          source: { kind: "colors", fg: "#405060", bg: "#708090" }, palette: "add" } }));
  await measured(editor, clients, "open 4096x4096, 1 layer", open(join(art, "large-4096.zek")));
  await measured(editor, clients, "read_pixels whole 4096x4096", (client) => call(client, "zek_read_pixels"));

  // The rows below are about small documents. An agent's request may hold values up to twice
  // the pixel bytes of the largest open document, and no tool closes a tab, so they run in an
  // editor of their own, where only the documents they open are open.
  const restart = async () => {
    await clients.main.close();
    await clients.probe.close();
    await stopEditor(editor);
    editor = await startEditor(editorPath, home);
    clients.main = await connect(editor.mcpUrl, "zek-hostile");
    clients.probe = await connect(editor.mcpUrl, "zek-probe");
  };
  await restart();

  // A new 200 × 200 document of its own for the op requests.
  const fresh = join(art, "ops.zek");
  writeFileSync(fresh, file(200, 200, 1, 1));
  await call(clients.main, "zek_open_document", { path: fresh });
  const addLayers = (n) => Array.from({ length: n }, (_, i) => ({ op: "addLayer", name: `A${i}` }));
  await measured(editor, clients, "apply_ops 100,000 addLayer", ops(addLayers(100000)));
  await measured(editor, clients, "apply_ops 10,000 addLayer", ops(addLayers(10000)));
  await measured(editor, clients, "describe (10,001 layers)", (client) => call(client, "zek_describe"));
  await measured(editor, clients, "undo (10,000 addLayer)", (client) => call(client, "zek_undo"));
  await measured(editor, clients, "redo (10,000 addLayer)", (client) => call(client, "zek_redo"));
  await measured(editor, clients, "undo again", (client) => call(client, "zek_undo"));
  const described = JSON.parse(answerText(await call(clients.main, "zek_describe")));
  const layerId = described.activeLayerId;
  const pins = Array.from({ length: 100000 }, (_, i) => ({
    src: { x: i % 200, y: Math.floor(i / 200) % 200 }, dst: { x: (i * 7) % 200, y: (i * 3) % 200 } }));
  await measured(editor, clients, "puppetWarpLayer 100,000 pins, 200x200",
                 ops([{ op: "puppetWarpLayer", layerId, pins }]));

  // Names without a length, and exports that try to leave the document's folder or to write
  // what is no file. ops.zek is saved, so its exports land in art/.
  const text = (length) => "n".repeat(length);
  await measured(editor, clients, "renameLayer, 10 MB name",
                 ops([{ op: "renameLayer", layerId, name: text(10 * MiB) }]));
  const frameId = described.activeFrameId;
  await measured(editor, clients, "addTag, 5 MB name",
                 ops([{ op: "addTag", name: text(5 * MiB), fromFrameId: frameId, toFrameId: frameId }]));
  await measured(editor, clients, "drawPixels, 20 MB layerId",
                 ops([{ op: "drawPixels", layerId: text(20 * MiB), pixels: [] }]));
  const exportTo = (to) => (client) => call(client, "zek_export_file", { kind: "png", to });
  const outside = join(home, "outside");
  mkdirSync(join(art, "sub"));
  mkdirSync(outside);
  execFileSync("mkfifo", [join(art, "pipe.png")]);
  await measured(editor, clients, "export onto a FIFO", exportTo("pipe.png"));
  await measured(editor, clients, "export to \"x.png\\n\"", exportTo("x.png\n"));
  // A shell swaps art/sub for a link to outside/ and back as fast as it can while 100 exports
  // into sub/ run; whatever reaches outside/ is counted.
  await measured(editor, clients, "100 exports, sub/ swapped for a link", async (client) => {
    const swapper = spawn("/bin/sh", ["-c",
      "i=0; while [ $i -lt 200000 ]; do mv sub sub-real; ln -s ../outside sub; rm sub; mv sub-real sub; i=$((i+1)); done"],
      { cwd: art, stdio: "ignore" });
    const answers = { ok: 0, refused: 0 };
    try {
      for (let i = 0; i < 100; i++) answers[(await exportTo("sub/x.png")(client)).isError ? "refused" : "ok"]++;
    } finally {
      swapper.kill("SIGKILL");
      await new Promise((resolve) => (swapper.exitCode !== null ? resolve() : swapper.once("exit", resolve)));
    }
    const found = readdirSync(outside);
    return { isError: found.length > 0, content: [{ type: "text",
      text: `${answers.ok} written, ${answers.refused} refused; outside: ${found.length} files ${found.join(" ")}` }] };
  });
  // Long and deep layer lists, far-out meshes and huge masks (bench/hostile_layer_costs.mjs).
  await layerCostRows({ clients, call, open, art, file, restart,
                        measured: (name, request, extra) => measured(editor, clients, name, request, extra) });
  await clients.main.close();
  await clients.probe.close();
} finally {
  await stopEditor(editor);
}

// A window busy with a long request, under a relay wait of 50 ms: the agent whose request waits
// behind it hears that the window is busy (not that it may be closed), the long one's agent that
// it is still at work. UI: until a `tools/list` (answered on the UI thread) is answered again.
{
  const home = mkdtempSync(join(tmpdir(), "zek-hostile-busy-"));
  const editor = await startEditor(editorPath, home, { env: { ZEK_RELAY_TIMEOUT_MS: "50" } });
  try {
    const main = await connect(editor.mcpUrl, "zek-busy");
    const behind = await connect(editor.mcpUrl, "zek-behind");
    const pid = editor.process.pid;
    const many = Array.from({ length: 5000 }, (_, i) => ({ op: "addLayer", name: `B${i}` }));
    resetPeak(pid);
    const before = status(pid, "VmRSS");
    const start = performance.now();
    // The relay's failures come back as JSON-RPC errors, which the client throws.
    const attempt = (client, name, args) => call(client, name, args).then(
      (result) => ({ ok: !result.isError, text: answerText(result) }),
      (error) => ({ ok: false, text: error.message.replace(/^MCP error -?\d+: /, "") }));
    const long = attempt(main, "zek_apply_ops", { ops: many });
    await new Promise((resolve) => setTimeout(resolve, 10));
    const waiting = (await attempt(behind, "zek_describe", {})).text;
    const first = (await long).text;
    let ui = NaN;
    for (let i = 0; i < 500 && !Number.isFinite(ui); i++) {
      try {
        await behind.listTools(undefined, options);
        ui = performance.now() - start;
      } catch {
        // still held
      }
    }
    const took = performance.now() - start;
    row("busy window, 5,000 addLayer, 50 ms", { took, ui, peak: status(pid, "VmHWM"), before,
        doc: { bytes: NaN },
        answer: `behind: ${waiting.slice(0, 55)} | long: ${first.slice(0, 45)}` });
    await behind.close();
    await main.close();
  } finally {
    await stopEditor(editor);
    rmSync(home, { recursive: true, force: true });
  }
}

// Bursts of large bodies from many clients at once (bench/hostile_bursts.mjs).
await burstRows({ editorPath, startEditor, stopEditor, row });

// A start with a hostile settings.json: the time until the MCP endpoint is up, and the peak.
async function hostileStart(name, place) {
  const home = mkdtempSync(join(tmpdir(), "zek-hostile-settings-"));
  const folder = join(home, ".zekeditor");
  mkdirSync(folder, { recursive: true });
  place(join(folder, "settings.json"));
  const start = performance.now();
  let took = NaN;
  let peak = NaN;
  let answer = "";
  const started = startEditor(editorPath, home);
  const late = new Promise((resolve) => setTimeout(() => resolve(null), 20000));
  const editor = await Promise.race([started, late]);
  if (editor) {
    took = performance.now() - start;
    peak = status(editor.process.pid, "VmHWM");
    answer = (editor.output.match(/[^\n]*settings[^\n]*/i) ?? ["started"])[0];
    await stopEditor(editor);
  } else {
    answer = "not started within 20 s";
  }
  row(name, { took, ui: took, peak, answer, doc: { bytes: 0 } });
  rmSync(home, { recursive: true, force: true });
}
await hostileStart("start, settings.json a FIFO", (path) => execFileSync("mkfifo", [path]));
await hostileStart("start, settings.json -> /dev/zero", (path) => symlinkSync("/dev/zero", path));

// SIGTERM on an editor with unsaved changes: the time until it has ended.
{
  const home = mkdtempSync(join(tmpdir(), "zek-hostile-stop-"));
  const editor = await startEditor(editorPath, home);
  const client = await connect(editor.mcpUrl, "zek-stop");
  const described = JSON.parse(answerText(await call(client, "zek_describe")));
  const layerId = described.activeLayerId;
  await call(client, "zek_apply_op", {
    op: { op: "drawPixels", layerId, pixels: [{ x: 1, y: 1, color: "#ff0000" }], palette: "add" } });
  await client.close();
  const start = performance.now();
  const how = await endBySignal(editor, "SIGTERM", 10000);
  const took = performance.now() - start;
  row("SIGTERM, unsaved changes", { took, ui: NaN, peak: NaN,
      answer: how ? `ended: code ${how.code}, signal ${how.signal}` : "still running after 10 s", doc: { bytes: 0 } });
  rmSync(home, { recursive: true, force: true });
}
rmSync(home, { recursive: true, force: true });

const ms = (value) => (Number.isFinite(value) ? value.toFixed(0).padStart(7) : "      -");
const mib = (value) => (Number.isFinite(value) ? (value / MiB).toFixed(0).padStart(7) : "      -");
// What a request may add to the editor's memory: 4 × the pixel bytes of the document it leaves
// active, and never less than 64 MiB (the answer's text and the views of a small document);
// a row that opens a file says so with `fileBytes`, and may add twice that (the text as the host
// reads it and as the editor takes it).
const allowance = (r) =>
  Math.max(4 * (Number.isFinite(r.doc.bytes) ? r.doc.bytes : 0), 64 * MiB) + 2 * (r.fileBytes ?? 0);
console.log("request or file                        |  took ms |  UI ms | peak MiB | +MiB | doc px MiB | goal | answer");
console.log("---------------------------------------|----------|--------|----------|------|------------|------|-------");
for (const r of rows) {
  const start = r.name.startsWith("start,");
  const uiOk = start ? Number.isFinite(r.took) && r.took <= 20000 : !Number.isFinite(r.ui) || r.ui <= 2000;
  const tookOk = r.name.startsWith("SIGTERM") ? r.took <= 2000 : true;
  const grew = r.peak - (r.before ?? 0);
  const memoryOk = !Number.isFinite(r.peak) || (start ? r.peak <= 256 * MiB : grew <= (r.allowance ?? allowance(r)));
  const goal = uiOk && tookOk && memoryOk && !r.uiFailed ? "met" : "MISS";
  const answer = r.answer.replace(/\s+/g, " ").slice(0, 100);
  console.log(`${r.name.padEnd(39)}| ${ms(r.took)}  | ${ms(r.ui)}| ${mib(r.peak)}  |${start ? "    -" : mib(grew).slice(2)} | ${mib(r.doc.bytes).padStart(10)} | ${goal.padEnd(4)} | ${answer}`);
}
