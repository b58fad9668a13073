// PSD round trips with outside readers and writers (ctest psd_peers):
//   node peers.mjs PATH/TO/psd_peer_tool
// Our exports are read by Debian's psd-tools and by ag-psd, and by our importer again; files
// written by ag-psd and by ImageMagick are imported. Without the pinned packages (npm ci) or
// the Debian tools the test is skipped (exit 77), except in CI, where that is a failure.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const tool = process.argv[2];
const python = '/usr/bin/python3', convert = '/usr/bin/convert';

function missing(what) {
  console.log(`psd peers: ${what} is missing`);
  process.exit(process.env.CI ? 1 : 77);
}
if (!existsSync(join(here, 'node_modules', 'ag-psd'))) missing('ag-psd (npm ci --prefix editor/formats/tests/psd_peers)');
if (!existsSync(convert)) missing('ImageMagick (tools/install-deps.sh)');
try {
  execFileSync(python, ['-c', 'import psd_tools']);
} catch {
  missing('python3-psd-tools (tools/install-deps.sh)');
}
const { readPsd, initializeCanvas } = await import('ag-psd');
// ag-psd makes pixel buffers through a canvas; plain ones do here.
initializeCanvas(() => { throw new Error('no canvas'); }, (width, height) => ({ width, height, data: new Uint8ClampedArray(width * height * 4) }));

const dir = mkdtempSync(join(tmpdir(), 'zek-psd-peers-'));
const file = (name) => join(dir, name);
const ourImport = (path, ...flags) => JSON.parse(execFileSync(tool, ['import', path, ...flags], { encoding: 'utf8' }));
const agRead = (path) => readPsd(readFileSync(path), { useImageData: true });
let passed = 0, failed = 0;
function check(name, body) {
  try {
    body();
    passed++;
  } catch (error) {
    failed++;
    console.error(`FAILED ${name}\n${error.stack}`);
  }
}

// The sample document (psd_peer_tool.cpp): Back, Group { Clipped, Hidden }, Walk, Half over
// three frames of 100, 250 and 40 ms; sample.psd is the first frame, the others choose the
// second.
execFileSync(tool, ['export', dir]);
const tree = ['Back', 'Group', 'Clipped', 'Hidden', 'Walk', 'Half'];
const red = [255, 0, 0, 255], blue = [0, 0, 255, 255], green = [0, 255, 0, 255];

check('psd-tools reads our layers, groups, timeline and per-frame states', () => {
  const read = JSON.parse(execFileSync(python, [join(here, 'psd_tools_read.py'), file('sample.psd'), file('groups.psd'), file('animation.psd')], { encoding: 'utf8' }));
  const sample = read[file('sample.psd')];
  assert.deepEqual(sample.layers.map((l) => l.name), tree);
  assert.deepEqual(sample.layers.map((l) => l.kind), ['pixel', 'group', 'pixel', 'pixel', 'pixel', 'pixel']);
  assert.deepEqual(sample.layers.map((l) => l.visible), [true, true, true, false, true, true]);
  assert.deepEqual(sample.layers.map((l) => l.opacity), [255, 204, 255, 255, 255, 128]);
  assert.deepEqual(sample.layers.map((l) => l.clipping), [false, false, true, false, false, false]);
  assert.deepEqual(sample.layers.map((l) => l.parent), ['', '', 'Group', 'Group', '', '']);
  assert.deepEqual(sample.layers.map((l) => l.id), [1, 2, 3, 4, 5, 6]);
  assert.deepEqual(sample.layers[4].bbox, [1, 0, 2, 1]);  // Walk, trimmed to its pixel
  assert.deepEqual(sample.composite.slice(0, 3), [blue, green, red]);
  assert.equal(sample.timeline, null);

  const groups = read[file('groups.psd')];
  const top = groups.layers.filter((l) => l.parent === '');
  assert.deepEqual(top.map((l) => [l.name, l.visible]), [['Frame 1', false], ['Frame 2', true], ['Frame 3', false]]);
  assert.equal(groups.layers.filter((l) => l.parent === 'Frame 2').length, 4);

  const animation = read[file('animation.psd')];
  assert.deepEqual(animation.timeline, { frames: [[1, 10], [2, 25], [3, 4]], order: [1, 2, 3], active: 1 });
  const byName = Object.fromEntries(animation.layers.map((l) => [l.name, l]));
  assert.equal(byName.Walk.kind, 'group');
  assert.equal(byName['Walk 1'].parent, 'Walk');
  assert.deepEqual(byName['Walk 2'].states, [[[1], false], [[2], true], [[3], false]]);
  // The records' own visibility shows the chosen frame 2, as the merged image does.
  assert.deepEqual(['Walk 1', 'Walk 2', 'Half'].map((n) => byName[n].visible), [false, true, false]);
  assert.deepEqual(byName.Half.states, [[[1], true], [[2], false], [[3], false]]);
  // A hidden layer stays hidden in every frame.
  assert.deepEqual(byName.Hidden.states, [[[1], false], [[2], false], [[3], false]]);
});

