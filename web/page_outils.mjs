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
// on the abacus: 13 columns of 10 rows, the edge ones reaching further out
// (to the screen's sides, the rails, the beam's middle). A column's left
// edge is shared by its 10 cells, a row's top by its 13. Returns the centre
// of (rod, row)'s zone in the emulated screen's pixels.
export async function cellules(page) {
  const r = await page.evaluate(() => Module.boulier.zones.rectangles);
  const compte = (k) => {
    const n = new Map();
    for (let i = 0; i < r.length; i += 4) n.set(r[i + k], (n.get(r[i + k]) || 0) + 1);
    return n;
  };
  const X = [...compte(0)].filter(([, n]) => n >= 10).map(([x]) => x).sort((a, b) => a - b);
  const Y = [...compte(1)].filter(([, n]) => n >= 13).map(([y]) => y).sort((a, b) => a - b);
  verifier(X.length == 13 && Y.length == 10, `${X.length} colonnes, ${Y.length} rangées de cellules`);
  return (tige, rang) => {
    const x = X[tige], y = Y[rang < 0 ? rang + 3 : rang + 2];
    for (let i = 0; i < r.length; i += 4)
      if (r[i] == x && r[i + 1] == y) return [(r[i] + r[i + 2]) / 2, (r[i + 1] + r[i + 3]) / 2];
    throw new Error(`pas de cellule ${tige}, ${rang}`);
  };
}

export const vu = async (page, s) => (await trace(page)).some((e) => e.ev == "text" && e.s == s);

// From the page's load to the main menu, tapping the two pages after the title.
export async function jusquAuMenu(page) {
  await attendreTouche(page);
  await taperEcran(page, [320, 100]);
  await taperEcran(page, [320, 100]);
  verifier(await vu(page, "MENU PRINCIPAL"), "pas de menu principal");
}

