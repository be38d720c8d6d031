// What the page tests share: reading the program's state and trace in the
// page, and tapping the emulated screen with a finger.
import { verifier } from "./banc.mjs";

export const ATTENTE_MAX = 90000;  // ms for the program to reach a key wait (the title runs ~20 s)

// The program sleeps in a key wait with every typed key consumed.
export async function attendreTouche(page) {
  await page.waitForFunction(
    () => window.Module && Module.boulier && Module.boulier.enAttente && Module.boulier.file.length == 0,
    null, { timeout: ATTENTE_MAX, polling: 50 });
}

// The trace's events that the page kept (?trace).
export const trace = (page) => page.evaluate(() => window.boulierTrace.slice());

// The middle of the latest drawing of text s, in the emulated screen's pixels.
export async function milieuDuTexte(page, s) {
  const t = (await trace(page)).filter((e) => e.ev == "text" && e.s == s).pop();
  verifier(t, `texte absent : ${s}`);
  return [t.x + t.w / 2, t.y + t.h / 2];
}

// A tap with the finger at a point of the emulated screen.
export async function toucherEcran(page, [x, y]) {
  const r = await page.evaluate(() => {
    const b = Module.canvas.getBoundingClientRect(), image = Module.boulier.image;
    return [b.left, b.top, b.width / image.width, b.height / image.height];
  });
  await page.touchscreen.tap(r[0] + (x + 0.5) * r[2], r[1] + (y + 0.5) * r[3]);
}

// The same, then the next key wait.
export async function taperEcran(page, p) {
  await toucherEcran(page, p);
  await attendreTouche(page);
}

// The bead cells, from the zones the program declared while the cursor is
// on the abacus: 13 columns by 10 rows of equal rectangles. Returns the
// centre of (rod, row) in the emulated screen's pixels.
export async function cellules(page) {
  const r = await page.evaluate(() => Module.boulier.zones.rectangles);
  const taille = new Map();
  for (let i = 0; i < r.length; i += 4) {
    const k = `${r[i + 2] - r[i]}x${r[i + 3] - r[i + 1]}`;
    taille.set(k, (taille.get(k) || 0) + 1);
  }
  const [cle, n] = [...taille.entries()].sort((a, b) => b[1] - a[1])[0];
  verifier(n == 130, `${n} cellules de ${cle}`);
  const xs = new Set(), ys = new Set();
  for (let i = 0; i < r.length; i += 4)
    if (`${r[i + 2] - r[i]}x${r[i + 3] - r[i + 1]}` == cle) xs.add(r[i]), ys.add(r[i + 1]);
  const X = [...xs].sort((a, b) => a - b), Y = [...ys].sort((a, b) => a - b);
  const [w, h] = cle.split("x").map(Number);
  return (tige, rang) => [X[tige] + w / 2, Y[rang < 0 ? rang + 3 : rang + 2] + h / 2];
}

export const vu = async (page, s) => (await trace(page)).some((e) => e.ev == "text" && e.s == s);

// From the page's load to the main menu, tapping the two pages after the title.
export async function jusquAuMenu(page) {
  await attendreTouche(page);
  await taperEcran(page, [320, 100]);
  await taperEcran(page, [320, 100]);
  verifier(await vu(page, "MENU PRINCIPAL"), "pas de menu principal");
}