check('ag-psd reads our layers, groups, timeline and per-frame states', () => {
  const sample = agRead(file('sample.psd'));
  const flat = [];
  const walk = (layers, parent) => layers.forEach((l) => { flat.push({ ...l, parent }); walk(l.children || [], l.name); });
  walk(sample.children, '');
  assert.deepEqual(flat.map((l) => l.name), tree);
  assert.deepEqual(flat.map((l) => !!l.hidden), [false, false, false, true, false, false]);
  assert.deepEqual(flat.map((l) => Math.round(l.opacity * 255)), [255, 204, 255, 255, 255, 128]);
  assert.deepEqual(flat.map((l) => !!l.clipping), [false, false, true, false, false, false]);
  assert.deepEqual(flat.map((l) => l.parent), ['', '', 'Group', 'Group', '', '']);
  assert.deepEqual(flat.map((l) => l.layerColor), ['red', 'blue', 'none', 'none', 'none', 'none']);
  assert.deepEqual([...sample.imageData.data.slice(0, 12)], [...blue, ...green, ...red]);

  const animation = agRead(file('animation.psd'));
  assert.deepEqual(animation.imageResources.animations.frames.map((f) => [f.id, f.delay]), [[1, 0.1], [2, 0.25], [3, 0.04]]);
  assert.deepEqual(animation.imageResources.animations.animations[0].frames, [1, 2, 3]);
  const walkGroup = animation.children.find((l) => l.name === 'Walk');
  assert.deepEqual(walkGroup.children.map((l) => [l.name, !!l.hidden]), [['Walk 1', true], ['Walk 2', false]]);
  assert.deepEqual(walkGroup.children[1].animationFrames, [{ frames: [1], enable: false }, { frames: [2], enable: true }, { frames: [3], enable: false }]);
});

check('our importer reads our exports back', () => {
  const sample = ourImport(file('sample.psd'));
  assert.equal(sample.ok, true);
  assert.deepEqual(sample.layers.map((l) => [l.name, l.visible, l.clipped, l.parent, l.label]), [
    ['Back', true, false, '', 'red'], ['Group', true, false, '', 'blue'], ['Clipped', true, true, 'Group', ''],
    ['Hidden', false, false, 'Group', ''], ['Walk', true, false, '', ''], ['Half', true, false, '', '']]);
  assert.deepEqual(sample.layers.map((l) => Math.round(l.opacity * 255)), [255, 204, 255, 255, 255, 128]);
  assert.deepEqual(sample.layers[4].cels[0], ['transparent', '#00ff00', 'transparent', 'transparent', 'transparent', 'transparent', 'transparent', 'transparent']);

  const animation = ourImport(file('animation.psd'));
  assert.deepEqual(animation.frames, [100, 250, 40]);
  // Walk's two pictures, one per frame, fold back into one layer inside the group Walk.
  const walk = animation.layers.filter((l) => l.parent === 'Walk');
  assert.equal(walk.length, 1);
  assert.deepEqual(walk[0].cels.map((c) => c && c.indexOf('#00ff00')), [1, 2, null]);
  assert.deepEqual(animation.report, [{ kind: 'foldedAnimation', name: 'Walk 1', layerCount: 2 }]);
  // The hidden layer, shown in no frame, comes back hidden with its pixels in every frame.
  const hidden = animation.layers.find((l) => l.name === 'Hidden');
  assert.equal(hidden.visible, false);
  assert.deepEqual(hidden.cels.map((c) => c && c.slice(0, 3)), Array(3).fill(['#00ff00', '#00ff00', 'transparent']));
});

check('files ag-psd writes are imported', () => {
  execFileSync('node', [join(here, 'make_fixtures.mjs'), dir]);
  const layers = ourImport(file('layers.psd'));
  assert.equal(layers.ok, true);
  assert.deepEqual(layers.layers.map((l) => l.name), ['Back', 'Layer', 'Masked', 'Group', 'Clipped', 'Off canvas', 'Masked group']);
  assert.deepEqual(layers.report.map((e) => e.kind), ['normalizedBlend', 'skippedLayer', 'flattenedGroup', 'clippingIgnored']);
  const timeline = ourImport(file('timeline.psd'));
  assert.deepEqual(timeline.frames, [100, 250, 100]);
  assert.deepEqual(timeline.layers.map((l) => l.name), ['A', 'Moved', 'Faded']);
  assert.equal(ourImport(file('timeline.psd'), '--no-fold').layers.length, 4);
});

