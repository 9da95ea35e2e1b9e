// The four downloads: the photos' and the bodies' rows as the report tool
// writes them, made in the page (nothing leaves the computer).
export function download(name, text, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// `run`: the read's rows ({ csvHeader, csv, lines, bodiesCsv, bodiesJson }).
export function downloadsOf(run) {
  return {
    'photos-csv': () => download('obturon3-photos.csv', run.csvHeader + run.csv.join(''), 'text/csv'),
    'photos-json': () => download('obturon3-photos.json', run.lines.join(''), 'application/json'),
    'bodies-csv': () => download('obturon3-bodies.csv', run.bodiesCsv, 'text/csv'),
    'bodies-json': () => download('obturon3-bodies.json', run.bodiesJson, 'application/json'),
  };
}
