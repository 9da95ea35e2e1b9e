// Runs files through the page's compiled core under node: each must give a
// JSON line that parses, and no trap (a trap throws a WebAssembly.RuntimeError
// and ends this script with a failure).
// Usage: node core_corpus.js CORE.js FOLDER...
'use strict';
const fs = require('fs');
const path = require('path');

const kMostBytesRead = 1 << 20;  // as the page reads a file

function filesUnder(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(full) : [full];
  });
}

async function main() {
  const [corePath, ...folders] = process.argv.slice(2);
  const core = await require(path.resolve(corePath))();
  const reader = new core.PageReader();
  let count = 0;
  for (const file of folders.flatMap(filesUnder).sort()) {
    const bytes = fs.readFileSync(file).subarray(0, kMostBytesRead);
    const [json, csv] = reader.read(file, bytes).split('\0');
    const record = JSON.parse(json);
    if (record.file !== file || !csv.endsWith('\r\n')) throw new Error(`bad rows for ${file}`);
    count += 1;
  }
  JSON.parse(`[${reader.bodiesJson().trim().split('\n').filter(Boolean).join(',')}]`);
  if (count === 0) throw new Error('no file read');
  console.log(`${count} files read without a trap`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
