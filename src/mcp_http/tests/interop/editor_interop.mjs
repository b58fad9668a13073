// Drives the real editor, started offscreen with a home folder of its own, with the official
// MCP TypeScript SDK client: lists the tools, describes the document, applies an op and two
// transactions (one rolled back), reads pixels, undoes and redoes, takes a screenshot, builds a
// sprite sheet, places, replaces and removes a reference picture, and checks that the editor's
// own tab follows every change.
// Usage: node editor_interop.mjs <path of zek-editor>
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { deflateSync, inflateSync } from "node:zlib";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

import { startEditor, stopEditor } from "./running_editor.mjs";

const editorPath = process.argv[2];
if (!editorPath) {
  console.error("usage: node editor_interop.mjs <zek-editor>");
  process.exit(2);
}

const deadline = setTimeout(() => {
  console.error("editor interop: no result within 90 s");
  process.exit(1);
}, 90000);

const home = mkdtempSync(join(tmpdir(), "zek-editor-interop-"));
const editor = await startEditor(editorPath, home);
const mcpUrl = editor.mcpUrl;

// The RGBA rows of a PNG (8-bit RGBA, not interlaced), unfiltered.
function decodePng(base64) {
  const bytes = Buffer.from(base64, "base64");
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
  let width = 0, height = 0;
  const idat = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.deepEqual([data[8], data[9], data[12]], [8, 6, 0], "8-bit RGBA, not interlaced");
    } else if (type === "IDAT") {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * 4;
  assert.equal(raw.length, height * (stride + 1));
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= 4 ? pixels[y * stride + x - 4] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? pixels[(y - 1) * stride + x - 4] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + x] = (v + predictor) & 0xff;
    }
  }
  return { width, height, rgba: (x, y) => [...pixels.subarray(y * stride + x * 4, y * stride + x * 4 + 4)] };
}

// A PNG file (8-bit RGBA) of one colour, as Base64.
function encodePng(width, height, rgba) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, "latin1");
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  const row = Buffer.concat([Buffer.from([0]), Buffer.alloc(width * 4).map((_, i) => rgba[i % 4])]);
  const raw = Buffer.concat(Array.from({ length: height }, () => row));
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", ihdr),
                        chunk("IDAT", deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]).toString("base64");
}

function text(result) {
  assert.equal(result.isError, undefined, JSON.stringify(result));
  assert.equal(result.content.length, 1);
  assert.equal(result.content[0].type, "text");
  return JSON.parse(result.content[0].text);
}

