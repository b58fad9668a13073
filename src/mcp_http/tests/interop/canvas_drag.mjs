// Draws on the running editor's canvas the way a user does: the editor runs on its own Xvfb
// display, xdotool drags the mouse across the canvas, and the official MCP SDK client reads
// the document's pixels back. Exits 77 (skipped) when Xvfb or xdotool is missing.
// Usage: node canvas_drag.mjs <path of zek-editor>
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

import { startEditor, startXvfb, stopEditor } from "./running_editor.mjs";

const editorPath = process.argv[2];
if (!editorPath) {
  console.error("usage: node canvas_drag.mjs <zek-editor>");
  process.exit(2);
}
for (const tool of ["Xvfb", "xdotool", "import"]) {
  if (spawnSync("sh", ["-c", `command -v ${tool}`]).status !== 0) {
    console.log(`canvas drag: ${tool} is missing, skipped`);
    process.exit(77);
  }
}

const deadline = setTimeout(() => {
  console.error("canvas drag: no result within 120 s");
  process.exit(1);
}, 120000);

const xvfb = await startXvfb();
const { display, env: x11 } = xvfb;

const home = mkdtempSync(join(tmpdir(), "zek-canvas-drag-"));
const editor = await startEditor(editorPath, home, { env: { DISPLAY: display, QT_QPA_PLATFORM: "xcb" } });
const mcpUrl = editor.mcpUrl;

const xdotool = (...args) => execFileSync("xdotool", args.map(String), { env: x11 });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The screen as RGB rows (a binary PPM from ImageMagick).
function screenshot() {
  const ppm = execFileSync("import", ["-window", "root", "-depth", "8", "ppm:-"],
                           { env: x11, maxBuffer: 64 << 20 });
  const header = ppm.toString("latin1", 0, 64).split(/\s+/);
  assert.equal(header[0], "P6");
  const width = Number(header[1]), height = Number(header[2]);
  const start = ppm.length - width * height * 3;
  const at = (x, y) => {
    const i = start + (y * width + x) * 3;
    return (ppm[i] << 16) | (ppm[i + 1] << 8) | ppm[i + 2];
  };
  return { width, height, at };
}

// The canvas on the screen: the checkerboard's light squares (#e0e2e8) lie inside it, and
// its border (#14141a) runs just outside it.
function findCanvas(shot) {
  let x0 = shot.width, y0 = shot.height, x1 = -1, y1 = -1;
  for (let y = 0; y < shot.height; y += 2)
    for (let x = 0; x < shot.width; x += 2)
      if (shot.at(x, y) === 0xe0e2e8) {
        x0 = Math.min(x0, x), y0 = Math.min(y0, y), x1 = Math.max(x1, x), y1 = Math.max(y1, y);
      }
  if (x1 < 0) return null;
  const midY = (y0 + y1) >> 1, midX = (x0 + x1) >> 1;
  const edge = (x, y, dx, dy) => {
    while (x > 0 && y > 0 && x < shot.width - 1 && y < shot.height - 1 && shot.at(x, y) !== 0x14141a)
      x += dx, y += dy;
    return dx + dy < 0 ? (dx ? x + 1 : y + 1) : (dx ? x : y);
  };
  return { left: edge(x0, midY, -1, 0), right: edge(x1, midY, 1, 0),
           top: edge(midX, y0, 0, -1), bottom: edge(midX, y1, 0, 1) };
}

function text(result) {
  assert.equal(result.isError, undefined, JSON.stringify(result));
  return JSON.parse(result.content[0].text);
}

async function checks(client) {
  const call = (name, args = {}) => client.callTool({ name, arguments: args });
  const doc = text(await call("zek_describe"));
  // The window opens at 800 x 600, where the panels around the stage leave less room than the
  // 32 x 32 canvas takes at its zoom of 16; the test wants the whole canvas on the screen, so
  // the window is made as large as the screen first (there is no window manager to do it).
  xdotool("search", "--sync", "--onlyvisible", "--name", "Zek Editor", "windowsize", "%@", 1280, 800);
  // The window lays itself out again after the resize, later on a busy machine: the canvas
  // counts as shown once two screenshots in a row find it whole (square screen pixels per
  // pixel) at the same place.
  let canvas = null, seen = null;
  for (let i = 0; i < 100; i++) {
    await sleep(200);
    const found = findCanvas(screenshot());
    const whole = found && Number.isInteger((found.right - found.left) / doc.width) &&
      (found.right - found.left) / doc.width === (found.bottom - found.top) / doc.height;
    if (whole && seen && JSON.stringify(found) === JSON.stringify(seen)) break;
    seen = whole ? found : null;
    canvas = found;
  }
  assert.ok(canvas, "the canvas shows on the screen");
  const zoom = (canvas.right - canvas.left) / doc.width;
  assert.ok(Number.isInteger(zoom) && zoom >= 1, `whole screen pixels per pixel: ${JSON.stringify(canvas)}`);
  assert.equal((canvas.bottom - canvas.top) / doc.height, zoom);

  // A left drag along row 10 from column 4 to column 20, in steps smaller than a pixel.
  const row = 10, from = 4, to = 20;
  const y = canvas.top + row * zoom + (zoom >> 1);
  const x0 = canvas.left + from * zoom + (zoom >> 1), x1 = canvas.left + to * zoom + (zoom >> 1);
  xdotool("mousemove", x0, y);
  await sleep(100);
  xdotool("mousedown", 1);
  for (let x = x0; x <= x1; x += Math.max(1, zoom >> 1)) {
    xdotool("mousemove", x, y);
    await sleep(5);
  }
  xdotool("mousemove", x1, y);
  await sleep(50);
  xdotool("mouseup", 1);
  await sleep(300);

  const read = text(await call("zek_read_pixels", { format: "hex" }));
  for (let py = 0; py < doc.height; py++) {
    for (let px = 0; px < doc.width; px++) {
      const drawn = py === row && px >= from && px <= to;
      assert.equal(read.pixels[py][px] !== "transparent", drawn, `pixel ${px},${py}`);
    }
  }
  assert.equal(read.pixels[row][from], "#000000");
  // The drag is one undo step.
  assert.deepEqual(text(await call("zek_undo")), { undone: true });
  const after = text(await call("zek_read_pixels", { format: "hex" }));
  assert.ok(after.pixels.every((r) => r.every((p) => p === "transparent")));
}

let failed = false;
try {
  const client = new Client({ name: "zek-canvas-drag", version: "1.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(mcpUrl)));
  await checks(client);
  await client.close();
  console.log("canvas drag: a mouse drag on the canvas drew the line the MCP client read back");
} catch (e) {
  failed = true;
  console.error("canvas drag failed:", e, "\neditor output:\n" + editor.output);
} finally {
  await stopEditor(editor);
  await xvfb.stop();
  rmSync(home, { recursive: true, force: true });
  clearTimeout(deadline);
}
process.exit(failed ? 1 : 0);
