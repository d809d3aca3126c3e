// Builds the page into the folder given as the only argument: the start page, the script and
// the global sheet named after their content, the icons and the device photo folder. The
// embedding step takes every file of that folder as it stands.
//
//   node build.mjs <output folder>

import { copyFile, mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { writeIcons } from './scripts/icons.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));

function fail(message) {
  console.error(`build.mjs: ${message}`);
  process.exit(1);
}

// Script and sheet names change with their content, so older ones are removed first; nothing
// else in the folder is deleted.
async function removeStaleBundles(outDir) {
  const names = await readdir(outDir);
  const stale = names.filter((name) => /^(main|styles)-[A-Z0-9]+\.(js|css)$/.test(name));
  await Promise.all(stale.map((name) => rm(path.join(outDir, name))));
}

// esbuild is loaded when needed, so a missing npm install gives a hint instead of a stack.
async function loadEsbuild() {
  try {
    return await import('esbuild');
  } catch {
    fail('esbuild is not installed: run scripts/bootstrap (it runs npm ci in src/web)');
  }
}

async function bundle(outDir) {
  const esbuild = await loadEsbuild();
  const result = await esbuild.build({
    absWorkingDir: HERE,
    entryPoints: { main: 'src/main.ts', styles: 'styles.css' },
    entryNames: '[name]-[hash]',
    outdir: outDir,
    bundle: true,
    format: 'esm',
    target: ['es2022'],
    minify: true,
    charset: 'utf8',
    legalComments: 'none',
    metafile: true,
    logLevel: 'warning',
  });
  const outputs = Object.keys(result.metafile.outputs).map((file) => path.basename(file));
  const find = (pattern) => {
    const found = outputs.filter((name) => pattern.test(name));
    if (found.length !== 1) {
      fail(`expected one output matching ${pattern}, got ${JSON.stringify(outputs)}`);
    }
    return found[0];
  };
  return { main: find(/^main-[A-Z0-9]{8}\.js$/), styles: find(/^styles-[A-Z0-9]{8}\.css$/) };
}

async function writeStartPage(outDir, names) {
  const template = await readFile(path.join(HERE, 'index.html'), 'utf8');
  if (!template.includes('@MAIN@') || !template.includes('@STYLES@')) {
    fail('index.html lacks the @MAIN@ or @STYLES@ placeholder');
  }
  const page = template.replace('@MAIN@', names.main).replace('@STYLES@', names.styles);
  await writeFile(path.join(outDir, 'index.html'), page);
}

async function copyAssets(outDir) {
  await mkdir(path.join(outDir, 'assets/icons'), { recursive: true });
  await mkdir(path.join(outDir, 'assets/devices'), { recursive: true });
  await copyFile(
    path.join(HERE, 'assets/icons/favicon.svg'),
    path.join(outDir, 'assets/icons/favicon.svg'),
  );
  const devices = await readdir(path.join(HERE, 'assets/devices'));
  await Promise.all(
    devices.map((name) =>
      copyFile(path.join(HERE, 'assets/devices', name), path.join(outDir, 'assets/devices', name)),
    ),
  );
}

async function main() {
  const [outArg] = process.argv.slice(2);
  if (outArg === undefined || process.argv.length !== 3) {
    fail('usage: node build.mjs <output folder>');
  }
  const outDir = path.resolve(outArg);
  await mkdir(outDir, { recursive: true });
  await removeStaleBundles(outDir);
  const names = await bundle(outDir);
  await writeStartPage(outDir, names);
  await copyAssets(outDir);
  await writeIcons(path.join(HERE, 'assets/icons/favicon.svg'), outDir);
}

main().catch((error) => fail(error instanceof Error ? error.message : String(error)));
