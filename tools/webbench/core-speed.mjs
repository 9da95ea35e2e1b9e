// The page's compiled core on photos held in memory, read as the page's
// worker reads them (src/reading.js: the first bytes, then the ranges the
// core asks for): each file's first MiB is read once, then the core reads
// them all, RUNS times; prints the best run's microseconds per photo.
// Usage: node core-speed.mjs CORE.js FOLDER RUNS
/* eslint-env node */
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { kFirstBytes, readPhoto } from '../../web/src/reading.js';

async function main() {
  const [corePath, folder, runs] = process.argv.slice(2);
  const core = await createRequire(import.meta.url)(path.resolve(corePath))();
  const photos = fs.readdirSync(folder).sort().map((name) => {
    const bytes = fs.readFileSync(path.join(folder, name)).subarray(0, 1 << 20);
    return { path: name, size: bytes.length, bytes };
  });
  const reader = new core.PageReader();
  let best = Infinity;
  for (let run = 0; run < Number(runs); run += 1) {
    const start = process.hrtime.bigint();
    for (const photo of photos) {
      // Synchronous further reads: the bytes are in memory, as for the native core.
      await readPhoto(reader, photo, photo.bytes.subarray(0, kFirstBytes),
        (offset, length) => photo.bytes.subarray(offset, offset + length));
    }
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1000);
  }
  console.log((best / photos.length).toFixed(2));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
