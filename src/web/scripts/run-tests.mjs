// Bundles the page's *.test.ts files for Node into a scratch folder and runs them with
// node --test.
//
//   node scripts/run-tests.mjs

import { spawnSync } from 'node:child_process';
import { mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const entries = (await readdir(path.join(ROOT, 'src'), { recursive: true }))
  .filter((file) => file.endsWith('.test.ts'))
  .map((file) => path.join(ROOT, 'src', file));

const outDir = await mkdtemp(path.join(tmpdir(), 'velmora-web-tests-'));
try {
  await esbuild.build({
    entryPoints: entries,
    outdir: outDir,
    outExtension: { '.js': '.mjs' },
    bundle: true,
    platform: 'node',
    format: 'esm',
    target: ['node18'],
    logLevel: 'warning',
  });
  const tests = (await readdir(outDir, { recursive: true }))
    .filter((file) => file.endsWith('.mjs'))
    .map((file) => path.join(outDir, file));
  const result = spawnSync(process.execPath, ['--test', ...tests], { stdio: 'inherit' });
  process.exitCode = result.status ?? 1;
} finally {
  await rm(outDir, { recursive: true, force: true });
}
