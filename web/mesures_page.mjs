// Measures of the page in headless Chromium, for the table of docs/mesures.md: the
// time from navigation to the first screen (the first frame painted after
// the black one), and the main thread's work during the first 10 s of the
// title at the designed pace, in all and per present (a task that paints
// the canvas); medians of three rounds. A measurement, not a test: about
// 40 s a build.
//
//   node web/mesures_page.mjs [DIST ...]     (web/dist by default)
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { lancerChromium, servir } from "./banc.mjs";

const ICI = dirname(fileURLToPath(import.meta.url));
const CHARGEMENTS = 5;
const TITRE_MS = 10000;

// Counts the tasks that paint the canvas: the first painting call of a task
// counts, a timeout clears the mark once the task is over.
function compterPresents() {
  window.presents = 0;
  let dans = false;
  const marquer = () => {
    if (dans) return;
    dans = true;
    window.presents++;
    setTimeout(() => { dans = false; }, 0);
  };
  for (const nom of ["putImageData", "drawImage"]) {
    const f = CanvasRenderingContext2D.prototype[nom];
    CanvasRenderingContext2D.prototype[nom] = function (...a) { marquer(); return f.apply(this, a); };
  }
}

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function premierEcran(navigateur, url) {
  const t = [];
  for (let i = 0; i < CHARGEMENTS; i++) {
    const page = await navigateur.newPage({ viewport: { width: 1000, height: 600 } });
    await page.goto(url + "?seed=1&mute");
    await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 2);
    t.push(await page.evaluate(() => Module.boulier.images[1]));
    await page.close();
  }
  return mediane(t);
}

async function titre(navigateur, url) {
  const page = await navigateur.newPage({ viewport: { width: 1000, height: 600 } });
  await page.addInitScript(compterPresents);
  const session = await page.context().newCDPSession(page);
  await session.send("Performance.enable");
  const duree = async () => (await session.send("Performance.getMetrics")).metrics
    .find((m) => m.name == "TaskDuration").value;
  await page.goto(url + "?seed=1&mute");
  await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 2);
  const avant = await duree(), presents = await page.evaluate(() => window.presents);
  await new Promise((r) => setTimeout(r, TITRE_MS));
  const occupe = ((await duree()) - avant) * 1000;
  const n = (await page.evaluate(() => window.presents)) - presents;
  await page.close();
  return { occupe, n };
}

// Each build in turn, three rounds, so that a busy moment of the machine
// weighs on all alike; the medians are printed.
const TOURS = 3;
const dossiers = process.argv.length > 2 ? process.argv.slice(2) : [join(ICI, "dist")];
const mesures = dossiers.map(() => ({ premier: [], part: [], chacune: [], n: [] }));
const navigateur = await lancerChromium();
try {
  for (let tour = 0; tour < TOURS; tour++)
    for (const [i, d] of dossiers.entries()) {
      const serveur = await servir(resolve(d));
      try {
        const m = mesures[i];
        m.premier.push(await premierEcran(navigateur, serveur.url));
        const { occupe, n } = await titre(navigateur, serveur.url);
        m.part.push(occupe / TITRE_MS * 100);
        m.chacune.push(occupe / Math.max(n, 1));
        m.n.push(n);
      } finally {
        serveur.fermer();
      }
    }
} finally {
  await navigateur.close();
}
for (const [i, d] of dossiers.entries()) {
  const m = mesures[i];
  console.log(`${d} : premier écran ${mediane(m.premier).toFixed(0)} ms ; titre ${mediane(m.part).toFixed(2)} % ` +
              `du fil principal, ${mediane(m.n)} présentations, ${mediane(m.chacune).toFixed(2)} ms chacune`);
}
