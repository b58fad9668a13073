// Bursts of large requests against the running release editor, with no token and no SDK:
// `clients` connections at once each POST a body of about 30 MB to the MCP endpoint (listed
// pixels whose values pass the value budget beside the small document, so each is refused),
// for `rounds` rounds. Each row has the editor's memory before the first round, its peak while
// they ran (VmHWM) and its memory ten seconds after the last; the goal is memory back within
// 256 MiB of where it started. Used by bench/hostile_inputs.mjs.
import { request } from "node:http";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const MiB = 1024 * 1024;

function status(pid, key) {
  const found = readFileSync(`/proc/${pid}/status`, "utf8").match(new RegExp(`^${key}:\\s+(\\d+) kB`, "m"));
  return found ? Number(found[1]) * 1024 : NaN;
}

// One POST of `body`; answers the status and the first bytes of the answer.
function post(url, body) {
  return new Promise((resolve) => {
    const target = new URL(url);
    const req = request({ host: target.hostname, port: target.port, path: target.pathname, method: "POST",
                          headers: { "content-type": "application/json", "content-length": body.length } },
      (res) => {
        let text = "";
        res.on("data", (chunk) => { if (text.length < 400) text += chunk; });
        res.on("end", () => resolve({ status: res.statusCode, text }));
      });
    req.on("error", (error) => resolve({ status: 0, text: error.message }));
    req.end(body);
  });
}

// A tools/call of about `size` bytes of listed pixels.
function largeBody(size) {
  const pixel = '{"x":1,"y":1,"color":"#00ff00"},';
  const count = Math.floor((size - 200) / pixel.length);
  const pixels = "[" + pixel.repeat(count).slice(0, -1) + "]";
  return Buffer.from('{"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"zek_apply_op",' +
                     `"arguments":{"op":{"op":"drawPixels","layerId":"l","pixels":${pixels}}}}}`);
}

export async function burstRows({ editorPath, startEditor, stopEditor, row }) {
  const body = largeBody(30 * 1000 * 1000);
  for (const [clients, rounds] of [[16, 8], [64, 10]]) {
    const home = mkdtempSync(join(tmpdir(), "zek-hostile-bursts-"));
    const editor = await startEditor(editorPath, home);
    try {
      const pid = editor.process.pid;
      // A small document of its own, so the budget is its floor.
      const small = join(home, "small.zek");
      writeFileSync(small, JSON.stringify({ version: 4, width: 32, height: 32, meta: {}, palette: ["transparent"],
        frames: [{ durationMs: 100 }], layers: [{ id: "l", name: "L", visible: true, opacity: 1 }],
        images: [], cels: [] }));
      await post(editor.mcpUrl, Buffer.from(JSON.stringify({ jsonrpc: "2.0", id: 0, method: "tools/call",
        params: { name: "zek_open_document", arguments: { path: small } } })));
      await new Promise((resolve) => setTimeout(resolve, 1000));
      writeFileSync(`/proc/${pid}/clear_refs`, "5");
      const before = status(pid, "VmRSS");
      const start = performance.now();
      const answers = {};
      for (let round = 0; round < rounds; round++) {
        const all = await Promise.all(Array.from({ length: clients }, () => post(editor.mcpUrl, body)));
        for (const { status: code, text } of all) {
          const kind = code === 200 && text.includes("values need more than") ? "refused" : `${code} ${text.slice(0, 60)}`;
          answers[kind] = (answers[kind] ?? 0) + 1;
        }
      }
      const took = performance.now() - start;
      const peak = status(pid, "VmHWM");
      await new Promise((resolve) => setTimeout(resolve, 10000));
      const after = status(pid, "VmRSS");
      const told = Object.entries(answers).map(([kind, n]) => `${n} ${kind}`).join(", ");
      row(`${clients} x 30 MB bodies at once, ${rounds} rounds`, {
        took, ui: NaN, peak: after, before, doc: { bytes: 32 * 32 }, allowance: 256 * MiB,
        answer: `RSS ${(before / MiB).toFixed(0)} -> peak ${(peak / MiB).toFixed(0)} -> ${(after / MiB).toFixed(0)} MiB 10 s after; ${told}`,
      });
    } finally {
      await stopEditor(editor);
      rmSync(home, { recursive: true, force: true });
    }
  }
}
