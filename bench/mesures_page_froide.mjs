// The page of two builds side by side, for the measurements' table: the
// first lit frame after a cold load (a new browser context each time,
// nothing cached; the time from navigation to the first frame painted after
// the black one), loads of the two builds taken in turns so that a busy
// moment of the machine weighs on both alike, the median of seven each;
// and the weight of their code, boulier.wasm + boulier.js, raw.
// A measurement, not a test: about 20 s.
//
//   node bench/mesures_page_froide.mjs AVANT_DIST APRES_DIST
import { statSync } from "node:fs";
import { join, resolve } from "node:path";
import { lancerChromium, servir } from "../web/banc.mjs";

const CHARGEMENTS = 7;
const dossiers = process.argv.slice(2).map((d) => resolve(d));
if (dossiers.length < 1) throw new Error("usage: node bench/mesures_page_froide.mjs DIST [DIST...]");

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const kio = (d) => (statSync(join(d, "boulier.wasm")).size + statSync(join(d, "boulier.js")).size) / 1024;

async function premiereImage(navigateur, url) {
  const contexte = await navigateur.newContext({ viewport: { width: 1000, height: 600 } });
  try {
    const page = await contexte.newPage();
    await page.goto(url + "?seed=1&mute");
    await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 2);
    return await page.evaluate(() => Module.boulier.images[1]);
  } finally {
    await contexte.close();
  }
}

const serveurs = await Promise.all(dossiers.map((d) => servir(d)));
const temps = dossiers.map(() => []);
const navigateur = await lancerChromium();
try {
  for (const s of serveurs) await premiereImage(navigateur, s.url);  // the browser warmed up, not the pages
  for (let n = 0; n < CHARGEMENTS; n++)
    for (const [i, s] of serveurs.entries()) temps[i].push(await premiereImage(navigateur, s.url));
} finally {
  await navigateur.close();
  for (const s of serveurs) s.fermer();
}
for (const [i, d] of dossiers.entries()) {
  const t = temps[i];
  console.log(`${d} : première image allumée ${mediane(t).toFixed(0)} ms (médiane de ${t.length}, ` +
              `${Math.min(...t).toFixed(0)} à ${Math.max(...t).toFixed(0)}), ` +
              `boulier.wasm + boulier.js ${kio(d).toFixed(0)} Kio`);
}