// translucent.json: pixels at alphas 255, 153, 64 and 1. Readers take the merged image of a
// document with transparency as composed over white and undo that; eight bits bring a colour
// back exactly at alpha 255 and for channel values 0 and 255 (the first row), and otherwise
// within ⌈127.5 / alpha⌉ of it (the second row) — each reader within 1 of what the arithmetic
// gives (they round or truncate), and at alpha 1 each channel comes back as 0 or 255.
// (ImageMagick's "[0]" is the merged image.)
const translucent = JSON.parse(readFileSync(join(here, 'translucent.json'), 'utf8'));
const hex = ([r, g, b, a]) => a === 0 ? 'transparent' : '#' + (a === 255 ? [r, g, b] : [r, g, b, a]).map((v) => v.toString(16).padStart(2, '0')).join('');
const quads = (data) => Array.from({ length: data.length / 4 }, (_, i) => [...data.slice(4 * i, 4 * i + 4)]);

check('psd-tools, ag-psd and ImageMagick read our merged image of translucent pixels as their straight colours', () => {
  execFileSync(tool, ['picture', file('translucent.psd'), join(here, 'translucent.json')]);
  const tools = JSON.parse(execFileSync(python, [join(here, 'psd_tools_read.py'), file('translucent.psd')], { encoding: 'utf8' }))[file('translucent.psd')].composite;
  const ag = quads(agRead(file('translucent.psd')).imageData.data);
  // "x,y: (r,g,b,a) …" per pixel, in order.
  const magick = execFileSync(convert, [`${file('translucent.psd')}[0]`, '-depth', '8', 'txt:-'], { encoding: 'utf8' })
    .split('\n').filter((line) => /^\d+,\d+:/.test(line)).map((line) => line.match(/\(([^)]*)\)/)[1].split(',').map(Number));
  for (const [reader, pixels] of [['psd-tools', tools], ['ag-psd', ag], ['ImageMagick', magick]]) {
    translucent.pixels.forEach((want, i) => {
      const got = pixels[i], a = want[3];
      const stored = want.slice(0, 3).map((c) => Math.floor((c * a + 255 * (255 - a) + 127) / 255));
      const exact = stored.map((s) => 255 - (255 - s) * 255 / a);
      const slack = i < translucent.width ? 0 : Math.ceil(127.5 / a);
      assert.equal(got[3], a, `${reader}: alpha of pixel ${i}`);
      for (let c = 0; c < 3; c++) {
        assert.ok(Math.abs(got[c] - want[c]) <= slack && Math.abs(got[c] - exact[c]) < 1,
          `${reader} reads pixel ${i} ${JSON.stringify(want)} as ${JSON.stringify(got)}`);
      }
    });
  }
});

check('our importer reads the merged image of ag-psd\'s translucent pixels as ag-psd does', () => {
  // ag-psd truncates where it composes over white, so the second row comes back from its own
  // file up to ⌈255 / alpha⌉ away from what it was given, by every reader alike.
  execFileSync('node', [join(here, 'make_fixtures.mjs'), dir]);
  const ours = ourImport(file('translucent.psd'), '--composite');
  assert.equal(ours.ok, true);
  const ag = quads(agRead(file('translucent.psd')).imageData.data);
  assert.deepEqual(ours.layers[0].cels[0], ag.map(hex));
  assert.deepEqual(ours.layers[0].cels[0].slice(0, translucent.width), translucent.pixels.slice(0, translucent.width).map(hex));
});

check('files ImageMagick writes are imported', () => {
  execFileSync(convert, ['(', '-size', '4x2', 'xc:red', ')', '(', '-size', '4x2', 'xc:none', '-fill', 'blue', '-draw', 'point 1,0', ')',
    '(', '-size', '4x2', 'xc:none', '-fill', 'lime', '-draw', 'point 3,1', ')', '-depth', '8', file('im-layers.psd')]);
  const layered = ourImport(file('im-layers.psd'));
  assert.equal(layered.ok, true);
  assert.deepEqual(layered.layers.map((l) => l.cels[0].filter((c) => c !== 'transparent')), [['#0000ff'], ['#00ff00']]);
  assert.equal(layered.layers[0].cels[0][1], '#0000ff');
  assert.deepEqual(layered.report, []);  // ImageMagick's byte-swapped "norm" is read as normal
  execFileSync(convert, ['-size', '4x2', 'xc:#336699', '-depth', '8', '-compress', 'zip', file('im-flat.psd')]);
  const flat = ourImport(file('im-flat.psd'));
  assert.deepEqual(flat.layers[0].cels[0], Array(8).fill('#336699'));
  execFileSync(convert, ['-size', '4x2', 'xc:red', '-depth', '16', file('im-deep.psd')]);
  assert.deepEqual(ourImport(file('im-deep.psd')), { ok: false, error: 'unsupportedFormat', detail: '16-bit' });
});

rmSync(dir, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
