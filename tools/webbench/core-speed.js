// The page's compiled core on photos held in memory: each file's first MiB
// is read once, then the core reads them all, RUNS times; prints the best
// run's microseconds per photo.
// Usage: node core-speed.js CORE.js FOLDER RUNS
'use strict';
const fs = require('fs');
const path = require('path');

async function main() {
  const [corePath, folder, runs] = process.argv.slice(2);
  const core = await require(path.resolve(corePath))();
  const photos = fs.readdirSync(folder).sort().map((name) => ({
    name, bytes: fs.readFileSync(path.join(folder, name)).subarray(0, 1 << 20) }));
  let best = Infinity;
  for (let run = 0; run < Number(runs); run += 1) {
    const reader = new core.PageReader();
    const start = process.hrtime.bigint();
    for (const photo of photos) reader.read(photo.name, photo.bytes);
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1000);
    reader.delete();
  }
  console.log((best / photos.length).toFixed(2));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
