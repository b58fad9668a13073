// Reads the editor's exports with outside readers: the GIF with omggif and gifuct-js and
// gifsicle, the Aseprite file with ase-parser, the Tiled tileset with Tiled itself.
// Usage: node check_exports.mjs <path of export_samples>
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import Aseprite from "ase-parser";
import { decompressFrames, parseGIF } from "gifuct-js";
import omggif from "omggif";

const samples = process.argv[2];
if (!samples) {
  console.error("usage: node check_exports.mjs <export_samples>");
  process.exit(2);
}
const dir = mkdtempSync(join(tmpdir(), "zek-exports-"));
execFileSync(samples, [dir], { stdio: "inherit" });
const file = (name) => readFileSync(join(dir, name));
const expected = (name) => JSON.parse(file(name).toString("utf8"));

let passed = 0;
let failed = 0;
function check(name, body) {
  try {
    body();
    passed++;
  } catch (error) {
    failed++;
    console.error(`FAIL ${name}\n${error.stack}`);
  }
}

// Both decoders must see every frame with its delay, disposal and transparency.
function checkGif(name, expect) {
  const bytes = file(name);
  check(`${name}: omggif`, () => {
    const reader = new omggif.GifReader(new Uint8Array(bytes));
    assert.equal(reader.width, expect.width);
    assert.equal(reader.height, expect.height);
    assert.equal(reader.loopCount(), 0);
    assert.equal(reader.numFrames(), expect.frames.length);
    expect.frames.forEach((frame, i) => {
      const info = reader.frameInfo(i);
      assert.equal(info.delay, frame.delayCs, `frame ${i} delay`);
      assert.equal(info.disposal, 2);
      assert.equal(info.transparent_index, 0);
      const rgba = new Uint8Array(expect.width * expect.height * 4);
      reader.decodeAndBlitFrameRGBA(i, rgba);
      assert.deepEqual(Array.from(rgba), frame.rgba, `frame ${i} pixels`);
    });
  });
  check(`${name}: gifuct-js`, () => {
    const gif = parseGIF(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
    const frames = decompressFrames(gif, true);
    assert.equal(frames.length, expect.frames.length);
    frames.forEach((frame, i) => {
      assert.equal(frame.delay, expect.frames[i].delayCs * 10, `frame ${i} delay`);
      assert.equal(frame.disposalType, 2);
      assert.equal(frame.transparentIndex, 0);
      assert.deepEqual(frame.dims, { top: 0, left: 0, width: expect.width, height: expect.height });
      assert.deepEqual(Array.from(frame.patch), expect.frames[i].rgba, `frame ${i} pixels`);
    });
  });
  check(`${name}: gifsicle`, () => {
    const info = execFileSync("gifsicle", ["--info", join(dir, name)], { encoding: "utf8" });
    assert.match(info, new RegExp(`${expect.frames.length} images`));
    assert.match(info, /loop forever/);
  });
}

checkGif("anim.gif", expected("anim.json"));

check("doc.aseprite: ase-parser", () => {
  const want = expected("doc.json");
  const ase = new Aseprite(file("doc.aseprite"), "doc.aseprite");
  ase.parse();
  assert.equal(ase.width, want.width);
  assert.equal(ase.height, want.height);
  assert.equal(ase.colorDepth, 8);
  assert.equal(ase.paletteIndex, 0);
  assert.deepEqual(ase.frames.map((f) => f.frameDuration), want.durations);
  assert.deepEqual(
    ase.palette.colors.map((c) => [c.red, c.green, c.blue, c.alpha]),
    want.palette,
  );
  assert.deepEqual(
    ase.layers.map((l) => ({
      name: l.name,
      type: l.type,
      level: l.layerChildLevel,
      visible: l.flags.visible,
      opacity: l.opacity,
    })),
    want.layers,
  );
  assert.equal(ase.layers[2].flags.editable, false);
  // Each cel holds the box of its painted pixels.
  ase.frames.forEach((frame, i) => {
    const body = frame.cels.find((c) => c.layerIndex === 1);
    assert.equal(body.celType, 2);
    const canvas = new Array(want.width * want.height).fill(0);
    for (let y = 0; y < body.h; y++)
      for (let x = 0; x < body.w; x++)
        canvas[(body.ypos + y) * want.width + body.xpos + x] = body.rawCelData[y * body.w + x];
    assert.deepEqual(canvas, want.bodyPixels[i], `frame ${i} pixels`);
    const painted = want.bodyPixels[i].flatMap((v, p) => (v ? [[p % want.width, Math.floor(p / want.width)]] : []));
    const xs = painted.map(([x]) => x);
    const ys = painted.map(([, y]) => y);
    const box = [Math.min(...xs), Math.min(...ys)];
    box.push(Math.max(...xs) - box[0] + 1, Math.max(...ys) - box[1] + 1);
    assert.deepEqual([body.xpos, body.ypos, body.w, body.h], box, `frame ${i} box`);
  });
  const top = ase.frames.map((f) => f.cels.find((c) => c.layerIndex === 2));
  assert.equal(top[0].celType, 2);
  assert.deepEqual([top[0].xpos, top[0].ypos, top[0].w, top[0].h], [2, 1, 1, 1]);
  assert.equal(top[1], undefined);
  assert.equal(top[2].celType, 1);
  assert.equal(top[2].link, 0);
  assert.equal(ase.tags.length, 1);
  assert.deepEqual(
    { name: ase.tags[0].name, from: ase.tags[0].from, to: ase.tags[0].to, color: ase.tags[0].color },
    want.tag,
  );
  assert.equal(ase.tags[0].animDirection, "Ping-pong");
  const slice = ase.slices[0];
  assert.equal(slice.name, want.slice.name);
  const key = slice.keys[0];
  assert.deepEqual(
    { name: slice.name, x: key.x, y: key.y, width: key.width, height: key.height },
    want.slice,
  );
});

check("grass.tsx: tiled --export-tileset", () => {
  const want = expected("grass.json");
  const out = join(dir, "grass-tiled.json");
  execFileSync("tiled", ["--export-tileset", "json", join(dir, "grass.tsx"), out], {
    env: { ...process.env, QT_QPA_PLATFORM: "offscreen" },
    stdio: ["ignore", "ignore", "pipe"],
  });
  const tileset = JSON.parse(readFileSync(out, "utf8"));
  assert.equal(tileset.name, want.name);
  assert.equal(tileset.tilewidth, want.tile);
  assert.equal(tileset.tileheight, want.tile);
  assert.equal(tileset.tilecount, 48);
  assert.equal(tileset.columns, 8);
  assert.equal(tileset.spacing, want.spacing);
  assert.equal(tileset.margin, want.spacing);
  assert.equal(tileset.image, "grass.png");
  assert.equal(tileset.imagewidth, want.width);
  assert.equal(tileset.imageheight, want.height);
  assert.equal(tileset.wangsets.length, 1);
  const wang = tileset.wangsets[0];
  assert.equal(wang.name, want.name);
  assert.equal(wang.type, "mixed");
  assert.deepEqual(wang.colors.map((c) => c.name), [want.name, "empty"]);
  assert.equal(wang.wangtiles.length, want.masks.length + 1);
  const order = [2, 4, 16, 128, 64, 32, 8, 1];
  want.masks.forEach((mask, i) => {
    const tile = wang.wangtiles.find((t) => t.tileid === i);
    assert.deepEqual(tile.wangid, order.map((bit) => (mask & bit ? 1 : 2)), `tile ${i}`);
  });
  assert.deepEqual(wang.wangtiles.find((t) => t.tileid === want.masks.length).wangid, Array(8).fill(2));
});

checkGif("timelapse.gif", expected("timelapse-gif.json"));

check("timelapse.mp4: ffprobe", () => {
  const want = expected("timelapse-mp4.json");
  const probe = JSON.parse(
    execFileSync("ffprobe", ["-v", "error", "-count_frames", "-show_streams", "-show_format", "-of", "json",
      join(dir, "timelapse.mp4")], { encoding: "utf8" }),
  );
  const video = probe.streams[0];
  assert.equal(video.codec_name, "h264");
  assert.equal(video.width, want.width);
  assert.equal(video.height, want.height);
  assert.equal(Number(video.nb_read_frames), want.frames);
  assert.equal(Number(video.nb_frames), want.frames);
  assert.ok(Math.abs(Number(probe.format.duration) - want.frames / 24) < 0.01, probe.format.duration);
  // The index (moov) comes before the media data (mdat).
  const bytes = file("timelapse.mp4");
  const boxes = [];
  for (let at = 0; at + 8 <= bytes.length; ) {
    const size = bytes.readUInt32BE(at);
    boxes.push(bytes.toString("latin1", at + 4, at + 8));
    if (size < 8) break;
    at += size;
  }
  assert.ok(boxes.indexOf("moov") >= 0 && boxes.indexOf("moov") < boxes.indexOf("mdat"), boxes.join(","));
});

rmSync(dir, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
