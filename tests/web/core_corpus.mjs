/* eslint-env node */
// Runs files through the page's compiled core under node, as the page's
// worker reads them (its first bytes, then the ranges the core asks for):
// each must give a JSON line that parses, and no trap (a trap throws a
// WebAssembly.RuntimeError and ends this script with a failure). The bodies
// of all the files read must parse too.
// Usage: node core_corpus.mjs CORE.js FOLDER...
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { kFirstBytes, readPhoto } from '../../web/src/reading.js';

function filesUnder(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(full) : [full];
  });
}

async function main() {
  const [corePath, ...folders] = process.argv.slice(2);
  const core = await createRequire(import.meta.url)(path.resolve(corePath))();
  const reader = new core.PageReader();
  let count = 0;
  let further = 0;
  const records = [];
  for (const file of folders.flatMap(filesUnder).sort()) {
    const bytes = fs.readFileSync(file);
    const rows = await readPhoto(reader, { path: file, size: bytes.length },
      bytes.subarray(0, kFirstBytes), async (offset, length) => {
        further += 1;
        return bytes.subarray(offset, offset + length);
      });
    const record = JSON.parse(rows.json);
    JSON.parse(rows.card);
    if (record.file !== file || !rows.csv.endsWith('\r\n')) throw new Error(`bad rows for ${file}`);
    records.push(rows.record);
    count += 1;
  }
  const [json] = core.bodies(records.join('')).split('\0');
  JSON.parse(`[${json.trim().split('\n').filter(Boolean).join(',')}]`);
  if (count === 0) throw new Error('no file read');
  console.log(`${count} files read without a trap (${further} further reads)`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