async function checks(client) {
  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((t) => t.name), [
    "zek_describe", "zek_apply_op", "zek_apply_ops", "zek_read_pixels", "zek_screenshot",
    "zek_export_spritesheet", "zek_set_reference", "zek_undo", "zek_redo", "zek_open_document",
    "zek_save_document", "zek_export_file",
  ]);
  const call = (name, args = {}) => client.callTool({ name, arguments: args });

  const before = text(await call("zek_describe"));
  assert.equal(before.width, 32);
  assert.deepEqual(before.document, { path: null, dirty: false });
  assert.equal(before.tabs.length, 1);
  const layerId = before.activeLayerId;
  const px = (x, y, color) => ({ x, y, color });

  // One op; the agent adds a colour only when it asks to.
  const op = text(await call("zek_apply_op", {
    op: { op: "drawPixels", layerId, pixels: [px(1, 1, "#ff0000")], palette: "add" },
  }));
  assert.deepEqual(op, { ok: true, changed: 1 });
  const dirty = text(await call("zek_describe"));
  assert.deepEqual(dirty.document, { path: null, dirty: true });
  assert.equal(dirty.tabs[0].dirty, true);

  // A transaction, then one whose second op fails and is rolled back whole.
  const batch = text(await call("zek_apply_ops", { ops: [
    { op: "drawPixels", layerId, pixels: [px(2, 2, "#00ff00")], palette: "add" },
    { op: "drawPixels", layerId, pixels: [px(3, 3, "#ff0000")] },
  ] }));
  assert.deepEqual(batch, { ok: true, results: [{ changed: 1 }, { changed: 1 }] });
  const failed = await call("zek_apply_ops", { ops: [
    { op: "drawPixels", layerId, pixels: [px(4, 4, "#0000ff")], palette: "add" },
    { op: "drawPixels", layerId, pixels: [px(5, 5, "#123456")] },
  ] });
  assert.equal(failed.isError, true);
  assert.deepEqual(failed.content, [{ type: "text", text:
    "Error: op[1] failed: color #123456 is not in the palette (palette policy: reject) " +
    "(transaction rolled back)" }]);

  const read = text(await call("zek_read_pixels", { format: "hex" }));
  assert.deepEqual(read.palette, ["transparent", "#ff0000", "#00ff00"]);
  assert.equal(read.pixels[1][1], "#ff0000");
  assert.equal(read.pixels[2][2], "#00ff00");
  assert.equal(read.pixels[3][3], "#ff0000");
  assert.equal(read.pixels[4][4], "transparent");

  // Undo steps back over the transaction as one step; redo brings it back.
  assert.deepEqual(text(await call("zek_undo")), { undone: true });
  let pixels = text(await call("zek_read_pixels")).pixels;
  assert.deepEqual([pixels[1][1], pixels[2][2], pixels[3][3]], [1, 0, 0]);
  assert.deepEqual(text(await call("zek_redo")), { redone: true });
  pixels = text(await call("zek_read_pixels")).pixels;
  assert.deepEqual([pixels[1][1], pixels[2][2], pixels[3][3]], [1, 2, 1]);

  // The screenshot: an image item, then its size.
  const shot = await call("zek_screenshot");
  assert.equal(shot.content.length, 2);
  assert.equal(shot.content[0].type, "image");
  assert.equal(shot.content[0].mimeType, "image/png");
  assert.deepEqual(JSON.parse(shot.content[1].text), { width: 256, height: 256, scale: 8 });
  const png = decodePng(shot.content[0].data);
  assert.deepEqual([png.width, png.height], [256, 256]);
  assert.deepEqual(png.rgba(8 + 4, 8 + 4), [255, 0, 0, 255]);
  assert.deepEqual(png.rgba(16 + 7, 16 + 7), [0, 255, 0, 255]);
  assert.equal(png.rgba(0, 0)[3], 0);

  // The sprite sheet's JSON and PNG agree.
  const sheet = text(await call("zek_export_spritesheet", { scale: 2 }));
  const image = decodePng(sheet.png);
  assert.deepEqual([image.width, image.height], [sheet.width, sheet.height]);
  assert.deepEqual(sheet.json.meta.size, { w: image.width, h: image.height });
  assert.equal(sheet.json.meta.image, "spritesheet.png");
  assert.equal(sheet.json.meta.version, "0.15.0");
  const cell = sheet.json.frames["0"].frame;
  assert.deepEqual([cell.w, cell.h], [64, 64]);
  assert.deepEqual(image.rgba(cell.x + 2, cell.y + 2), [255, 0, 0, 255]);

  // A reference picture: placed fitted and centred, described, replaced (a large one reduced),
  // refused when it is no PNG text, and removed.
  assert.equal(text(await call("zek_describe")).reference, null);
  const placed = text(await call("zek_set_reference", { png: encodePng(100, 50, [0, 0, 255, 255]), opacity: 3 }));
  assert.deepEqual(placed, { placed: { x: 0, y: 8, scale: 0.32, opacity: 1, above: false,
                                       desaturate: false, visible: true },
                             imageWidth: 100, imageHeight: 50 });
  assert.deepEqual(text(await call("zek_describe")).reference,
                   { name: "reference", imageWidth: 100, imageHeight: 50, placed: placed.placed });
  const wide = text(await call("zek_set_reference", {
    png: encodePng(4096, 4, [255, 255, 0, 128]), name: "wide", x: 2, y: 3, scale: 0.01, above: true }));
  assert.deepEqual([wide.imageWidth, wide.imageHeight], [2048, 2]);
  assert.deepEqual(wide.placed, { x: 2, y: 3, scale: 0.01, opacity: 0.5, above: true,
                                  desaturate: false, visible: true });
  assert.equal(text(await call("zek_describe")).reference.name, "wide");
  for (const [png, message] of [
    ["", "png must be a base64 PNG string (or null to remove the current reference)"],
    ["data:image/png;base64," + encodePng(1, 1, [0, 0, 0, 255]),
     "could not decode png (expect base64 PNG, no data: prefix)"]]) {
    const refused = await call("zek_set_reference", { png });
    assert.equal(refused.isError, true);
    assert.equal(refused.content[0].text, "Error: " + message);
  }
  assert.deepEqual(text(await call("zek_set_reference", { png: null })), { removed: true });
  assert.equal(text(await call("zek_describe")).reference, null);
  assert.deepEqual(text(await call("zek_set_reference", { png: null })), { removed: false });

  // The file tools answer the document host's refusals as tool errors, never hanging.
  for (const [name, args, message] of [
    ["zek_open_document", { path: join(home, "a.zek") }, "No such file or directory (os error 2)"],
    ["zek_save_document", {}, "document has never been saved \u2014 it has no path. Ask the " +
                              "user to save it first (File > Save)"],
    ["zek_export_file", { kind: "png" }, "exports land next to the .zek \u2014 save the " +
                                         "document first (File > Save), then export"]]) {
    const refused = await call(name, args);
    assert.equal(refused.isError, true, name);
    assert.equal(refused.content[0].text, "Error: " + message);
  }
  await assert.rejects(call("zek_Describe"), (e) => e.code === -32602);
}

let failed = false;
try {
  const client = new Client({ name: "zek-editor-interop", version: "1.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(mcpUrl)));
  await checks(client);
  await client.close();
  console.log("editor interop: MCP SDK client against the running editor passed");
} catch (e) {
  failed = true;
  console.error("editor interop failed:", e, "\neditor output:\n" + editor.output);
} finally {
  await stopEditor(editor);
  rmSync(home, { recursive: true, force: true });
  clearTimeout(deadline);
}
process.exit(failed ? 1 : 0);
