// Runs a file of op cases against the real editor, started offscreen with a home folder of its
// own, through the official MCP TypeScript SDK client's zek_apply_op and zek_apply_ops.
// Usage: node editor_ops.mjs <path of zek-editor> <cases.json>
//
// A cases file is a list of {name, steps}; each step is one of
//   {"op": {...}, "ok": {...}}        zek_apply_op answers a result holding these members
//   {"op": {...}, "error": "..."}     zek_apply_op answers "Error: <text>"
//   {"ops": [...], "ok": {...}}       the same through zek_apply_ops (or "error")
//   {"undo": true} / {"redo": true}   zek_undo / zek_redo must succeed
//   {"describe": {...}}               zek_describe answers a value holding these members
// Texts "$layer0" and "$frame0" stand for the first layer's and frame's ids of the starting
// document, "$<n>.<member>" for a member of the result of step n of the same case.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

import { startEditor, stopEditor } from "./running_editor.mjs";

const [editorPath, casesPath] = process.argv.slice(2);
if (!editorPath || !casesPath) {
  console.error("usage: node editor_ops.mjs <zek-editor> <cases.json>");
  process.exit(2);
}
const cases = JSON.parse(readFileSync(casesPath, "utf8"));

const deadline = setTimeout(() => {
  console.error("editor ops: no result within 110 s");
  process.exit(1);
}, 110000);

const home = mkdtempSync(join(tmpdir(), "zek-editor-ops-"));
const editor = await startEditor(editorPath, home);
const mcpUrl = editor.mcpUrl;

function substitute(value, names, results) {
  if (typeof value === "string") {
    if (value in names) return names[value];
    const ref = value.match(/^\$(\d+)\.(\w+)$/);
    if (ref) {
      const result = results[Number(ref[1])];
      assert.ok(result && ref[2] in result, `no ${value} among the results so far`);
      return result[ref[2]];
    }
    return value;
  }
  if (Array.isArray(value)) return value.map((v) => substitute(v, names, results));
  if (value && typeof value === "object") {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, substitute(v, names, results)]));
  }
  return value;
}

function holds(actual, expected, where) {
  for (const [key, value] of Object.entries(expected)) {
    assert.deepEqual(actual[key], value, `${where}: member ${key} of ${JSON.stringify(actual)}`);
  }
}

async function runCase(call, names, testCase) {
  const results = [];
  for (const [index, raw] of testCase.steps.entries()) {
    const step = substitute(raw, names, results);
    const where = `${testCase.name}, step ${index}`;
    let answer;
    if (step.op || step.ops) {
      answer = step.op ? await call("zek_apply_op", { op: step.op }) : await call("zek_apply_ops", { ops: step.ops });
    } else if (step.undo || step.redo) {
      answer = await call(step.undo ? "zek_undo" : "zek_redo");
    } else if (step.describe) {
      answer = await call("zek_describe");
    } else {
      throw new Error(`${where}: unknown step ${JSON.stringify(raw)}`);
    }
    const body = answer.content[0].text;
    if ("error" in step) {
      assert.equal(answer.isError, true, `${where}: expected a failure, got ${body}`);
      assert.equal(body, `Error: ${step.error}`, where);
      results.push({});
      continue;
    }
    assert.equal(answer.isError, undefined, `${where}: ${body}`);
    const value = JSON.parse(body);
    holds(value, step.ok ?? step.describe ?? {}, where);
    results.push(value);
  }
}

let failed = false;
try {
  const client = new Client({ name: "zek-editor-ops", version: "1.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(mcpUrl)));
  const call = (name, args = {}) => client.callTool({ name, arguments: args });
  for (const testCase of cases) {
    const start = JSON.parse((await call("zek_describe")).content[0].text);
    const names = { $layer0: start.layers[0].id, $frame0: start.frames[0].id };
    await runCase(call, names, testCase);
  }
  await client.close();
  console.log(`editor ops: ${cases.length} cases of ${casesPath} passed`);
} catch (e) {
  failed = true;
  console.error("editor ops failed:", e, "\neditor output:\n" + editor.output);
} finally {
  await stopEditor(editor);
  rmSync(home, { recursive: true, force: true });
  clearTimeout(deadline);
}
process.exit(failed ? 1 : 0);
