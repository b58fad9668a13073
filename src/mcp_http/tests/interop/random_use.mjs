// Random use of the real editor on its own Xvfb display: xdotool clicks, drags and presses keys
// at random places of the window while the official MCP SDK client sends a stream of random
// ops, valid and invalid, built from the op catalogue. The editor must answer every request
// (an MCP ping after each step), must never print a sanitizer report, and must end with status
// 0 on SIGTERM at the end, its discovery file removed. The run is fixed by its seed (the same
// actions in the same order; what the window makes of them may differ with the machine's
// pace): ZEK_RANDOM_USE_SEED overrides it, ZEK_RANDOM_USE_STEPS the number of steps. A failure
// prints the seed. Exits 77 (skipped) when Xvfb or xdotool is missing.
// Usage: node random_use.mjs <path of zek-editor>
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, realpathSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

import { endBySignal, startEditor, startXvfb, stopEditor } from "./running_editor.mjs";

const editorPath = process.argv[2];
if (!editorPath) {
  console.error("usage: node random_use.mjs <zek-editor>");
  process.exit(2);
}
for (const tool of ["Xvfb", "xdotool"]) {
  if (spawnSync("sh", ["-c", `command -v ${tool}`]).status !== 0) {
    console.log(`random use: ${tool} is missing, skipped`);
    process.exit(77);
  }
}

const seed = Number(process.env.ZEK_RANDOM_USE_SEED ?? 54054);
const steps = Number(process.env.ZEK_RANDOM_USE_STEPS ?? 360);
assert.ok(Number.isInteger(seed) && Number.isInteger(steps) && steps > 0, "seed and steps are integers");
const say = (line) => console.log(`random use (seed ${seed}): ${line}`);

// Generous: the sanitizer build on a busy two-core machine, and longer for a longer run (about
// 40 ms a step is usual there). Not a measure of speed.
const deadlineMs = Math.max(280000, steps * 100);
const deadline = setTimeout(() => {
  console.error(`random use (seed ${seed}): no result within ${deadlineMs / 1000} s`);
  process.exit(1);
}, deadlineMs);

