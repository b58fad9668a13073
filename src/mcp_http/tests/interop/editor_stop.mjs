// Stops the real editor, started offscreen with a home folder of its own and a tab the agent
// has just made dirty, with each stop signal: the editor must end on its own within 20 s with
// status 0 (no quit question waits for an answer), having removed the bridge's discovery
// file and leaving the document's file as it was on disk.
// Usage: node editor_stop.mjs <path of zek-editor>
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

import { endBySignal, startEditor, stopEditor } from "./running_editor.mjs";

const editorPath = process.argv[2];
if (!editorPath) {
  console.error("usage: node editor_stop.mjs <zek-editor>");
  process.exit(2);
}

const deadline = setTimeout(() => {
  console.error("editor stop: no result within 140 s");
  process.exit(1);
}, 140000);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function text(result) {
  assert.equal(result.isError, undefined, JSON.stringify(result));
  return JSON.parse(result.content[0].text);
}

const documentText = JSON.stringify({
  version: 3, width: 2, height: 2, palette: ["transparent", "#ff0000"],
  frames: [{ durationMs: 100 }], layers: [{ name: "Ink" }],
  cels: [{ layer: 0, frame: 0, data: Buffer.alloc(4, 1).toString("base64") }],
});

async function stopsWith(signal) {
  const home = realpathSync(mkdtempSync(join(tmpdir(), "zek-editor-stop-")));
  const discovery = join(home, ".zekeditor", "bridge.json");
  const doc = join(home, "ink.zek");
  writeFileSync(doc, documentText);
  const editor = await startEditor(editorPath, home);
  try {
    for (let i = 0; i < 200 && !existsSync(discovery); i++) await sleep(100);
    const client = new Client({ name: "zek-editor-stop", version: "1.0.0" });
    await client.connect(new StreamableHTTPClientTransport(new URL(editor.mcpUrl)));
    const call = (name, args = {}) => client.callTool({ name, arguments: args });
    // A saved document and the new one, both with unsaved changes.
    const opened = text(await call("zek_open_document", { path: doc }));
    for (const documentId of ["tab-1", opened.documentId]) {
      const layerId = text(await call("zek_describe", { documentId })).layers[0].id;
      assert.deepEqual(text(await call("zek_apply_op", { documentId, op: {
        op: "drawPixels", layerId, pixels: [{ x: 0, y: 0, color: "#00ff00" }], palette: "add" } })).ok,
        true);
    }
    const tabs = text(await call("zek_describe")).tabs;
    assert.deepEqual(tabs.map((t) => t.dirty), [true, true]);
    assert.ok(existsSync(discovery), "the bridge has announced itself");
    await client.close();

    const how = await endBySignal(editor, signal, 20000);
    assert.ok(how, `${signal}: the editor was still running 20 s later`);
    assert.deepEqual(how, { code: 0, signal: null }, `${signal}: ended ${JSON.stringify(how)}`);
    assert.ok(!existsSync(discovery), `${signal}: the discovery file is gone`);
    assert.equal(readFileSync(doc, "utf8"), documentText, `${signal}: the file on disk is untouched`);
  } catch (e) {
    e.message += `\neditor output:\n${editor.output}`;
    throw e;
  } finally {
    await stopEditor(editor);
    rmSync(home, { recursive: true, force: true });
  }
}

let failed = false;
try {
  for (const signal of ["SIGTERM", "SIGINT", "SIGHUP"]) await stopsWith(signal);
  console.log("editor stop: each stop signal ended a dirty editor cleanly");
} catch (e) {
  failed = true;
  console.error("editor stop failed:", e);
} finally {
  clearTimeout(deadline);
}
process.exit(failed ? 1 : 0);
