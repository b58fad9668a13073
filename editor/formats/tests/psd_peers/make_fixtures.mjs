// Writes the PSD fixtures of the formats tests with ag-psd, an outside writer:
//   node make_fixtures.mjs ../data/psd
// Each file is a few pixels large; the tests say what they expect of it.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { writePsd } from 'ag-psd';

const out = process.argv[2];
mkdirSync(out, { recursive: true });

// An image of w × h pixels, all of one colour, or of the colours fn(x, y) gives.
function image(w, h, fn) {
  const data = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) data.set(typeof fn === 'function' ? fn(x, y) : fn, (y * w + x) * 4);
  return { width: w, height: h, data };
}
const red = [255, 0, 0, 255], green = [0, 255, 0, 255], blue = [0, 0, 255, 255];

function layer(name, left, top, w, h, color, extra = {}) {
  return { name, left, top, right: left + w, bottom: top + h, imageData: image(w, h, color), ...extra };
}
function save(name, psd) {
  writeFileSync(join(out, name), Buffer.from(writePsd(psd, { noBackground: true })));
}

// Layers, groups, masks and what the editor has no place for.
save('layers.psd', {
  width: 4, height: 4,
  imageData: image(4, 4, [9, 9, 9, 255]),
  children: [
    layer('Back', 0, 0, 4, 4, red, { opacity: 0.5, layerColor: 'green' }),
    layer('', 1, 1, 2, 2, blue, { blendMode: 'multiply' }),
    { name: 'Empty' },
    layer('Masked', 0, 0, 4, 4, green, {
      mask: { left: 0, top: 0, right: 2, bottom: 4, defaultColor: 0, imageData: image(2, 4, [128, 128, 128, 255]) },
    }),
    {
      name: 'Group', opened: false, clipping: false, hidden: true,
      children: [
        layer('Clipped', 3, 3, 1, 1, blue, { clipping: true }),
        layer('Off canvas', -1, -1, 2, 2, green),
      ],
    },
    {
      name: 'Masked group', clipping: true,
      mask: { left: 0, top: 0, right: 4, bottom: 4, defaultColor: 128, imageData: image(4, 4, [128, 128, 128, 255]) },
      children: [layer('Inside', 0, 0, 4, 4, red), layer('Hidden inside', 0, 0, 4, 4, blue, { hidden: true })],
    },
  ],
});

// A timeline of three frames: A in frames 1 and 3, B in frame 2 (they fold into one layer),
// Moved shifted by (3, 0) in frames 2 and 3, Faded with per-frame opacity.
save('timeline.psd', {
  width: 6, height: 2,
  imageData: image(6, 2, red),
  imageResources: {
    animations: {
      frames: [{ id: 11, delay: 0.1 }, { id: 12, delay: 0.25 }, { id: 13, delay: 0 }],
      animations: [{ id: 1, frames: [11, 12, 13] }],
    },
  },
  children: [
    layer('A', 0, 0, 1, 1, red, { animationFrames: [{ frames: [11, 13], enable: true }, { frames: [12], enable: false }] }),
    layer('B', 1, 0, 1, 1, green, { hidden: true, animationFrames: [{ frames: [12], enable: true }] }),
    layer('Moved', 0, 1, 1, 1, blue, { animationFrames: [{ frames: [11] }, { frames: [12, 13], offset: { x: 3, y: 0 } }] }),
    layer('Faded', 5, 0, 1, 1, green, {
      animationFrames: [{ frames: [11], opacity: 0.5 }, { frames: [12, 13], opacity: 0.25 }],
    }),
  ],
});

// Layers whose images are all empty, with and without a composite.
for (const [name, composite] of [['empty-layers.psd', image(2, 2, blue)], ['empty-no-composite.psd', undefined]]) {
  save(name, { width: 2, height: 2, imageData: composite, children: [{ name: 'Nothing' }, { name: 'Nothing either' }] });
}

// Translucent pixels, in the layer and in the merged image (translucent.json, which peers.mjs
// reads too).
const translucent = JSON.parse(readFileSync(new URL('translucent.json', import.meta.url), 'utf8'));
const translucentImage = () => image(translucent.width, translucent.height, (x, y) => translucent.pixels[y * translucent.width + x]);
save('translucent.psd', {
  width: translucent.width, height: translucent.height, imageData: translucentImage(),
  children: [{ name: 'Translucent', left: 0, top: 0, right: translucent.width, bottom: translucent.height, imageData: translucentImage() }],
});
