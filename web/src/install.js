// What makes the page one people keep, where it is served over http(s): a
// web app manifest (made here, from the page's own address, with its icons
// drawn here) and a service worker beside the page (obturon3-sw.js), which
// keeps a copy of the page so that it opens with the network off. Opened
// from a file, the page needs neither and registers none.

const kIconSizes = [192, 512];

// The page's icon: a shutter's blades in a ring, as an SVG text.
export function iconSvg(size) {
  const blades = Array.from({ length: 6 }, (_, i) => {
    const angle = i * 60;
    return `<path d="M50 50 L50 14 A36 36 0 0 1 81.2 32 Z" transform="rotate(${angle} 50 50)" ` +
      `fill="${i % 2 ? '#0b5394' : '#3d7cc0'}"/>`;
  }).join('');
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 100 100">` +
    '<rect width="100" height="100" rx="18" fill="#ffffff"/>' +
    `<circle cx="50" cy="50" r="40" fill="#1b1b1b"/>${blades}<circle cx="50" cy="50" r="11" fill="#1b1b1b"/></svg>`;
}

export function iconDataUrl(size) {
  return `data:image/svg+xml,${encodeURIComponent(iconSvg(size))}`;
}

// The icon as a PNG of `size` pixels, drawn from its SVG; null where the
// engine cannot.
function pngIcon(size) {
  return new Promise((resolve) => {
    const image = new Image();
    image.onload = () => {
      try {
        const canvas = document.createElement('canvas');
        canvas.width = size;
        canvas.height = size;
        canvas.getContext('2d').drawImage(image, 0, 0, size, size);
        resolve(canvas.toDataURL('image/png'));
      } catch (error) {
        resolve(null);
      }
    };
    image.onerror = () => resolve(null);
    image.src = iconDataUrl(size);
  });
}

export function manifestOf(address, icons, language) {
  const page = new URL(address);
  page.hash = '';
  page.search = '';
  return {
    name: 'Obturon3',
    short_name: 'Obturon3',
    description: language === 'fr'
      ? 'Le nombre de déclenchements de vos appareils, lu dans vos photos.'
      : 'How many times your cameras fired, read from your photos.',
    id: page.pathname,
    start_url: page.href,
    scope: new URL('./', page).href,
    display: 'standalone',
    background_color: '#ffffff',
    theme_color: '#0b5394',
    lang: language,
    icons,
  };
}

export async function offerInstall(language) {
  const icon = document.createElement('link');
  icon.rel = 'icon';
  icon.href = iconDataUrl(64);
  document.head.append(icon);
  if (location.protocol !== 'http:' && location.protocol !== 'https:') return;
  const pngs = await Promise.all(kIconSizes.map(pngIcon));
  const icons = kIconSizes.map((size, index) => (pngs[index]
    ? { src: pngs[index], sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' }
    : { src: iconDataUrl(size), sizes: 'any', type: 'image/svg+xml', purpose: 'any' }));
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = URL.createObjectURL(new Blob([JSON.stringify(manifestOf(location.href, icons, language))],
    { type: 'application/manifest+json' }));
  document.head.append(manifest);
  if ('serviceWorker' in navigator) {
    try {
      await navigator.serviceWorker.register('obturon3-sw.js');
    } catch (error) {
      // not beside the page on this host: the page works as from a file
    }
  }
}