// mulberry32: small, and the same sequence on every machine.
function random(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const next = random(seed);
const int = (lo, hi) => lo + Math.floor(next() * (hi - lo + 1));
const pick = (list) => list[Math.floor(next() * list.length)];
const chance = (p) => next() < p;

// The ops and their parameter names, read from the catalogue the agents see.
const here = dirname(fileURLToPath(import.meta.url));
const catalogue = readFileSync(join(here, "../../../../assets/agent/op_catalogue.txt"), "utf8");
const signatures = [];
for (const match of catalogue.matchAll(/\{op:'(\w+)'((?:,[^}{]*?)*)[}{]/g)) {
  const params = match[2].split(",").map((p) => p.trim()).filter((p) => /^\w+\??/.test(p))
    .map((p) => ({ name: p.match(/^\w+/)[0], optional: /^\w+\?/.test(p) }));
  signatures.push({ op: match[1], params });
}
assert.ok(signatures.length > 50, `the catalogue lists the ops (found ${signatures.length})`);

// What the last zek_describe showed, so that ids are mostly real ones.
let seen = { layers: [], frames: [], width: 32, height: 32, tags: [], slices: [], variants: [] };
const ids = (list) => list.map((entry) => entry.id).filter(Boolean);
const someId = (list, prefix) => (list.length && chance(0.85) ? pick(list) : `${prefix}-${int(0, 9)}`);
const colors = ["#000000", "#ff0000", "#00ff0080", "transparent", "#12345", "red", 3];
const coordinate = () => (chance(0.9) ? int(-2, Math.min(seen.width, 64) + 1) : pick([1e9, -1e9, 2.5, "4"]));

function value(name) {
  const layerIds = ids(seen.layers), frameIds = ids(seen.frames);
  if (/^(layerId|baseLayerId|targetLayerId|parentId|groupId)$/.test(name)) return someId(layerIds, "layer");
  if (/^(frameId|afterFrameId|fromFrameId|toFrameId|baseFrameId|sourceFrameId)$/.test(name)) return someId(frameIds, "frame");
  if (name === "layerIds") return Array.from({ length: int(1, 3) }, () => someId(layerIds, "layer"));
  if (name === "frameIds") return Array.from({ length: int(1, 3) }, () => someId(frameIds, "frame"));
  if (name === "tagId") return someId(ids(seen.tags), "tag");
  if (name === "sliceId") return someId(ids(seen.slices), "slice");
  if (name === "variantId") return someId(ids(seen.variants), "variant");
  if (/Id$/.test(name)) return `${name.replace(/Id$/, "")}-${int(0, 3)}`;
  if (/^(x|y|x0|y0|x1|y1|dx|dy|w|h|baseX|baseY|offsetX|offsetY)$/.test(name)) return coordinate();
  if (/^(width|height)$/.test(name)) return chance(0.9) ? int(1, 64) : pick([0, -3, 1e6, "8"]);
  if (name === "factor") return seen.width * seen.height <= 64 * 64 && chance(0.5) ? 2 : pick([0, -1, 0.5, "2"]);
  if (/^(index|from|to|cols|rows|count|tile|size)$/.test(name)) return chance(0.9) ? int(-1, 6) : pick([1.5, "x", null]);
  if (name === "durationMs") return pick([10, 100, 0, -5, 65536, "100"]);
  if (name === "degrees") return pick([90, 180, 270, 45, -90, "90"]);
  if (name === "opacity") return pick([0, 0.5, 1, 2, -1, "1"]);
  if (/^(visible|locked|alphaLocked|clipped|collapsed|filled|cycle|export|sampleAllLayers|erase)$/.test(name)) return chance(0.9) ? chance(0.5) : "yes";
  if (name === "color") return pick(colors);
  if (name === "colors") return Array.from({ length: int(0, 4) }, () => pick(colors));
  if (/^(name|text|label)$/.test(name)) return pick(["a", "Layer", "", "名前", "x".repeat(70), 7]);
  if (name === "palette") return pick(["add", "add", "snap", "reject", "other"]);
  if (name === "shape") return pick(["line", "rect", "ellipse", "linear", "star"]);
  if (name === "axis") return pick(["x", "y", "z"]);
  if (name === "direction") return pick(["l2r", "r2l", "t2b", "b2t", "forward", "pingpong", "up"]);
  if (name === "font") return pick(["k4x6", "k5x7", "misaki", "serif"]);
  if (name === "kind") return pick(["image", "group", "terrain", "round", "video"]);
  if (name === "indices") return Array.from({ length: int(0, 4) }, () => int(-1, 8));
  if (name === "pixels" || name === "cells" || name === "points") {
    return Array.from({ length: int(0, 6) }, () => ({ x: coordinate(), y: coordinate(), color: pick(colors) }));
  }
  if (name === "pins") {
    return Array.from({ length: int(0, 4) }, () => ({ src: { x: coordinate(), y: coordinate() },
                                                       dst: { x: coordinate(), y: coordinate() } }));
  }
  if (name === "corners") return Array.from({ length: pick([4, 4, 3]) }, () => ({ x: coordinate(), y: coordinate() }));
  if (name === "mask") return pick([null, { x: 0, y: 0, w: 4, h: 4 }, "all", []]);
  if (name === "brush") return pick([{ kind: "round", size: int(1, 6) }, { kind: "square", size: int(0, 80) }, "pen"]);
  return pick([{}, [], null, 1, "x", { x: 1 }, true]);
}

function randomOp() {
  if (chance(0.04)) return pick([{}, { op: "noSuchOp" }, { op: 5 }, [], "drawPixels", null]);
  const signature = pick(signatures);
  const op = { op: signature.op };
  for (const param of signature.params) {
    if (param.optional ? chance(0.3) : chance(0.95)) op[param.name] = value(param.name);
  }
  if (chance(0.05)) op[pick(["bogus", "layerID", "extra"])] = 1;
  return op;
}

async function mcpStep(call) {
  const roll = next();
  const documentId = chance(0.1) ? pick(["tab-1", "tab-9", 7, {}]) : undefined;
  const withDoc = (args) => (documentId === undefined ? args : { ...args, documentId });
  if (roll < 0.55) return call("zek_apply_op", withDoc({ op: randomOp() }));
  if (roll < 0.70) return call("zek_apply_ops", withDoc({ ops: Array.from({ length: int(0, 5) }, randomOp) }));
  if (roll < 0.78) return call("zek_undo", withDoc({}));
  if (roll < 0.84) return call("zek_redo", withDoc({}));
  if (roll < 0.92) return call("zek_read_pixels", withDoc(pick([{}, { format: "hex" }, { format: "bogus" },
                                                                { x: 0, y: 0, w: 4, h: 4 }])));
  return call("zek_describe", withDoc({}));
}

// Keys a user presses, shortcuts with them; none that quits, closes a tab or opens the menus.
const keys = ["p", "e", "f", "i", "m", "q", "w", "v", "c", "l", "u", "g", "k", "z", "h", "y", "x",
  "1", "2", "3", "4", "5", "6", "Tab", "plus", "minus", "slash", "Escape", "Return", "Delete",
  "BackSpace", "Left", "Right", "Up", "Down", "Home", "End", "space", "F1", "F2", "ctrl+z",
  "ctrl+shift+z", "ctrl+a", "ctrl+d", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+j", "ctrl+b",
  "ctrl+equal", "ctrl+minus", "ctrl+0", "ctrl+1", "ctrl+t", "ctrl+e", "shift+i", "shift+u"];

async function uiStep(xdotool, area) {
  const x = () => int(area.left, area.right), y = () => int(area.top, area.bottom);
  const roll = next();
  if (roll < 0.4) {
    xdotool("mousemove", x(), y(), "click", pick([1, 1, 1, 3]));
  } else if (roll < 0.75) {
    const from = [x(), y()], to = [x(), y()], button = pick([1, 1, 2, 3]);
    xdotool("mousemove", ...from, "mousedown", button);
    const parts = int(2, 6);
    for (let i = 1; i <= parts; i++) {
      xdotool("mousemove", Math.round(from[0] + ((to[0] - from[0]) * i) / parts),
              Math.round(from[1] + ((to[1] - from[1]) * i) / parts));
    }
    xdotool("mouseup", button);
  } else if (roll < 0.8) {
    xdotool("mousemove", x(), y(), "click", pick([4, 5]));  // the wheel
  } else {
    xdotool("key", "--clearmodifiers", pick(keys));
  }
}

const xvfb = await startXvfb();
const { display, env: x11 } = xvfb;
const xdotool = (...args) => execFileSync("xdotool", args.map(String), { env: x11 });

const home = realpathSync(mkdtempSync(join(tmpdir(), "zek-random-use-")));
const discovery = join(home, ".zekeditor", "bridge.json");
const editor = await startEditor(editorPath, home, { env: { DISPLAY: display, QT_QPA_PLATFORM: "xcb" } });
const sanitizerReport = /ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer/;
let failed = false, step = 0;
const tally = { ui: 0, ok: 0, refused: 0 };
const timedOut = (ms) => new Promise((_, reject) => {
  const timer = setTimeout(() => reject(new Error(`no answer within ${ms / 1000} s`)), ms);
  timer.unref();
});

try {
  const client = new Client({ name: "zek-random-use", version: "1.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(editor.mcpUrl)));
  const call = async (name, args) => {
    const result = await Promise.race([
      client.callTool({ name, arguments: args }, undefined, { timeout: 60000 }), timedOut(60000)]);
    const text = result.content?.[0]?.text ?? "";
    assert.ok(!/the Zek Editor window (did not answer|is still working|is busy)/.test(text),
              `${name} ${JSON.stringify(args)}: ${text}`);
    tally[result.isError ? "refused" : "ok"]++;
    return result;
  };
  const describe = async () => {
    const result = await call("zek_describe", {});
    if (!result.isError) {
      const doc = JSON.parse(result.content[0].text);
      seen = { layers: doc.layers ?? [], frames: doc.frames ?? [], width: doc.width ?? 32,
               height: doc.height ?? 32, tags: doc.tags ?? [], slices: doc.slices ?? [],
               variants: doc.palette?.variants ?? doc.variants ?? [] };
    }
  };

  // The window as large as the screen (there is no window manager to do it); the menu bar
  // stays out of reach.
  xdotool("search", "--sync", "--onlyvisible", "--name", "Zek Editor", "windowsize", "%@", 1280, 800);
  const area = { left: 0, right: 1279, top: 24, bottom: 799 };
  await describe();
  for (step = 0; step < steps; step++) {
    if (chance(0.55)) {
      await uiStep(xdotool, area);
      tally.ui++;
    } else {
      await mcpStep(call);
    }
    await Promise.race([client.ping({ timeout: 60000 }), timedOut(60000)]);
    if (step % 20 === 19) await describe();
    assert.ok(editor.process.exitCode === null && editor.process.signalCode === null,
              "the editor is still running");
    assert.doesNotMatch(editor.output, sanitizerReport);
  }
  await client.close();
  const how = await endBySignal(editor, "SIGTERM", 20000);
  assert.ok(how, "the editor was still running 20 s after SIGTERM");
  assert.deepEqual(how, { code: 0, signal: null }, `ended ${JSON.stringify(how)}`);
  assert.doesNotMatch(editor.output, sanitizerReport);
  assert.ok(!existsSync(discovery), "the discovery file is gone");
  say(`${steps} steps (${tally.ui} in the window; ${tally.ok} requests answered, ` +
      `${tally.refused} refused), clean exit`);
} catch (e) {
  failed = true;
  console.error(`random use failed at step ${step} of ${steps}, seed ${seed} ` +
                `(ZEK_RANDOM_USE_SEED=${seed} repeats it):`, e, "\neditor output:\n" + editor.output);
} finally {
  await stopEditor(editor);
  await xvfb.stop();
  rmSync(home, { recursive: true, force: true });
  clearTimeout(deadline);
}
process.exit(failed ? 1 : 0);
