// The rows of bench/hostile_inputs.mjs for work that could grow faster than the request: long
// and deep layer lists built by many requests, their describe, undo and duplicate, warps and
// masks that plan more than they may, and a file of a million layers. `measured(name, request)` times one request as the main
// script does; `call` and `open` are its helpers, `restart` starts a fresh editor and
// `clients.main` is the client of the editor running now.
import { statSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// A file of `count` layers on a 1 × 1 canvas in one frame, every cel linked to one image: about
// 100 bytes a layer (98 MB for a million).
function manyLayersFile(path, count) {
  const layers = Array.from({ length: count }, (_, i) => `{"id":"layer-${i}","name":"L${i}","visible":true,"opacity":1}`);
  const cels = Array.from({ length: count }, (_, i) => `{"layer":${i},"frame":0,"image":0}`);
  writeFileSync(path, `{"version":4,"width":1,"height":1,"meta":{},"palette":["transparent","#ff0000"],` +
    `"frames":[{"durationMs":100}],"layers":[${layers.join(",")}],"images":["AQ=="],"cels":[${cels.join(",")}]}`);
}

export async function layerCostRows({ clients, measured, call, open, art, file, restart }) {
  const ops = (list) => (client) => call(client, "zek_apply_ops", { ops: list });
  const answer = async (client, name, args) => JSON.parse((await call(client, name, args)).content[0].text);

  // 10^5 layers on a 16 × 16 canvas, 10,000 at a time.
  const long = join(art, "long.zek");
  writeFileSync(long, file(16, 16, 1, 1));
  await measured("open 16x16 for 10^5 layers", open(long));
  for (let round = 1; round <= 10; round++) {
    const adds = Array.from({ length: 10000 }, (_, i) => ({ op: "addLayer", name: `R${round}-${i}` }));
    await measured(`apply_ops 10,000 addLayer (round ${round})`, ops(adds));
  }
  await measured("describe (100,001 layers)", (client) => call(client, "zek_describe"));
  await measured("undo (10,000 addLayer at 10^5)", (client) => call(client, "zek_undo"));

  // 1,000 groups, each added inside the one before by a request of its own.
  const deep = join(art, "deep.zek");
  writeFileSync(deep, file(16, 16, 1, 1));
  await measured("open 16x16 for 1,000 nested groups", open(deep));
  let outer = null;
  await measured("1,000 requests of addLayer group, nested", async (client) => {
    let parentId = null;
    let last;
    for (let i = 0; i < 1000; i++) {
      const op = { op: "addLayer", kind: "group", name: `G${i}` };
      if (parentId) op.parentId = parentId;
      last = await call(client, "zek_apply_op", { op });
      if (last.isError) return last;
      parentId = JSON.parse(last.content[0].text).layerId;
      outer ??= parentId;
    }
    return last;
  });
  await measured("describe (1,000 nested groups)", (client) => call(client, "zek_describe"));
  await measured("duplicateLayer of the outermost group", (client) =>
    call(client, "zek_apply_op", { op: { op: "duplicateLayer", layerId: outer } }));

  // A 32 × 32 Bézier mesh at subdiv 64 whose handles lie a million pixels out, and a mask of
  // 1,000,000 points, on 200 × 200, in a fresh editor: beside the 10^5 layers above a request
  // may hold more values (twice the pixel bytes of the largest open document).
  await restart();
  const wide = join(art, "wide.zek");
  writeFileSync(wide, file(200, 200, 1, 1));
  await measured("open 200x200 for warps and masks", open(wide));
  const { activeLayerId } = await answer(clients.main, "zek_describe");
  const n = 32;
  const far = (k) => ({ x: (k % 2 ? 1 : -1) * 1e6, y: (k % 3 ? -1 : 1) * 1e6 });
  const anchors = [];
  for (let r = 0; r <= n; r++) for (let c = 0; c <= n; c++) anchors.push({ x: (c * 200) / n, y: (r * 200) / n });
  const edges = (count) => Array.from({ length: count }, (_, k) => ({ h1: far(k), h2: far(k + 1) }));
  const mesh = { cols: n, rows: n, anchors, hEdges: edges(n * (n + 1)), vEdges: edges((n + 1) * n) };
  await measured("bezierMeshWarpLayer 32x32, subdiv 64, handles at 1e6",
                 ops([{ op: "bezierMeshWarpLayer", layerId: activeLayerId, subdiv: 64, mesh }]));
  const points = Array.from({ length: 1000000 }, (_, i) => ({ x: i % 200, y: Math.floor(i / 200) % 200 }));
  await measured("saveSelection 1,000,000 points, 200x200",
                 ops([{ op: "saveSelection", name: "many", mask: { points } }]));

  // A million layers, past the layer limit: refused from the text's scan, before any layer is
  // read. The editor holds the text it reads (the host's read and the editor's copy), so the row
  // may add twice the file's size to its allowance.
  const million = join(art, "million-layers.zek");
  manyLayersFile(million, 1000000);
  await measured("open 1,000,000 layers, 1x1 (98 MB)", open(million), { fileBytes: statSync(million).size });
}
