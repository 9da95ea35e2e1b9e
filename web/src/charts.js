// One small chart of count against date per body, each on its own scale:
// readable with one body or thirty. Drawn a few at a time, in short turns
// between frames; `aria-busy` on the charts while they are drawn.
import { fmt, t } from './texts.js';

const kChartTurn = 8;  // ms
let chartsFrame = 0;

export function drawCharts(charts, chartLines) {
  cancelAnimationFrame(chartsFrame);
  charts.replaceChildren();
  charts.setAttribute('aria-busy', 'true');
  let next = 0;
  const drawSome = () => {
    const turnEnd = performance.now() + kChartTurn;
    while (next < chartLines.length && performance.now() < turnEnd) {
      charts.append(chartFigure(JSON.parse(chartLines[next])));
      next += 1;
    }
    if (next < chartLines.length) {
      chartsFrame = requestAnimationFrame(drawSome);
    } else {
      charts.removeAttribute('aria-busy');
    }
  };
  drawSome();
}

function chartFigure({ name, points }) {
  const figure = document.createElement('figure');
  figure.className = 'chart';
  const caption = document.createElement('figcaption');
  const bdi = document.createElement('bdi');
  bdi.textContent = name;
  caption.append(bdi);
  figure.append(caption);
  if (points.length === 0) {
    const none = document.createElement('p');
    none.className = 'absent';
    none.textContent = t().noDate;
    figure.append(none);
  } else {
    figure.append(chartSvg(name, points));
  }
  return figure;
}

function svgElement(tag, attributes) {
  const element = document.createElementNS('http://www.w3.org/2000/svg', tag);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  return element;
}

export function dateText(seconds) {
  return new Date(seconds * 1000).toISOString().slice(0, 10);
}

function chartSvg(name, points) {
  const width = 320, height = 170, left = 58, right = 10, top = 10, bottom = 28;
  const times = points.map((p) => p[0]);
  const counts = points.map((p) => p[1]);
  const t0 = Math.min(...times), t1 = Math.max(...times);
  const c0 = Math.min(...counts), c1 = Math.max(...counts);
  const x = (v) => left + (t1 === t0 ? 0.5 : (v - t0) / (t1 - t0)) * (width - left - right);
  const y = (v) => height - bottom - (c1 === c0 ? 0.5 : (v - c0) / (c1 - c0)) * (height - top - bottom);
  const svg = svgElement('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img' });
  svg.setAttribute('aria-label', t().chartLabel(name, points.length));
  const title = svgElement('title', {});
  title.textContent = `${name} : ${dateText(t0)} – ${dateText(t1)}, ${fmt(c0)} – ${fmt(c1)}`;
  svg.append(title);
  svg.append(svgElement('path', { d: `M${left} ${top}V${height - bottom}H${width - right}`,
    class: 'frame' }));
  const labels = [[left - 4, y(c1) + 4, fmt(c1), 'end'], [left - 4, y(c0) + 4, fmt(c0), 'end'],
    [left, height - 8, dateText(t0), 'start'], [width - right, height - 8, dateText(t1), 'end']];
  if (c1 === c0) labels.splice(1, 1);
  if (t1 === t0) labels.splice(-1, 1);
  for (const [lx, ly, text, anchor] of labels) {
    const label = svgElement('text', { x: lx, y: ly, class: 'axis', 'text-anchor': anchor });
    label.textContent = text;
    svg.append(label);
  }
  const path = points.map((p, i) => `${i ? 'L' : 'M'}${x(p[0]).toFixed(1)} ${y(p[1]).toFixed(1)}`);
  svg.append(svgElement('path', { d: path.join(''), class: 'line' }));
  if (points.length <= 60) {
    for (const p of points) {
      svg.append(svgElement('circle', { cx: x(p[0]).toFixed(1), cy: y(p[1]).toFixed(1), r: 2.5,
        class: 'point' }));
    }
  }
  return svg;
}
