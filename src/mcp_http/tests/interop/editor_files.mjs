// Drives the real editor, started offscreen with a home folder of its own, with the official
// MCP TypeScript SDK client through the agents' file tools: opens .zek documents (one of them
// twice), edits a tab that is not the active one by documentId, saves it (and is refused where
// the save guard says so), exports every kind into a subfolder, is refused for "..", for a
// symbolic link that leaves the document's folder, for a sheet whose JSON name is a link (with
// nothing written) and for a document whose folder was swapped for a link, and reads the
// project's style guide in zek_describe.
// Usage: node editor_files.mjs <path of zek-editor>
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, realpathSync, renameSync,
         rmSync, symlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

import { startEditor, stopEditor } from "./running_editor.mjs";

const editorPath = process.argv[2];
if (!editorPath) {
  console.error("usage: node editor_files.mjs <zek-editor>");
  process.exit(2);
}

const deadline = setTimeout(() => {
  console.error("editor files: no result within 120 s");
  process.exit(1);
}, 120000);

const home = realpathSync(mkdtempSync(join(tmpdir(), "zek-editor-files-")));
const project = join(home, "proj");
const art = join(project, "art");
const outside = join(home, "outside");
mkdirSync(art, { recursive: true });
mkdirSync(outside);
symlinkSync(outside, join(art, "escape"));
writeFileSync(join(home, "ZEKSTYLE.md"), "---\noutline:\n  width: 1\npalette: [4]\n---\n");
writeFileSync(join(project, "ZEKSTYLE.md"),
              "---\npalette: [1, 2]\ncanon: art/hero.zek\n---\nKeep outlines dark.\n");
// 4 × 6 pixels, two frames: the first is painted whole, so it is also a 2:3 autotile base.
const zek = (name) => JSON.stringify({
  version: 3, width: 4, height: 6, palette: ["transparent", "#ff0000", "#00ff00"],
  frames: [{ durationMs: 100 }, { durationMs: 100 }],
  layers: [{ name }],
  cels: [{ layer: 0, frame: 0, data: Buffer.alloc(24, 1).toString("base64") },
         { layer: 0, frame: 1, data: Buffer.alloc(24, 2).toString("base64") }],
});
const hero = join(art, "hero.zek");
const other = join(art, "other.zek");
writeFileSync(hero, zek("Hero"));
writeFileSync(other, zek("Other"));

const editor = await startEditor(editorPath, home);
const mcpUrl = editor.mcpUrl;

function text(result) {
  assert.equal(result.isError, undefined, JSON.stringify(result));
  return JSON.parse(result.content[0].text);
}

function refusal(result) {
  assert.equal(result.isError, true, JSON.stringify(result));
  return result.content[0].text;
}

const isPng = (path) => readFileSync(path).subarray(0, 8).equals(
  Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]));

