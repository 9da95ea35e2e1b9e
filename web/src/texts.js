// The page's texts in French and English, the numbers written as each
// language writes them, and the language the page speaks now.

// How many of a thing: French counts 0 and 1 as one, English only 1.
export function plural(language, n, one, other) {
  const single = language === 'fr' ? Math.abs(n) < 2 : n === 1;
  return single ? one : other;
}

let language = 'fr';
// One formatter per language and kind: toLocaleString() makes one at every call.
const formats = {};
function formatOf(kind, options) {
  const key = `${language}-${kind}`;
  if (!formats[key]) {
    formats[key] = new Intl.NumberFormat(language === 'fr' ? 'fr-FR' : 'en-GB', options);
  }
  return formats[key];
}
// A number as the page's language writes it.
export const fmt = (n) => formatOf('integer', {}).format(n);
// A percentage given as a number of hundredths (16.5 for 16,5 %).
export const percent = (n) => formatOf('percent', { style: 'percent', maximumFractionDigits: 1 })
  .format(n / 100);

// The list of counts of the end line: only those that are not zero.
function counted(parts) {
  return parts.filter(([n]) => n > 0).map(([n, text]) => text(n));
}

function frenchEndLine(prefix, { read, total, unreadable, notPhotos, withoutCount, failed }) {
  const files = total === undefined ? `${fmt(read)} ${plural('fr', read, 'fichier lu', 'fichiers lus')}`
    : `${fmt(read)} ${plural('fr', read, 'fichier lu', 'fichiers lus')} sur ${fmt(total)}`;
  const others = counted([
    [unreadable, (n) => `${fmt(n)} ${plural('fr', n, 'illisible', 'illisibles')}`],
    [failed, (n) => `${fmt(n)} en échec`],
    [notPhotos, (n) => `${fmt(n)} ${plural('fr', n, "qui n'est pas une photo", 'qui ne sont pas des photos')}`],
    [withoutCount, (n) => `${fmt(n)} sans nombre de déclenchements`],
  ]);
  return `${prefix} : ${[files, ...others].join(', ')}.`;
}

function englishEndLine(prefix, { read, total, unreadable, notPhotos, withoutCount, failed }) {
  const files = total === undefined ? `${fmt(read)} ${plural('en', read, 'file', 'files')} read`
    : `${fmt(read)} of ${fmt(total)} ${plural('en', total, 'file', 'files')} read`;
  const others = counted([
    [unreadable, (n) => `${fmt(n)} unreadable`],
    [failed, (n) => `${fmt(n)} failed`],
    [notPhotos, (n) => `${fmt(n)} ${plural('en', n, 'not a photo', 'not photos')}`],
    [withoutCount, (n) => `${fmt(n)} without a shutter count`],
  ]);
  return `${prefix}: ${[files, ...others].join(', ')}.`;
}

