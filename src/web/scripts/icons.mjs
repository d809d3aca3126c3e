// Renders the application icon from its vector form into the PNG sizes the page links and the
// Windows icon file. rsvg-convert (Debian package librsvg2-bin) does the rasterising; the ICO
// container is simple enough to write here.

import { execFile } from 'node:child_process';
import { readFile, writeFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

/** The PNG files below the output folder, by pixel size. */
export const PNG_ICONS = [
  ['assets/icons/favicon-16.png', 16],
  ['assets/icons/favicon-32.png', 32],
  ['assets/icons/favicon-48.png', 48],
  ['assets/icons/favicon-64.png', 64],
  ['assets/icons/apple-touch-icon.png', 180],
  ['assets/icons/icon-192.png', 192],
  ['assets/icons/icon-512.png', 512],
];

/** The image sizes inside favicon.ico. */
export const ICO_SIZES = [16, 24, 32, 48];

async function renderPng(svgPath, size, outPath) {
  try {
    await run('rsvg-convert', ['--width', `${size}`, '--height', `${size}`, '--format', 'png',
      '--output', outPath, svgPath]);
  } catch (error) {
    const hint = error.code === 'ENOENT' ? ' (install librsvg2-bin: scripts/bootstrap)' : '';
    throw new Error(`rsvg-convert failed for ${size}px${hint}: ${error.message}`);
  }
}

/**
 * An ICO file holding the given PNG images, each stored as PNG, which every Windows since
 * Vista and every browser reads. Each entry: [size in pixels, PNG bytes].
 */
export function icoFromPngs(entries) {
  const HEADER = 6;
  const ENTRY = 16;
  const header = Buffer.alloc(HEADER + ENTRY * entries.length);
  header.writeUInt16LE(0, 0); // reserved
  header.writeUInt16LE(1, 2); // type: icon
  header.writeUInt16LE(entries.length, 4);
  let offset = header.length;
  entries.forEach(([size, png], index) => {
    if (size < 1 || size > 256) {
      throw new Error(`An icon image cannot be ${size} pixels wide.`);
    }
    const at = HEADER + ENTRY * index;
    header.writeUInt8(size % 256, at); // 0 stands for 256
    header.writeUInt8(size % 256, at + 1);
    header.writeUInt8(0, at + 2); // no palette
    header.writeUInt8(0, at + 3); // reserved
    header.writeUInt16LE(1, at + 4); // colour planes
    header.writeUInt16LE(32, at + 6); // bits per pixel
    header.writeUInt32LE(png.length, at + 8);
    header.writeUInt32LE(offset, at + 12);
    offset += png.length;
  });
  return Buffer.concat([header, ...entries.map(([, png]) => png)]);
}

/** Writes every PNG icon and favicon.ico below `outDir`. */
export async function writeIcons(svgPath, outDir) {
  await Promise.all(
    PNG_ICONS.map(([file, size]) => renderPng(svgPath, size, path.join(outDir, file))),
  );
  const scratch = await mkdtemp(path.join(tmpdir(), 'velmora-icons-'));
  try {
    const images = await Promise.all(
      ICO_SIZES.map(async (size) => {
        const file = path.join(scratch, `${size}.png`);
        await renderPng(svgPath, size, file);
        return [size, await readFile(file)];
      }),
    );
    await writeFile(path.join(outDir, 'favicon.ico'), icoFromPngs(images));
  } finally {
    await rm(scratch, { recursive: true, force: true });
  }
}