async function checks(client) {
  const call = (name, args = {}) => client.callTool({ name, arguments: args });

  // An unsaved document has no style guide and nowhere to save or export to.
  assert.equal(text(await call("zek_describe")).style, undefined);
  assert.equal(refusal(await call("zek_save_document")), "Error: document has never been saved " +
    "\u2014 it has no path. Ask the user to save it first (File > Save)");
  assert.equal(refusal(await call("zek_export_file", { kind: "png" })), "Error: exports land " +
    "next to the .zek \u2014 save the document first (File > Save), then export");
  assert.equal(refusal(await call("zek_open_document", { path: join(art, "missing.zek") })),
               "Error: No such file or directory (os error 2)");
  assert.equal(refusal(await call("zek_open_document", { path: join(art, "hero.ZEK") })),
               "Error: openDocument takes an absolute path to a .zek file (psd/ase need the GUI " +
               "import flow)");

  // Two documents open in tabs; the last one opened is the active tab.
  assert.deepEqual(text(await call("zek_open_document", { path: hero })),
                   { documentId: "tab-2", path: hero, alreadyOpen: false });
  assert.deepEqual(text(await call("zek_open_document", { path: other })),
                   { documentId: "tab-3", path: other, alreadyOpen: false });

  // An edit of the background tab by its id leaves the active tab alone.
  const heroView = text(await call("zek_describe", { documentId: "tab-2" }));
  const layerId = heroView.layers[0].id;
  const edit = text(await call("zek_apply_op", { documentId: "tab-2", op: {
    op: "drawPixels", layerId, pixels: [{ x: 0, y: 0, color: "#00ff00" }] } }));
  assert.deepEqual(edit, { ok: true, changed: 1 });
  const tabs = text(await call("zek_describe")).tabs;
  assert.deepEqual(tabs.map((t) => [t.id, t.active, t.dirty]),
                   [["tab-1", false, false], ["tab-2", false, true], ["tab-3", true, false]]);
  assert.equal(text(await call("zek_read_pixels", { documentId: "tab-3" })).pixels[0][0], 1);

  // Opening it again only activates its tab; the edit is still there.
  assert.deepEqual(text(await call("zek_open_document", { path: hero })),
                   { documentId: "tab-2", path: hero, alreadyOpen: true });
  assert.equal(text(await call("zek_read_pixels")).pixels[0][0], 2);
  assert.equal(text(await call("zek_describe")).documentId, "tab-2");

  // The style guide of the project: the nearest file wins, paths made absolute.
  const style = text(await call("zek_describe", { documentId: "tab-2" })).style;
  assert.deepEqual(style.paths, [join(project, "ZEKSTYLE.md"), join(home, "ZEKSTYLE.md")]);
  assert.deepEqual(style.rules, { outline: { width: 1 }, palette: [1, 2] });
  assert.deepEqual(style.canon, [join(project, "art/hero.zek")]);
  assert.deepEqual(style.templates, []);
  assert.match(style.note, /^Structured rules only/);

  // The agent's save writes the document it edited; an unknown id is refused.
  assert.equal(refusal(await call("zek_save_document", { documentId: "tab-9" })),
               "Error: unknown documentId: tab-9 (see zek_describe.tabs for open documents)");
  assert.deepEqual(text(await call("zek_save_document", { documentId: "tab-2" })), { path: hero });
  const saved = JSON.parse(readFileSync(hero, "utf8"));
  assert.equal(saved.width, 4);
  assert.equal(text(await call("zek_describe", { documentId: "tab-2" })).document.dirty, false);
  const written = readdirSync(art).sort();
  assert.deepEqual(written, ["escape", "hero.zek", "other.zek"], "no temporary file is left");

  // Every kind of export, into a subfolder next to the document.
  const out = join(art, "out");
  const exported = async (args) => text(await call("zek_export_file", { documentId: "tab-2", ...args }));
  assert.deepEqual(await exported({ kind: "png", to: "out/hero.png", scale: 2 }),
                   { written: [join(out, "hero.png")] });
  assert.deepEqual(await exported({ kind: "gif", to: "out/hero.gif" }),
                   { written: [join(out, "hero.gif")], frames: 2 });
  assert.equal(readFileSync(join(out, "hero.gif")).subarray(0, 6).toString("latin1"), "GIF89a");
  assert.deepEqual((await exported({ kind: "sequence", to: "out/frames", tagName: "walk" })).written,
                   [join(out, "frames/hero_walk_001.png"), join(out, "frames/hero_walk_002.png")]);
  const sheet = await exported({ kind: "spritesheet", to: "out/sheet.png" });
  assert.deepEqual(sheet, { written: [join(out, "sheet.png"), join(out, "sheet.json")],
                            width: 8, height: 6, frames: 2 });
  assert.equal(JSON.parse(readFileSync(join(out, "sheet.json"), "utf8")).meta.image, "sheet.png");
  const tiles = await exported({ kind: "autotile", to: "out/tiles.png", godot: true, tiled: true,
                                 writeJson: false, frameId: heroView.frames[0].id });
  assert.deepEqual(tiles.written, [join(out, "tiles.png"), join(out, "tiles.tres"),
                                   join(out, "tiles.tsx")]);
  assert.deepEqual([tiles.tile, tiles.tiles], [2, 47]);
  for (const png of ["hero.png", "frames/hero_walk_001.png", "sheet.png", "tiles.png"]) {
    assert.ok(isPng(join(out, png)), png);
  }
  assert.match(readFileSync(join(out, "tiles.tsx"), "utf8"), /tiles\.png/);

  // Nothing leaves the document's folder: not by "..", not through a link.
  assert.equal(refusal(await call("zek_export_file",
                                  { documentId: "tab-2", kind: "png", to: "../x.png" })),
               "Error: target path must be plain relative segments (no '', '.', or '..')");
  assert.equal(refusal(await call("zek_export_file",
                                  { documentId: "tab-2", kind: "png", to: "escape/x.png" })),
               "Error: target path leaves the document's folder through a symbolic link");
  assert.deepEqual(readdirSync(outside), []);
  assert.ok(!existsSync(join(project, "x.png")));

  // A refused file refuses the whole export: the sheet's JSON name is taken by a link, so not
  // even the PNG before it is written.
  symlinkSync(join(outside, "linked.json"), join(art, "linked.json"));
  assert.equal(refusal(await call("zek_export_file",
                                  { documentId: "tab-2", kind: "spritesheet", to: "linked.png" })),
               "Error: target is a symbolic link");
  assert.ok(!existsSync(join(art, "linked.png")));

  // The document's folder renamed and a link to another folder put in its place: the export
  // is refused as the save is, and nothing lands in the link's target.
  renameSync(art, `${art}-old`);
  symlinkSync(outside, art);
  const ledOut = `forbidden path: ${hero} (it leads through a symbolic link to ` +
                 `${join(outside, "hero.zek")}, which this editor never opened or was given)`;
  assert.equal(refusal(await call("zek_save_document", { documentId: "tab-2" })),
               `Error: save failed: ${ledOut}`);
  assert.equal(refusal(await call("zek_export_file",
                                  { documentId: "tab-2", kind: "png", to: "swapped.png" })),
               `Error: ${ledOut}`);
  assert.equal(refusal(await call("zek_export_file",
                                  { documentId: "tab-2", kind: "spritesheet", to: "s/sheet.png" })),
               `Error: ${ledOut}`);
  assert.deepEqual(readdirSync(outside), []);
}

let failed = false;
try {
  const client = new Client({ name: "zek-editor-files", version: "1.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(mcpUrl)));
  await checks(client);
  await client.close();
  console.log("editor files: MCP SDK client opened, saved and exported through the editor");
} catch (e) {
  failed = true;
  console.error("editor files failed:", e, "\neditor output:\n" + editor.output);
} finally {
  await stopEditor(editor);
  rmSync(home, { recursive: true, force: true });
  clearTimeout(deadline);
}
process.exit(failed ? 1 : 0);