export const texts = {
  fr: {
    skip: 'Aller aux résultats',
    tagline: 'Le nombre de déclenchements de vos appareils, lu dans vos photos.',
    chooseTitle: 'Photos à lire',
    dropHint: 'Déposez ici des photos ou un dossier, ou choisissez-les :',
    touchHint: 'Choisissez une ou plusieurs photos :',
    chooseFiles: 'Choisir des photos…',
    chooseFolder: 'Choisir un dossier…',
    privacy: "Les photos sont lues sur votre appareil, par cette page : rien n'est envoyé nulle part, et la page fonctionne sans réseau.",
    progressTitle: 'Lecture',
    cancel: 'Annuler',
    resultsTitle: 'Résultats',
    details: 'Détails',
    photosTitle: 'Photos',
    photosCaption: 'Une ligne par fichier ; les titres des colonnes trient le tableau.',
    bodiesTitle: 'Boîtiers',
    bodiesCaption: 'Un boîtier par ligne : ses photos, du premier au dernier déclenchement lu.',
    chartTitle: 'Déclenchements selon la date de prise de vue',
    downloadCsv: 'Télécharger en CSV',
    downloadJson: 'Télécharger en JSON',
    otherLanguage: 'English',
    reading: (done, total) => `${fmt(done)} ${plural('fr', done, 'fichier lu', 'fichiers lus')} sur ${fmt(total)}`,
    finished: (counts) => frenchEndLine('Lecture terminée', counts),
    cancelled: (counts) => frenchEndLine('Lecture annulée', counts),
    noFile: 'Aucun fichier à lire.',
    notAPhoto: 'Pas une photo que lit Obturon3',
    failed: 'La lecture de ce fichier a échoué dans la page ; les autres fichiers ont été lus. Le programme Obturon3 sur un ordinateur peut le lire autrement.',
    noDate: 'aucune photo datée avec un nombre de déclenchements',
    chartLabel: (name, n) => `${name} : ${fmt(n)} ${plural('fr', n, 'point', 'points')}`,
    sortBy: (title) => `Trier par ${title}`,
    more: (n) => `et ${fmt(n)} de plus`,
    // The result cards.
    shutterCount: 'déclenchements',
    shutterCountOne: 'déclenchement',
    ofMechanicalShutter: "à l'obturateur mécanique, celui qui s'use",
    ofAll: (n) => `sur ${fmt(n)} ${plural('fr', n, 'déclenchement', 'déclenchements')} en tout, obturateur électronique compris`,
    noRating: (maker) => `Aucune durée de vie de l'obturateur publiée par ${maker || 'le fabricant'} n'est connue pour ce boîtier.`,
    share: (share, rated, maker) => `${share} des ${fmt(rated)} cycles testés par ${maker}`,
    shareSource: 'selon la page du fabricant',
    serial: (serial) => `n° de série ${serial}`,
    internalSerial: (serial) => `n° de série interne ${serial}`,
    photosOfBody: (n) => `${fmt(n)} ${plural('fr', n, 'photo', 'photos')}`,
    takenOn: (date) => `photo prise le ${date}`,
    edited: (editor) => `Cette photo a été enregistrée par ${editor} : pour vous fier au nombre, lisez plutôt une photo tout juste sortie de l'appareil.`,
    editedWithoutCount: (editor) => `Cette photo a été enregistrée par ${editor}, qui a pu effacer le nombre : lisez une photo tout juste sortie de l'appareil.`,
    highestOfBody: 'le plus haut lu dans ses photos',
    noCount: 'Cette photo ne donne pas de nombre de déclenchements.',
    noCountUnreadable: "Le fichier n'a pas pu être lu.",
    notAPhotoCard: "Ce fichier n'est pas une photo que lit Obturon3 : choisissez un JPEG ou un fichier brut tel que l'appareil l'a écrit.",
    readingsDiffer: (n) => `Les deux lectures diffèrent : la photo a probablement été réécrite par un logiciel ; le nombre lu dans l'EXIF (${fmt(n)}) est celui auquel se fier.`,
    values: { agrees: 'concordent', differs: 'diffèrent', unverified: 'non vérifiée',
      report: 'lue', 'no-match': 'refusée', 'not-found': 'non trouvé',
      'exif-only': 'EXIF seul', unreadable: 'illisible' },
    fields: {
      file: 'Fichier', 'exif.make': 'Marque', 'exif.model': 'Modèle',
      'exif.serialNumber': 'N° de série', 'exif.internalSerialNumber': 'N° de série interne',
      'exif.shutterCount': 'Déclenchements',
      'exif.mechanicalShutterCount': 'Obturateur mécanique', 'exif.dateTimeOriginal': 'Prise de vue',
      check: 'Vérification', model: 'Règle à position fixe', countDecimalText: 'Lecture à position fixe',
      countHexText: 'Lecture (hex)', serialText: 'N° lu à position fixe', modelLabel: 'Appareil de la règle',
      outcome: 'Résultat', 'exif.software': 'Logiciel', error: 'Erreur',
      'exif.imageCount': "Nombre d'images", 'exif.shutterCount2': 'Deuxième compteur',
      'exif.shutterCount3': 'Troisième compteur', ratedShutterCycles: 'Durée nominale',
      ratedShutterSource: 'Source de la durée', wearPercent: 'Usure (%)',
      make: 'Marque', serialNumber: 'N° de série', internalSerialNumber: 'N° interne',
      photos: 'Photos',
      photosWithoutCount: 'Sans nombre', firstTaken: 'Première', lastTaken: 'Dernière',
      lowestCount: 'Plus bas', highestCount: 'Plus haut', perDay: 'Par jour',
      backwards: 'À rebours',
    },
    bodyFields: { model: 'Modèle' },
  },
  en: {
    skip: 'Skip to the results',
    tagline: 'How many times your cameras fired, read from your photos.',
    chooseTitle: 'Photos to read',
    dropHint: 'Drop photos or a folder here, or choose them:',
    touchHint: 'Choose one or more photos:',
    chooseFiles: 'Choose photos…',
    chooseFolder: 'Choose a folder…',
    privacy: 'The photos are read on your device, by this page: nothing is sent anywhere, and the page works without a network.',
    progressTitle: 'Reading',
    cancel: 'Cancel',
    resultsTitle: 'Results',
    details: 'Details',
    photosTitle: 'Photos',
    photosCaption: 'One row per file; the column titles sort the table.',
    bodiesTitle: 'Camera bodies',
    bodiesCaption: 'One body per row: its photos, from the first to the last shot read.',
    chartTitle: 'Shutter count by date taken',
    downloadCsv: 'Download as CSV',
    downloadJson: 'Download as JSON',
    otherLanguage: 'Français',
    reading: (done, total) => `${fmt(done)} of ${fmt(total)} ${plural('en', total, 'file', 'files')} read`,
    finished: (counts) => englishEndLine('Reading done', counts),
    cancelled: (counts) => englishEndLine('Reading cancelled', counts),
    noFile: 'No file to read.',
    notAPhoto: 'Not a photo Obturon3 reads',
    failed: 'Reading this file failed in the page; the other files were read. The Obturon3 program on a computer may read it another way.',
    noDate: 'no dated photo with a shutter count',
    chartLabel: (name, n) => `${name}: ${fmt(n)} ${plural('en', n, 'point', 'points')}`,
    sortBy: (title) => `Sort by ${title}`,
    more: (n) => `and ${fmt(n)} more`,
    shutterCount: 'shutter actuations',
    shutterCountOne: 'shutter actuation',
    ofMechanicalShutter: 'with the mechanical shutter, the one that wears',
    ofAll: (n) => `of ${fmt(n)} ${plural('en', n, 'actuation', 'actuations')} in all, electronic shutter included`,
    noRating: (maker) => `No shutter life published by ${maker || 'the maker'} is known for this body.`,
    share: (share, rated, maker) => `${share} of the ${fmt(rated)} cycles ${maker} tested`,
    shareSource: "from the maker's page",
    serial: (serial) => `serial number ${serial}`,
    internalSerial: (serial) => `internal serial number ${serial}`,
    photosOfBody: (n) => `${fmt(n)} ${plural('en', n, 'photo', 'photos')}`,
    takenOn: (date) => `photo taken on ${date}`,
    edited: (editor) => `This photo was saved by ${editor}: to rely on the count, read a photo straight from the camera instead.`,
    editedWithoutCount: (editor) => `This photo was saved by ${editor}, which may have erased the count: read a photo straight from the camera.`,
    highestOfBody: 'the highest read in its photos',
    noCount: 'This photo gives no shutter count.',
    noCountUnreadable: 'The file could not be read.',
    notAPhotoCard: 'This file is not a photo Obturon3 reads: choose a JPEG or a raw file as the camera wrote it.',
    readingsDiffer: (n) => `The two readings differ: the photo was probably rewritten by software; the count read in the EXIF (${fmt(n)}) is the one to trust.`,
    values: { agrees: 'agree', differs: 'differ', unverified: 'unverified',
      report: 'read', 'no-match': 'refused', 'not-found': 'not found',
      'exif-only': 'EXIF only', unreadable: 'unreadable' },
    fields: {
      file: 'File', 'exif.make': 'Make', 'exif.model': 'Model',
      'exif.serialNumber': 'Serial no.', 'exif.internalSerialNumber': 'Internal serial no.',
      'exif.shutterCount': 'Shutter count',
      'exif.mechanicalShutterCount': 'Mechanical shutter', 'exif.dateTimeOriginal': 'Date taken',
      check: 'Check', model: 'Fixed-position rule', countDecimalText: 'Fixed-position reading',
      countHexText: 'Reading (hex)', serialText: 'Serial read by the rule', modelLabel: 'Rule camera',
      outcome: 'Outcome', 'exif.software': 'Software', error: 'Error',
      'exif.imageCount': 'Image count', 'exif.shutterCount2': 'Second counter',
      'exif.shutterCount3': 'Third counter', ratedShutterCycles: 'Rated life',
      ratedShutterSource: 'Rated life source', wearPercent: 'Wear (%)',
      make: 'Make', serialNumber: 'Serial no.', internalSerialNumber: 'Internal no.',
      photos: 'Photos',
      photosWithoutCount: 'Without count', firstTaken: 'First', lastTaken: 'Last',
      lowestCount: 'Lowest', highestCount: 'Highest', perDay: 'Per day',
      backwards: 'Backwards',
    },
    bodyFields: { model: 'Model' },
  },
};

export function currentLanguage() {
  return language;
}
export function useLanguage(chosen) {
  language = texts[chosen] ? chosen : 'fr';
}
// The texts of the page's language now.
export const t = () => texts[language];
