// Browser test of the page: Playwright drives the system's Chromium against
// web/dist served on 127.0.0.1. The learner's keys go through the title pages
// to the main menu, into the first addition exercise, and a correct step is
// checked on the canvas's pixels; a second page runs the EGA mode to the
// goodbye and starts it again; a third types a calculation with the key/code
// pairs of a French keyboard; a fourth records a learner's exercise, loads
// the page again to find it kept, and downloads both reports; two static
// hosts of the test's own serve the page as a good host does and with the
// code under a plain binary type. Screenshots go to web/artefacts/.
//
//   node test_page.mjs http://127.0.0.1:PORT/
import { pbkdf2Sync, randomBytes } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { cas, executer, lancerChromium, servir, verifier } from "./banc.mjs";
import { attendreTouche, cellules, jusquAuMenu, milieuDuTexte, taperEcran, trace, vu } from "./page_outils.mjs";

const ICI = dirname(fileURLToPath(import.meta.url));
const ARTEFACTS = join(ICI, "artefacts");
const URL_PAGE = process.argv[2] || process.env.BOULIER_URL;

// Palette of the sixteen-colour modes, as the page must paint it.
const BLANC = [255, 255, 255];
const NOIR = [0, 0, 0];
const BLEU_CLAIR = [85, 85, 255];
const JAUNE = [255, 255, 85];

// ---- Reading the page

async function taper(page, touches) {
  for (const t of touches) {
    await page.keyboard.press(t);
    await attendreTouche(page);
  }
}

async function pixel(page, x, y) {
  return page.evaluate(([x, y]) => {
    const d = Module.boulier.image.getContext("2d").getImageData(x, y, 1, 1).data;
    return [d[0], d[1], d[2]];
  }, [x, y]);
}

// How many pixels of colour rgb lie in the rectangle [x0,x1) x [y0,y1).
async function compter(page, [x0, y0, x1, y1], rgb) {
  return page.evaluate(([x0, y0, x1, y1, rgb]) => {
    const d = Module.boulier.image.getContext("2d").getImageData(x0, y0, x1 - x0, y1 - y0).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4)
      if (d[i] == rgb[0] && d[i + 1] == rgb[1] && d[i + 2] == rgb[2]) n++;
    return n;
  }, [x0, y0, x1, y1, rgb]);
}

async function cliche(page, nom) {
  await page.screenshot({ path: join(ARTEFACTS, nom + ".png") });
}

// Installs horsPalette(rgba) in the page: how many pixels are of no colour
// of the sixteen-colour palette.
function installerPalette() {
  const pal = new Set(["0,0,0", "0,0,170", "0,170,0", "0,170,170", "170,0,0", "170,0,170", "170,85,0",
    "170,170,170", "85,85,85", "85,85,255", "85,255,85", "85,255,255", "255,85,85", "255,85,255",
    "255,255,85", "255,255,255"]);
  window.horsPalette = (d) => {
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (!pal.has(`${d[i]},${d[i + 1]},${d[i + 2]}`)) n++;
    return n;
  };
}

// How long the first images may take to come: pages load side by side,
// and a machine of two busy cores has taken over five seconds. How soon they
// come is measured by the benchmarks (bench/mesures_page_froide.mjs), not here.
const PREMIERES_IMAGES_MS = 20000;
const egal = (a, b) => a.length == b.length && a.every((v, i) => v == b[i]);

// ---- The learner's run on the VGA page

async function parcoursVga(navigateur) {
  const page = await navigateur.newPage({ viewport: { width: 1000, height: 600 } });
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  await page.goto(URL_PAGE + "?speed=0&seed=1&mute");
  await page.evaluate(installerPalette);

  await cas("vga: le premier écran paraît dans la seconde", async () => {
    await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 2,
                               null, { timeout: PREMIERES_IMAGES_MS });
    const t = await page.evaluate(() => Module.boulier.images);
    console.log(`      mesure: première image à ${t[1].toFixed(0)} ms du chargement (écran noir à ${t[0].toFixed(0)} ms)`);
    const taille = await page.evaluate(() => [Module.boulier.image.width, Module.boulier.image.height]);
    verifier(egal(taille, [640, 480]), `image ${taille}`);
  });

  await cas("vga: les pages de titre mènent au menu principal", async () => {
    await attendreTouche(page);
    await cliche(page, "vga-1-titre");
    verifier((await compter(page, [0, 0, 640, 40], BLEU_CLAIR)) > 100, "le titre bleu manque en haut");
    await taper(page, ["Enter", "Enter"]);
    await cliche(page, "vga-2-menu-principal");
    // The heading in light blue below the top band, the six entries in white.
    verifier((await compter(page, [0, 0, 640, 40], BLEU_CLAIR)) == 0, "du bleu en haut : pas le menu");
    verifier((await compter(page, [140, 42, 500, 100], BLEU_CLAIR)) > 100, "pas d'en-tête MENU PRINCIPAL");
    verifier((await compter(page, [128, 160, 600, 400], BLANC)) > 1000, "pas d'entrées de menu");
  });

  await cas("vga: la souris est une main sur une ligne du menu, une flèche au-dessus", async () => {
    const curseurEn = async ([x, y]) => {
      const r = await page.evaluate(() => {
        const b = Module.canvas.getBoundingClientRect();
        return [b.left, b.top, b.width / 640, b.height / 480];
      });
      await page.mouse.move(r[0] + (x + 0.5) * r[2], r[1] + (y + 0.5) * r[3]);
      return page.evaluate(() => Module.canvas.style.cursor);
    };
    const z = await page.evaluate(() => Module.boulier.zones.rectangles.slice(0, 4));
    const surLigne = await curseurEn([(z[0] + z[2]) >> 1, (z[1] + z[3]) >> 1]), enHaut = await curseurEn([320, 2]);
    verifier(surLigne == "pointer" && enHaut == "default", `sur une ligne : ${surLigne}, en haut : ${enHaut}`);
  });

  await cas("vga: l'image n'a que les couleurs de la palette, nette aux multiples entiers, adoucie entre eux", async () => {
    const hors = await page.evaluate(() => {
      const d = Module.boulier.image.getContext("2d").getImageData(0, 0, 640, 480).data;
      return horsPalette(d);
    });
    verifier(hors == 0, `${hors} pixels de l'image hors palette`);
    const rendu = await page.evaluate(() => getComputedStyle(Module.canvas).imageRendering);
    verifier(rendu == "auto", `image-rendering: ${rendu}`);
    // Shown at twice the screen, then at 1.56 times: the canvas holds the
    // screen twice enlarged both times; what the page shows is the palette
    // only at the whole multiple, smoothed edges in between.
    await page.setViewportSize({ width: 1300, height: 1000 });
    for (const [l, h, nette] of [[1280, 960, true], [1000, 750, false]]) {
      await page.evaluate(([l, h]) => {
        Module.canvas.style.width = l + "px";
        Module.canvas.style.height = h + "px";
      }, [l, h]);
      await page.waitForFunction(() => Module.canvas.width == 1280 && Module.canvas.height == 960);
      const vu = await page.locator("#ecran").screenshot();
      const n = await page.evaluate(async ([png, l, h]) => {
        const i = new Image();
        i.src = "data:image/png;base64," + png;
        await i.decode();
        const c = document.createElement("canvas");
        c.width = l;
        c.height = h;
        const e = c.getContext("2d");
        e.drawImage(i, 0, 0);
        return [i.width, i.height, horsPalette(e.getImageData(0, 0, l, h).data)];
      }, [vu.toString("base64"), l, h]);
      verifier(n[0] == l && n[1] == h, `montré en ${n[0]}x${n[1]} au lieu de ${l}x${h}`);
      if (nette) verifier(n[2] == 0, `à ${l}x${h}, ${n[2]} pixels hors palette : image floue`);
      else verifier(n[2] > 1000, `à ${l}x${h}, ${n[2]} pixels adoucis seulement`);
    }
    await page.evaluate(() => { Module.canvas.style.width = Module.canvas.style.height = ""; });
    await page.setViewportSize({ width: 1000, height: 600 });
  });

  await cas("vga: une étape juste de l'addition niveau 1 se lit sur les tiges", async () => {
    await taper(page, ["4"]);
    await cliche(page, "vga-3-menu-exercices");
    verifier((await compter(page, [150, 0, 500, 40], BLEU_CLAIR)) > 100, "pas d'en-tête EXERCICES");
    await taper(page, ["1", "x"]);
    await cliche(page, "vga-4-etape");
    // With seed 1 the first number is 17: the cursor starts on rod 12, row 7.
    // Rod 12 takes its five-bead and two ones, rod 11 one one-bead.
    const haut = Array(8).fill("ArrowUp"), bas = Array(5).fill("ArrowDown");
    await taper(page, [...haut, "Space", ...bas, "Space", "ArrowLeft", "ArrowUp", "Space", "Enter"]);
    await cliche(page, "vga-5-etape-juste");
    // Bead cells: rod k's wire at x = 61 + 42k; the cell centres by row.
    const Y = { cinq_repos: 97, cinq_pose: 125, un_1: 164, un_2: 192, un_3: 220, un_4: 248, un_5: 276 };
    const CELLULES = [  // rod, cell, bead there
      [12, "cinq_pose", true], [12, "cinq_repos", false], [12, "un_1", true], [12, "un_2", true],
      [12, "un_3", false], [12, "un_4", false], [12, "un_5", true],
      [11, "cinq_pose", false], [11, "cinq_repos", true], [11, "un_1", true], [11, "un_2", false],
      [11, "un_3", false], [11, "un_4", true],
      [10, "cinq_pose", false], [10, "un_1", false], [10, "un_3", true],
    ];
    const faux = [];
    for (const [tige, cellule, bille] of CELLULES) {
      const p = await pixel(page, 61 + 42 * tige + 4, Y[cellule]);
      if (!egal(p, bille ? BLANC : NOIR)) faux.push(`tige ${tige} ${cellule}: ${p}`);
    }
    verifier(faux.length == 0, faux.join("; "));
    // "Résultat exact" in white below the abacus.
    verifier((await compter(page, [240, 405, 420, 445], BLANC)) > 100, "pas de message sous le boulier");
  });

  await cas("vga: après les billes peintes rectangle par rectangle, le canevas est l'écran agrandi", async () => {
    // What a new size would paint: the whole screen enlarged at once.
    const [differents, l, h] = await page.evaluate(() => {
      const c = Module.canvas, image = Module.boulier.image;
      const attendu = document.createElement("canvas");
      attendu.width = c.width;
      attendu.height = c.height;
      const e = attendu.getContext("2d");
      e.imageSmoothingEnabled = false;
      e.drawImage(image, 0, 0, c.width, c.height);
      const a = e.getImageData(0, 0, c.width, c.height).data;
      const v = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 0; i < a.length; i += 4) if (a[i] != v[i] || a[i + 1] != v[i + 1] || a[i + 2] != v[i + 2]) n++;
      return [n, c.width, c.height];
    });
    verifier(l > 640 && h > 480, `canevas de ${l}x${h} : pas agrandi`);
    verifier(differents == 0, `${differents} pixels du canevas ${l}x${h} diffèrent de l'écran agrandi`);
  });

  await cas("vga: une page qui attend une touche ne consomme rien", async () => {
    const session = await page.context().newCDPSession(page);
    await session.send("Performance.enable");
    const duree = async () => (await session.send("Performance.getMetrics")).metrics
      .find((m) => m.name == "TaskDuration").value;
    const avant = await duree(), t0 = Date.now();
    await new Promise((r) => setTimeout(r, 2000));
    const occupe = (await duree()) - avant, ecoule = (Date.now() - t0) / 1000;
    console.log(`      mesure: fil principal occupé ${(1000 * occupe).toFixed(1)} ms sur ${ecoule.toFixed(1)} s d'attente`);
    verifier(occupe < 0.05 * ecoule, "la page travaille pendant qu'elle attend");
  });

  await cas("vga: sur un ordinateur les touches de l'écran se montrent d'un bouton, à côté de l'écran", async () => {
    const touches = page.locator("#touches");
    verifier(await touches.isHidden(), "des touches à l'écran sans écran tactile");
    await page.getByRole("button", { name: "Afficher les touches" }).click();
    verifier(await touches.isVisible(), "le bouton ne montre pas les touches");
    const ecran = await page.locator("#ecran").boundingBox(), bande = await touches.boundingBox();
    verifier(bande.x >= ecran.x + ecran.width, `touches ${JSON.stringify(bande)} sur l'écran ${JSON.stringify(ecran)}`);
    await cliche(page, "vga-6-touches");
    verifier(await page.evaluate(() => document.activeElement == Module.canvas), "le clavier a quitté l'écran");
    await page.getByRole("button", { name: "Masquer les touches" }).click();
    verifier(await touches.isHidden(), "le bouton ne cache pas les touches");
  });

  await cas("vga: aucune erreur dans la page", async () => {
    verifier(erreurs.length == 0, erreurs.join("; "));
  });
}

// ---- A phone: nothing but taps, on the screen and on the soft keys

const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const TABLETTE = { viewport: { width: 768, height: 1024 }, hasTouch: true, isMobile: true };

async function toucheEcran(page, nom) {
  await page.getByRole("button", { name: nom, exact: true }).tap();
  await attendreTouche(page);
}

// Sets n on an empty abacus with taps on the cells: a five-bead down where
// the digit is 5 or more, then the one-beads up to it.
async function poserNombre(page, n) {
  const cellule = await cellules(page);
  const chiffres = String(n).split("").reverse();
  for (let i = 0; i < chiffres.length; ++i) {
    const d = Number(chiffres[i]), tige = 12 - i;
    if (d >= 5) await taperEcran(page, cellule(tige, -2));
    if (d % 5) await taperEcran(page, cellule(tige, d % 5 + 2));
  }
}

// The number written on the line after an instruction.
async function nombreApres(page, consigne) {
  const t = (await trace(page)).filter((e) => e.ev == "text");
  const i = t.map((e) => e.s).lastIndexOf(consigne);
  verifier(i >= 0 && i + 1 < t.length, `consigne absente : ${consigne}`);
  return Number(t[i + 1].s);
}

async function pageTelephone(navigateur, requete) {
  const contexte = await navigateur.newContext(TELEPHONE);
  const page = await contexte.newPage();
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  // Not one key event reaches the page: everything below is a tap.
  await page.addInitScript(() => {
    window.clavierUtilise = 0;
    window.addEventListener("keydown", () => window.clavierUtilise++, true);
  });
  await page.goto(URL_PAGE + requete);
  return { page, erreurs, fermer: () => contexte.close() };
}

async function parcoursTelephone(navigateur) {
  const { page, erreurs, fermer } = await pageTelephone(navigateur, "?speed=0&seed=1&mute&trace");

  await cas("téléphone: les touches sont sous l'écran, sans le couvrir", async () => {
    await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 1,
                               null, { timeout: PREMIERES_IMAGES_MS });
    const bouton = page.getByRole("button", { name: "Entrée", exact: true });
    verifier(await bouton.isVisible(), "pas de touche Entrée visible");
    for (const nom of ["Échap", "Espace", "Flèche haut", "Flèche bas", "Flèche gauche", "Flèche droite",
                       "r", "c", "p", "o", "n", "0", "9", "plus", "moins", "fois", "divisé par", "Effacer"])
      verifier(await page.getByRole("button", { name: nom, exact: true }).count() == 1, `touche ${nom}`);
    const ecran = await page.locator("#ecran").boundingBox(), bande = await page.locator("#touches").boundingBox();
    verifier(Math.abs(ecran.width - 390) < 1 && bande.y >= ecran.y + ecran.height, `écran ${JSON.stringify(ecran)}, touches ${JSON.stringify(bande)}`);
    await cliche(page, "telephone-1-portrait");
  });

  await cas("téléphone: du titre au menu principal et à une étape juste d'exercice, au doigt", async () => {
    await jusquAuMenu(page);
    await taperEcran(page, await milieuDuTexte(page, "4-   Exercices"));
    await taperEcran(page, await milieuDuTexte(page, "  1- Addition niveau 1"));
    verifier(await vu(page, "écran suivant : une touche   cours : c"), "pas d'opération affichée");
    await taperEcran(page, [320, 240]);  // any key
    const n = await nombreApres(page, "Affichez le 1er nombre :");
    await cliche(page, "telephone-2-etape");
    await poserNombre(page, n);
    await toucheEcran(page, "Entrée");
    await cliche(page, "telephone-3-etape-juste");
    verifier(await vu(page, "Résultat exact"), `${n} non jugé exact`);
    const taps = (await trace(page)).filter((e) => e.ev == "tap").length;
    console.log(`      mesure: ${taps} taps, ${await page.evaluate(() => window.clavierUtilise)} touche(s) du clavier`);
    verifier(await page.evaluate(() => window.clavierUtilise) == 0, "un événement de clavier");
  });

  await cas("téléphone: en paysage les touches sont à côté de l'écran", async () => {
    await page.setViewportSize({ width: 844, height: 390 });
    const ecran = await page.locator("#ecran").boundingBox(), bande = await page.locator("#touches").boundingBox();
    // Keys a finger can hit take some 350 px: the screen has the rest of the width, whole.
    const place = (await page.locator("#bande").boundingBox()).width;
    verifier(ecran.x >= 0 && Math.abs(ecran.width - Math.min(390 * 4 / 3, 844 - place)) < 1 &&
             bande.x >= ecran.x + ecran.width - 0.5 && bande.x + bande.width <= 844.5,
             `écran ${JSON.stringify(ecran)}, touches ${JSON.stringify(bande)}`);
    await cliche(page, "telephone-4-paysage");
    verifier(erreurs.length == 0, erreurs.join("; "));
  });
  await fermer();
}

// Free use with verification: the numbers and the operator from the soft keys.
async function parcoursTelephoneLibre(navigateur) {
  const { page, erreurs, fermer } = await pageTelephone(navigateur, "?speed=0&seed=1&mute&trace&adapter=cga");
  await cas("téléphone cga: un calcul vérifié de l'utilisation libre, aux touches de l'écran", async () => {
    await jusquAuMenu(page);
    await taperEcran(page, await milieuDuTexte(page, "5-   Utilisation libre du boulier"));
    await toucheEcran(page, "n");  // no course
    await toucheEcran(page, "o");  // checked calculations
    await taperEcran(page, [320, 100]);  // the page about Enter
    for (const t of ["1", "2", "Entrée", "plus", "Entrée", "3", "Entrée"]) await toucheEcran(page, t);
    await cliche(page, "telephone-5-libre");
    await poserNombre(page, 15);
    await toucheEcran(page, "Entrée");
    await cliche(page, "telephone-6-libre-exact");
    verifier(await vu(page, "Résultat exact"), "12 + 3 non jugé exact");
    verifier(await page.evaluate(() => window.clavierUtilise) == 0, "un événement de clavier");
    verifier(erreurs.length == 0, erreurs.join("; "));
  });
  await fermer();
}

// A learner's own practice at the finger, on a phone then a tablet: "8-"
// plays a round of mental calculation, its total from the soft keys, and
// leaves by the ESC of its top bar; "7-" opens the series made for them.
async function parcoursTelephoneEntrainement(navigateur) {
  const { page, erreurs, fermer } = await pageTelephone(navigateur, "?speed=0&seed=1&mute&trace&eleve=Ana");
  await cas("téléphone: calcul mental et entraînement d'un élève, au doigt", async () => {
    await jusquAuMenu(page);
    verifier(await vu(page, "7-   Entraînement") && await vu(page, "8-   Calcul mental"), "pas de 7- ni de 8- pour Ana");
    await taperEcran(page, await milieuDuTexte(page, "8-   Calcul mental"));
    await taperEcran(page, [320, 100]);  // the explanation
    verifier(await vu(page, "Quel est le total ?"), "pas de question");
    for (const t of ["0", "Entrée"]) await toucheEcran(page, t);
    verifier(await vu(page, "Ce n'est pas le bon total :"), "0 jugé juste");
    await cliche(page, "telephone-8-calcul-mental");
    const barre = (await trace(page)).filter((e) => e.ev == "text" && e.s.endsWith("quitter : ESC")).pop();
    await taperEcran(page, [barre.x + barre.w - 4, barre.y + barre.h / 2]);
    verifier(await vu(page, "MENU PRINCIPAL"), "ESC de la barre ne ramène pas au menu");
    await page.setViewportSize({ width: 768, height: 1024 });
    await taperEcran(page, await milieuDuTexte(page, "7-   Entraînement"));
    for (let n = 0; n < 5 && !(await vu(page, "écran suivant : une touche   cours : c")); ++n) await taperEcran(page, [320, 100]);
    verifier(await vu(page, "écran suivant : une touche   cours : c"), "pas d'exercice d'entraînement");
    await cliche(page, "tablette-1-entrainement");
    verifier(await page.evaluate(() => window.clavierUtilise) == 0, "un événement de clavier");
    verifier(erreurs.length == 0, erreurs.join("; "));
  });
  await fermer();
}

// A new learner's name typed with the phone's own keyboard: its field sends
// what it types (an input event, no key event), the soft keys do the rest.
async function parcoursTelephoneNom(navigateur) {
  const { page, erreurs, fermer } = await pageTelephone(navigateur, "?speed=0&seed=1&mute&trace&eleve=Ana");
  await cas("téléphone: un nouveau nom tapé au clavier du téléphone, à l'écran QUI ETES-VOUS ?", async () => {
    await jusquAuMenu(page);  // Ana is now known to the page
    await page.goto(URL_PAGE + "?speed=0&seed=1&mute&trace");
    await attendreTouche(page);
    await taperEcran(page, [320, 100]);
    await taperEcran(page, [320, 100]);
    verifier(await vu(page, "QUI ETES-VOUS ?"), "pas d'écran QUI ETES-VOUS ?");
    await taperEcran(page, await milieuDuTexte(page, "0-   Nouveau nom"));
    const champ = page.getByLabel("Écrire avec le clavier du téléphone");
    await champ.tap();
    await page.keyboard.insertText("Zoéx");
    await toucheEcran(page, "Effacer");
    await cliche(page, "telephone-7-nom");
    verifier(await vu(page, "0-   Nom : Zoé"), "le nom tapé n'est pas à l'écran");
    verifier(await champ.inputValue() == "", "le champ garde ce qu'il a envoyé");
    await toucheEcran(page, "Entrée");
    verifier(await vu(page, "MENU PRINCIPAL"), "pas de menu après le nom");
    verifier(await page.evaluate(() => window.clavierUtilise) == 0, "un événement de clavier");
  });
  await cas("téléphone: une touche d'un vrai clavier dans le champ n'est lue qu'une fois", async () => {
    const avant = (await trace(page)).filter((e) => e.ev == "key" && e.code == 120).length;
    await page.getByLabel("Écrire avec le clavier du téléphone").focus();
    await page.keyboard.press("x");  // the main menu reads it and waits on
    await attendreTouche(page);
    const x = (await trace(page)).filter((e) => e.ev == "key" && e.code == 120).length - avant;
    verifier(x == 1, `${x} x lus`);
    verifier(erreurs.length == 0, erreurs.join("; "));
  });
  await fermer();
}

// ---- The EGA page: Esc skips the title, the key codes, the goodbye, and
// the page starts again

// The level in dB of full scale of one second of the page's square wave at
// 110 Hz through the page's gain, rendered offline by the browser, and the
// share of its samples on its two levels (within 10 %).
async function niveauDuSon(page) {
  return page.evaluate(async () => {
    const hors = new OfflineAudioContext(1, 44100, 44100);
    const osc = hors.createOscillator(), gain = hors.createGain();
    osc.setPeriodicWave(Module.boulier.carre(hors));
    osc.frequency.value = 110;
    gain.gain.value = Module.boulier.volume;
    osc.connect(gain).connect(hors.destination);
    osc.start();
    const e = (await hors.startRendering()).getChannelData(0);
    let somme = 0, plateau = 0;
    for (const v of e) {
      somme += v * v;
      if (Math.abs(Math.abs(v) - gain.gain.value) < 0.1 * gain.gain.value) plateau++;
    }
    return [10 * Math.log10(somme / e.length), plateau / e.length];
  });
}

async function parcoursEga(navigateur) {
  const page = await navigateur.newPage({ viewport: { width: 700, height: 700 } });
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  await page.goto(URL_PAGE + "?adapter=ega&speed=0&volume=30");

  await cas("ega: 640x350 montré en 4:3 à la taille de la fenêtre", async () => {
    await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 1,
                               null, { timeout: PREMIERES_IMAGES_MS });
    const taille = await page.evaluate(() => [Module.boulier.image.width, Module.boulier.image.height]);
    verifier(egal(taille, [640, 350]), `image ${taille}`);
    const r = await page.evaluate(() => {
      const b = Module.canvas.getBoundingClientRect();
      return [b.width, b.height];
    });
    verifier(Math.abs(r[0] - 700) < 1 && Math.abs(r[1] - 525) < 1, `affiché en ${r}`);
  });

  await cas("ega: Échap pendant le titre mène au menu principal", async () => {
    await page.waitForFunction(() => Module.boulier.images.length >= 3, null, { timeout: PREMIERES_IMAGES_MS });
    const t0 = Date.now();
    await page.keyboard.press("Escape");
    await attendreTouche(page);
    console.log(`      mesure: menu principal ${Date.now() - t0} ms après Échap`);
    await cliche(page, "ega-1-menu-principal");
    verifier((await compter(page, [140, 25, 500, 80], BLEU_CLAIR)) > 100, "pas d'en-tête MENU PRINCIPAL");
    verifier(await page.evaluate(() => document.title) == "LE CALCULIN — boulier chinois", "titre de la page");
  });

  // At a key wait, what the page's handler queues for each key, and whether
  // the browser keeps the key for itself.
  await cas("ega: codes des touches comme sur le bureau, le navigateur garde les siennes", async () => {
    const RANGEE = 1 << 24, PLACE = 1 << 21;
    const rangee = (chiffre, caractere) => RANGEE + ((chiffre + 9) % 10) * PLACE + caractere.codePointAt(0);
    const CAS = [  // event, codes queued (a character as minus its code point), default prevented
      [{ key: "Enter" }, [13], true], [{ key: "Escape" }, [27], true], [{ key: "Backspace" }, [8], true],
      [{ key: " " }, [-32], true], [{ key: "ArrowUp" }, [0, 72], true], [{ key: "ArrowRight" }, [0, 77], true],
      // The keypad with Num Lock off gives navigation keys; with it on, digits.
      [{ key: "End", code: "Numpad1" }, [0, 79], true], [{ key: "Clear", code: "Numpad5" }, [0, 76], true],
      [{ key: "1", code: "Numpad1" }, [-49], true],
      // AZERTY: a digit-row key gives its place and the character typed; a
      // letter, what the layout gives; AltGr, the character alone.
      [{ key: "é", code: "Digit2" }, [rangee(2, "é")], true], [{ key: "&", code: "Digit1" }, [rangee(1, "&")], true],
      [{ key: "à", code: "Digit0" }, [rangee(0, "à")], true], [{ key: "1", code: "Digit1" }, [rangee(1, "1")], true],
      [{ key: "Dead", code: "Digit2" }, [RANGEE + PLACE], true],
      [{ key: "a", code: "KeyQ" }, [-97], true], [{ key: "-", code: "Minus" }, [-45], true],
      [{ key: "F1" }, [0, 59], false], [{ key: "F5" }, [0, 63], false],
      [{ key: "r", ctrlKey: true }, [], false], [{ key: "Shift" }, [], false], [{ key: "Dead" }, [], false],
    ];
    const faux = [];
    for (const [init, codes, empeche] of CAS) {
      const vu = await page.evaluate((init) => {
        const b = Module.boulier;
        b.file.length = 0;
        const e = new KeyboardEvent("keydown", Object.assign({ cancelable: true }, init));
        window.dispatchEvent(e);
        return [b.file.splice(0), e.defaultPrevented];
      }, init);
      if (!egal(vu[0], codes) || vu[1] != empeche) faux.push(`${JSON.stringify(init)} -> ${JSON.stringify(vu)}`);
    }
    verifier(faux.length == 0, faux.join("; "));
  });

  await cas("ega: Échap au menu principal termine le programme, en musique, au volume demandé", async () => {
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.title.includes("terminé"), null, { timeout: 20000 });
    await cliche(page, "ega-2-fin");
    // The title's tones came before any key, when a page may not sound yet;
    // the goodbye's come after the keys.
    const son = await page.evaluate(() => [!!Module.boulier.audio, Module.boulier.tons, Module.boulier.hz]);
    verifier(son[0] && son[1] > 0 && son[2] == 0, `son : contexte ${son[0]}, ${son[1]} tons, ${son[2]} Hz à la fin`);
    const [db, plateau] = await niveauDuSon(page);
    console.log(`      mesure: carré à ${db.toFixed(1)} dB au volume 30, ${(100 * plateau).toFixed(0)} % sur ses paliers`);
    verifier(Math.abs(db - 40 * Math.log10(0.3)) < 1 && plateau > 0.9, `${db} dB, ${plateau}`);
    verifier(erreurs.length == 0, erreurs.join("; "));
  });

  await cas("ega: après l'adieu, une touche, le bouton Recommencer ou l'écran touché relance le tuteur", async () => {
    const bouton = page.locator("#recommencer");
    verifier(await bouton.isVisible(), "pas de bouton Recommencer");
    verifier((await bouton.textContent()) == "Recommencer", "texte du bouton");
    await cliche(page, "ega-3-recommencer");
    for (const comment of ["touche", "bouton", "écran"]) {
      if (comment == "touche") await page.keyboard.press("Enter");
      else if (comment == "bouton") await bouton.click();
      else await page.locator("#ecran").click({ position: { x: 100, y: 100 } });
      await page.waitForFunction(() => document.title == "LE CALCULIN — boulier chinois", null, { timeout: 5000 });
      verifier(!(await bouton.isVisible()), `bouton encore là (${comment})`);
      await page.keyboard.press("Escape");
      await attendreTouche(page);
      verifier((await compter(page, [140, 25, 500, 80], BLEU_CLAIR)) > 100, `pas de menu principal (${comment})`);
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => document.title.includes("terminé"), null, { timeout: 20000 });
      verifier(await bouton.isVisible(), `pas de bouton au deuxième adieu (${comment})`);
    }
    verifier(erreurs.length == 0, erreurs.join("; "));
  });
}

// ---- A French keyboard in the page: the same calculation typed with the
// French key/code pairs, then with the US ones, leaves the same screen.

async function taperFrancais(page, session, touches) {
  const VK = { Digit0: 48, Digit1: 49, Digit2: 50, Digit3: 51, Digit4: 52, Digit5: 53, Digit6: 54,
               Digit7: 55, Digit8: 56, Digit9: 57, Space: 32, Enter: 13, KeyN: 78, KeyO: 79 };
  for (const [key, code] of touches) {
    const texte = key.length == 1 ? key : key == "Enter" ? "\r" : "";
    await session.send("Input.dispatchKeyEvent", { type: texte ? "keyDown" : "rawKeyDown", key, code,
                                                   text: texte, windowsVirtualKeyCode: VK[code] });
    await session.send("Input.dispatchKeyEvent", { type: "keyUp", key, code, windowsVirtualKeyCode: VK[code] });
    await attendreTouche(page);
  }
}

async function parcoursFrancais(navigateur) {
  const page = await navigateur.newPage({ viewport: { width: 800, height: 600 } });
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  await page.goto(URL_PAGE + "?speed=0&seed=1");
  const session = await page.context().newCDPSession(page);
  const ecran = () => page.evaluate(() => {
    const d = Module.canvas.getContext("2d").getImageData(0, 0, 640, 480).data;
    let h = 0;
    for (let i = 0; i < d.length; i += 4) h = (h * 31 + d[i] + 7 * d[i + 1] + 13 * d[i + 2]) >>> 0;
    return h;
  });

  await cas("azerty: & é \" - ( _ ' donnent des chiffres, - sur la touche 6 est l'opérateur", async () => {
    await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 3,
                               null, { timeout: PREMIERES_IMAGES_MS });
    await page.keyboard.press("Escape");
    await attendreTouche(page);
    const F = (k, c) => [k, c];
    await taperFrancais(page, session, [F("(", "Digit5"), F("n", "KeyN"), F("o", "KeyO"), F("Enter", "Enter"),
      F("&", "Digit1"), F("é", "Digit2"), F("Enter", "Enter"), F("-", "Digit6"), F("Enter", "Enter"),
      F("\"", "Digit3"), F("Enter", "Enter"),
      F("_", "Digit8"), F("_", "Digit8"), F(" ", "Space"), F("é", "Digit2"), F("'", "Digit4"), F(" ", "Space"),
      F("-", "Digit6"), F("Enter", "Enter")]);
    await cliche(page, "azerty-1-verdict");
    const francais = await ecran();
    await taper(page, ["Enter", "x", "n", "o", "Enter", "1", "2", "Enter", "-", "Enter", "3", "Enter",
                       "8", "8", " ", "2", "4", " ", "6", "Enter"]);
    await cliche(page, "azerty-2-verdict-qwerty");
    verifier(francais == await ecran(), "les deux calculs ne laissent pas le même écran");
    verifier(erreurs.length == 0, erreurs.join("; "));
  });

  await cas("azerty: le son par défaut est à -12 dB", async () => {
    const [db, plateau] = await niveauDuSon(page);
    console.log(`      mesure: carré à ${db.toFixed(1)} dB au volume par défaut, ${(100 * plateau).toFixed(0)} % sur ses paliers`);
    verifier(Math.abs(db + 12) < 1 && plateau > 0.9, `${db} dB, ${plateau}`);
  });
}

// ---- The learners' records kept in the browser: ?eleve=NOM records an
// exercise, the page loaded again asks who is there, shows the results,
// and gives both reports as downloads.

async function parcoursResultats(navigateur) {
  const contexte = await navigateur.newContext({ viewport: { width: 1000, height: 750 }, acceptDownloads: true });
  const page = await contexte.newPage();
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  const LIGNE_6 = [128, 396, 420, 420];  // line 10 of the menu grid, where "6-   Résultats" goes
  // The report buttons lie on the screen's empty corner: how many pixels of
  // what the screen shows they cover (0), or -1 when one leaves the screen.
  const sousLesBoutons = () => page.evaluate(() => {
    const ecran = Module.canvas.getBoundingClientRect(), image = Module.boulier.image;
    let n = 0;
    for (const b of document.querySelectorAll("#rapports button")) {
      const r = b.getBoundingClientRect();
      // Beside or under the screen (a phone's), a button covers nothing of it.
      if (r.left >= ecran.right || r.right <= ecran.left || r.top >= ecran.bottom || r.bottom <= ecran.top) continue;
      if (r.left < ecran.left || r.top < ecran.top || r.right > ecran.right || r.bottom > ecran.bottom) return -1;
      const x = (v) => Math.floor((v - ecran.left) * image.width / ecran.width);
      const y = (v) => Math.floor((v - ecran.top) * image.height / ecran.height);
      const d = image.getContext("2d").getImageData(x(r.left), y(r.top), x(r.right) - x(r.left) + 1,
                                                    y(r.bottom) - y(r.top) + 1).data;
      for (let i = 0; i < d.length; i += 4) if (d[i] || d[i + 1] || d[i + 2]) n++;
    }
    return n;
  });
  const telecharger = async (bouton) => {
    const [d] = await Promise.all([page.waitForEvent("download"), page.click(`#rapports button[data-csv="${bouton}"]`)]);
    return [d.suggestedFilename(), readFileSync(await d.path(), "utf8")];
  };

  await cas("résultats: ?eleve= enregistre un exercice, le menu offre alors les résultats", async () => {
    await page.goto(URL_PAGE + "?speed=0&seed=1&mute&eleve=Ana");
    await attendreTouche(page);
    await taper(page, ["Escape"]);
    verifier((await compter(page, LIGNE_6, BLANC)) == 0, "une ligne 6 sans résultats");
    verifier(await page.locator("#rapports").isHidden(), "des rapports sans résultats");
    // The first exercise: each step ended at once, wrong, and its solution shown.
    await taper(page, ["4", "1", "x", "Enter", "a", "a", "Enter", "a", "a", "Escape", "Escape"]);
    verifier((await compter(page, LIGNE_6, BLANC)) > 50, "pas de ligne « 6-   Résultats »");
    verifier(await page.locator("#rapports").isHidden(), "des boutons de rapport sur le menu");
  });

  await cas("résultats: gardés par le navigateur, l'élève choisi à l'écran QUI ETES-VOUS ?", async () => {
    await page.goto(URL_PAGE + "?speed=0&seed=1&mute");
    await attendreTouche(page);
    await taper(page, ["Escape"]);
    await cliche(page, "resultats-1-qui-etes-vous");
    verifier((await compter(page, [0, 0, 640, 40], BLEU_CLAIR)) > 100, "pas d'en-tête QUI ETES-VOUS ?");
    verifier((await compter(page, [128, 80, 300, 100], BLANC)) > 20, "pas de ligne « 1-   Ana »");
    await taper(page, ["1"]);
    verifier((await compter(page, LIGNE_6, BLANC)) > 50, "pas de ligne « 6-   Résultats »");
    await taper(page, ["6"]);
    verifier(await page.locator("#rapports").isVisible(), "pas de boutons de rapport sur les résultats");
    await cliche(page, "resultats-2-series");
    verifier((await sousLesBoutons(page)) == 0, "les boutons couvrent l'écran des résultats");
    verifier((await compter(page, [200, 80, 440, 100], JAUNE)) > 20, "pas de nom en jaune");
    await taper(page, ["a"]);
    await cliche(page, "resultats-3-jours");
    verifier((await compter(page, [60, 150, 600, 390], BLEU_CLAIR)) > 20, "pas de barre des jours");
    await page.setViewportSize({ width: 390, height: 844 });
    await cliche(page, "resultats-4-telephone");
    verifier((await sousLesBoutons(page)) == 0, "sur un téléphone, les boutons couvrent l'écran des résultats");
    await page.setViewportSize({ width: 1000, height: 750 });
  });

  await cas("résultats: les rapports HTML et CSV se téléchargent", async () => {
    const [nomCsv, csv] = await telecharger(1);
    const lignes = csv.trim().split(/\r?\n/);
    verifier(nomCsv == "resultats.csv", nomCsv);
    verifier(lignes[0].startsWith('"eleve","date","activite","serie","exercice"'), lignes[0]);
    verifier(lignes.length == 3 && lignes.slice(1).every((l) => l.startsWith('"Ana","')), csv);
    const [nomHtml, html] = await telecharger(0);
    verifier(nomHtml == "resultats.html", nomHtml);
    verifier(html.includes("<h2>Ana</h2>") && html.includes("<svg") && !html.includes("<script"), "page de rapport");
    await taper(page, ["Escape"]);
    verifier(await page.locator("#rapports").isHidden(), "les boutons restent hors des résultats");
  });

  await cas("résultats: « Exporter » télécharge les résultats de l'élève, à importer sur un PC", async () => {
    await taper(page, ["6"]);
    const [d] = await Promise.all([page.waitForEvent("download"), page.click("#exporter")]);
    verifier(d.suggestedFilename() == "resultats-Ana.json", d.suggestedFilename());
    const texte = readFileSync(await d.path(), "utf8");
    writeFileSync(join(ARTEFACTS, "resultats-Ana.json"), texte);  // for boulier --importer
    const fichier = JSON.parse(texte);
    verifier(fichier.format == "boulier-activites" && fichier.version == 1, texte.slice(0, 80));
    verifier(fichier.eleves.length == 1 && fichier.eleves[0].nom == "Ana", JSON.stringify(fichier.eleves));
    const [a] = fichier.eleves[0].activites;
    verifier(fichier.eleves[0].activites.length == 1 && a.genre == "exercice" && a.operation == "addition" &&
             a.niveau == 1 && a.etapes.length == 2, JSON.stringify(a));
    // Its UUID, kept by the browser across the reloads: the same activity
    // imported on two PCs is one for the school's server.
    verifier(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/.test(a.uuid), JSON.stringify(a));
    await taper(page, ["Escape"]);
  });

  await cas("résultats: après l'adieu, le tuteur relancé retrouve les élèves", async () => {
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.title.includes("terminé"), null, { timeout: 20000 });
    await page.keyboard.press("Enter");
    await attendreTouche(page);
    await taper(page, ["Escape"]);
    verifier((await compter(page, [0, 0, 640, 40], BLEU_CLAIR)) > 100, "pas d'en-tête QUI ETES-VOUS ?");
    verifier((await compter(page, [128, 80, 300, 100], BLANC)) > 20, "pas de ligne « 1-   Ana »");
  });

  await cas("résultats: un nom trop long dans ?eleve= est refusé en clair, rien n'est perdu", async () => {
    await page.goto(URL_PAGE + "?speed=0&seed=1&mute&eleve=" + "a".repeat(21));
    await page.waitForFunction(() => document.getElementById("messages").textContent.length > 0);
    const message = await page.locator("#messages").textContent();
    verifier(message.includes("le nom a plus de 20 caractères"), message);
    await page.goto(URL_PAGE + "?speed=0&seed=1&mute");
    await attendreTouche(page);
    await taper(page, ["Escape"]);
    verifier((await compter(page, [128, 80, 300, 100], BLANC)) > 20, "Ana n'est plus là");
  });

  await cas("résultats: avec le code de l'enseignant du site, la classe et le renommage le demandent", async () => {
    // The school's settings beside the page, with a hash made here by
    // Node's own PBKDF2: the page checks it with the browser's.
    const sel = randomBytes(16), b64 = (o) => o.toString("base64").replace(/=+$/, "");
    const hache = `$pbkdf2-sha256$i=600000$${b64(sel)}$${b64(pbkdf2Sync("1234", sel, 600000, 32, "sha256"))}`;
    const reglages = join(ICI, "dist", "boulier.conf");
    writeFileSync(reglages, `# l'école\ncode-enseignant = ${hache}\n`);
    try {
      await page.goto(URL_PAGE + "?speed=0&seed=1&mute&trace");
      await attendreTouche(page);
      await taper(page, ["Escape", "1", "6"]);
      verifier(await vu(page, "RESULTATS"), "pas d'écran des résultats");
      await taper(page, ["a", "a", "a"]);  // Ana's own pages: series, days, skills
      await page.setViewportSize({ width: 768, height: 1024 });  // a tablet
      await cliche(page, "code-1-demande-tablette");
      verifier(await vu(page, "CODE DE L'ENSEIGNANT"), "le code n'est pas demandé");
      verifier(await page.locator("#rapports").isHidden(), "les rapports de la classe offerts sans le code");
      await taper(page, ["1", "2", "3", "5", "Enter"]);
      verifier(await vu(page, "Ce n'est pas le code. Essayez encore."), "un code faux n'est pas dit");
      verifier(!(await vu(page, "menu : ESC   effacer : e   renommer : r")), "la classe ouverte sans le code");
      await taper(page, ["1", "2", "3", "4", "Enter"]);
      verifier(await vu(page, "menu : ESC   effacer : e   renommer : r"), "la classe fermée avec le bon code");
      verifier(await page.locator("#rapports").isVisible(), "pas de rapports avec le bon code");
      await page.setViewportSize({ width: 390, height: 844 });  // a phone
      await cliche(page, "code-2-classe-telephone");
      await taper(page, ["r"]);
      await cliche(page, "code-3-renommer-telephone");
      verifier(await vu(page, "RENOMMER UN ELEVE"), "pas d'écran pour renommer");
      await taper(page, ["A", "n", "n", "a", "Enter", "Escape"]);
      await page.goto(URL_PAGE + "?speed=0&seed=1&mute&trace");
      await attendreTouche(page);
      await taper(page, ["Escape"]);
      verifier(await vu(page, "1-   Anna"), "le nouveau nom n'est pas gardé");
    } finally {
      await page.setViewportSize({ width: 1000, height: 750 });
      rmSync(reglages, { force: true });
    }
  });

  await cas("résultats: aucune erreur dans la page", async () => {
    verifier(erreurs.length == 0, erreurs.join("; "));
  });
  await contexte.close();
}

// ---- The page's voice: the browser's speech synthesis, stubbed to record
// what it is asked to say, and the live region for screen readers

// Installed before the page's scripts: speechSynthesis keeps every utterance
// it is given (window.dits) and counts its cuts (window.coupures); a French
// voice comes second among the voices, as on many systems. An utterance
// ends window.dureeParole ms after it is given (window.finDeParole: when
// the last one ended).
function installerSynthese() {
  const voix = [{ name: "English", lang: "en-US" }, { name: "Français", lang: "fr-FR" }];
  window.dits = [];
  window.coupures = 0;
  window.dureeParole = 0;
  const finir = (u) => setTimeout(() => {
    window.finDeParole = performance.now();
    if (u.onend) u.onend();
  }, window.dureeParole);
  window.SpeechSynthesisUtterance = class {
    constructor(texte) { this.text = texte; }
  };
  Object.defineProperty(window, "speechSynthesis", {
    configurable: true,
    value: {
      speaking: false, pending: false,
      getVoices: () => voix,
      speak: (u) => {
        window.dits.push({ texte: u.text, lang: u.lang, voix: u.voice && u.voice.name });
        finir(u);
      },
      cancel: () => { window.coupures++; },
    },
  });
}

// What the page said since the n-th utterance, joined: one text, said
// sentence by sentence.
const ditDepuis = (page, n) => page.evaluate((n) => window.dits.slice(n).map((d) => d.texte).join(" "), n);
const paroles = async (page) => (await trace(page)).filter((e) => e.ev == "say").map((e) => e.s);
const derniereParole = async (page) => (await trace(page)).filter((e) => e.ev == "say").pop();
const region = (page) => page.evaluate(() => document.getElementById("parole").textContent);
const dits = (page) => page.evaluate(() => window.dits.length);

async function parcoursVoix(navigateur) {
  const page = await navigateur.newPage({ viewport: { width: 1000, height: 600 } });
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  await page.addInitScript(installerSynthese);
  await page.goto(URL_PAGE + "?speed=0&seed=1&mute&trace");
  const voix = page.getByRole("button", { name: "Voix", exact: true });

  await cas("voix: sans ?voice la page se tait, sa région aria-live porte l'écran", async () => {
    await page.waitForFunction(() => Module.boulier && Module.boulier.images.length >= 3, null, { timeout: PREMIERES_IMAGES_MS });
    await page.keyboard.press("Escape");
    await attendreTouche(page);
    const menu = await derniereParole(page);
    verifier(menu && menu.s.startsWith("Menu principal. 1 : Présentation du boulier."), `dit : ${menu && menu.s}`);
    verifier(await region(page) == menu.s, `région : ${await region(page)}`);
    verifier(await page.locator("#parole").getAttribute("aria-live") == "polite", "région sans aria-live");
    verifier(await dits(page) == 0, "la page a parlé sans la voix");
    verifier(await voix.getAttribute("aria-pressed") == "false", "bouton Voix enfoncé");
  });

  await cas("voix: le bouton Voix dit l'écran en français, une touche coupe et fait dire le suivant, Voix se tait", async () => {
    await voix.click();
    verifier(await voix.getAttribute("aria-pressed") == "true", "bouton Voix non enfoncé");
    const menu = await derniereParole(page);
    verifier(await ditDepuis(page, 0) == menu.s, `dit : ${await ditDepuis(page, 0)}`);
    const d = await page.evaluate(() => window.dits[0]);
    verifier(d.lang == "fr-FR" && d.voix == "Français", `langue ${d.lang}, voix ${d.voix}`);
    await cliche(page, "voix-1-bureau");

    const n = await dits(page), coupures = await page.evaluate(() => window.coupures);
    const avant = (await paroles(page)).length;
    await page.keyboard.press("1");  // the presentation's first page
    await attendreTouche(page);
    const suivant = await derniereParole(page), attendu = (await paroles(page)).slice(avant).join(" ");
    verifier(suivant.s != menu.s, "l'écran suivant n'est pas dit");
    verifier(await ditDepuis(page, n) == attendu, `dit : ${await ditDepuis(page, n)} au lieu de ${attendu}`);
    verifier(await page.evaluate(() => window.coupures) > coupures, "la touche n'a pas coupé la parole");
    verifier(await region(page) == suivant.s, "région");

    await voix.click();
    verifier(await voix.getAttribute("aria-pressed") == "false", "bouton Voix resté enfoncé");
    const apres = await dits(page);
    await page.keyboard.press("Escape");
    await attendreTouche(page);
    verifier(await dits(page) == apres, "la page parle encore, voix coupée");
    verifier(await region(page) == (await derniereParole(page)).s, "la région ne suit plus l'écran");
    verifier(erreurs.length == 0, erreurs.join("; "));
  });

  await cas("voix: l'adieu est dit jusqu'au bout, puis la page offre de recommencer", async () => {
    for (let i = 0; i < 3 && !(await derniereParole(page)).s.startsWith("Menu principal."); ++i) {
      await page.keyboard.press("Escape");  // out of the presentation
      await attendreTouche(page);
    }
    verifier((await derniereParole(page)).s.startsWith("Menu principal."), "pas au menu principal");
    await voix.click();
    await page.evaluate(() => { window.dureeParole = 1500; });
    const n = await dits(page);
    await page.keyboard.press("Escape");
    await page.locator("#recommencer").waitFor({ state: "visible", timeout: 20000 });
    const [offert, fin] = await page.evaluate(() => [performance.now(), window.finDeParole]);
    const adieu = (await paroles(page)).pop();
    verifier(adieu == "Vous avez terminé. Au revoir. Et à bientôt ...", `dit en dernier : ${adieu}`);
    verifier((await ditDepuis(page, n)).endsWith(adieu), `dit : ${await ditDepuis(page, n)}`);
    console.log(`      mesure: Recommencer ${(offert - fin).toFixed(0)} ms après la fin de l'adieu`);
    verifier(offert >= fin && offert - fin < 5000,  // not the 15 s a silent end would wait
             `Recommencer à ${offert} ms, adieu fini à ${fin} ms`);
  });
  await page.close();

  const tel = await pageTelephone(navigateur, "?speed=0&seed=1&mute&trace&voice");
  await tel.page.addInitScript(installerSynthese);
  await cas("voix: ?voice au téléphone, le menu dit dès le premier toucher, le bouton Voix sans couvrir l'écran", async () => {
    await tel.page.reload();
    await jusquAuMenu(tel.page);
    const bouton = tel.page.getByRole("button", { name: "Voix", exact: true });
    verifier(await bouton.getAttribute("aria-pressed") == "true", "?voice : bouton Voix non enfoncé");
    const menu = await derniereParole(tel.page);
    verifier((await tel.page.evaluate(() => window.dits.map((d) => d.texte).join(" "))).endsWith(menu.s),
             "le menu n'est pas dit");
    const ecran = await tel.page.locator("#ecran").boundingBox(), b = await bouton.boundingBox();
    verifier(b.y >= ecran.y + ecran.height, `bouton ${JSON.stringify(b)} sur l'écran ${JSON.stringify(ecran)}`);
    await cliche(tel.page, "voix-2-telephone");
    verifier(tel.erreurs.length == 0, tel.erreurs.join("; "));
  });
  await tel.fermer();
}

// A browser that keeps nothing (IndexedDB missing, as some private modes
// have it) and a store that fails under the program: each is told in French
// in the page, and the tutor goes on without records.
async function parcoursResultatsImpossibles(navigateur) {
  const contexte = await navigateur.newContext({ viewport: { width: 1000, height: 750 } });
  const page = await contexte.newPage();
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  const messages = () => page.locator("#messages").textContent();

  await cas("résultats: sans IndexedDB, dit en clair, le tuteur continue sans enregistrer", async () => {
    await page.addInitScript(() => { if (!sessionStorage.getItem("avecIndexedDB")) delete window.indexedDB; });
    await page.goto(URL_PAGE + "?speed=0&seed=1&mute&eleve=Ana");
    await attendreTouche(page);
    const m = await messages();
    verifier(m.includes("ce navigateur ne garde pas les résultats") &&
             m.includes("le programme continue sans enregistrer les résultats"), m);
    await taper(page, ["Escape"]);
    verifier((await compter(page, [140, 25, 500, 80], BLEU_CLAIR)) > 100, "pas de menu principal");
  });

  await cas("résultats: un enregistrement refusé par le navigateur est dit, le tuteur continue", async () => {
    await page.evaluate(() => sessionStorage.setItem("avecIndexedDB", "1"));
    await page.goto(URL_PAGE + "?speed=0&seed=1&mute&eleve=Ana");
    await attendreTouche(page);
    verifier((await messages()) == "", await messages());
    await taper(page, ["Escape", "4", "1", "x", "Enter", "a", "a", "Enter", "a"]);
    await page.evaluate(() => Module.idb.close());  // the store goes away under the program
    await taper(page, ["a"]);  // the exercise ends: its write fails
    const m = await messages();
    verifier(m.includes("enregistrement impossible dans le navigateur ; les résultats ne sont plus enregistrés."), m);
    await taper(page, ["Escape", "Escape"]);
    verifier((await compter(page, [140, 25, 500, 80], BLEU_CLAIR)) > 100, "pas de menu principal");
    verifier(erreurs.length == 0, erreurs.join("; "));
  });
  await contexte.close();
}

// The page in another language: ?lang=en, else the browser's languages; its
// title, its own buttons and the soft keys, and the screens, in English, the
// answer yes on "y"; French when the browser asks for a language the tutor
// does not speak.
async function parcoursLangues(navigateur) {
  const CAS = [
    { nom: "?lang=en", requete: "?lang=en&speed=0&seed=1&mute&trace", locale: "fr-FR", langue: "en", appareil: TELEPHONE,
      cliche: "langues-telephone-anglais" },
    { nom: "un navigateur en-GB", requete: "?speed=0&seed=1&mute&trace", locale: "en-GB", langue: "en", appareil: TABLETTE,
      cliche: "langues-tablette-anglais" },
    { nom: "un navigateur de-DE", requete: "?speed=0&seed=1&mute&trace", locale: "de-DE", langue: "fr", appareil: TELEPHONE },
  ];
  for (const c of CAS) {
    await cas(`langues: ${c.nom} donne la page en ${c.langue}`, async () => {
      const contexte = await navigateur.newContext({ ...c.appareil, locale: c.locale });
      const page = await contexte.newPage();
      const erreurs = [];
      page.on("pageerror", (e) => erreurs.push(e.message));
      await page.addInitScript(installerSynthese);
      await page.goto(URL_PAGE + c.requete);
      await attendreTouche(page);
      const en = c.langue == "en";
      const heading = await page.locator("h1").textContent(), ecran = await page.locator("#ecran").getAttribute("aria-label");
      verifier(heading == (en ? "LE CALCULIN — Chinese abacus" : "LE CALCULIN — boulier chinois"), `titre de la page ${heading}`);
      verifier(ecran.startsWith(en ? "The abacus screen" : "Écran du boulier"), `nom de l'écran ${ecran}`);
      const tourner = await page.locator("#tourner").textContent();
      verifier(tourner.includes(en ? "Turn the phone" : "Tournez le téléphone"), `invitation à tourner : ${tourner}`);
      const lang = await page.evaluate(() => document.documentElement.lang);
      verifier(lang == c.langue, `<html lang="${lang}">`);
      const titre = await page.title();
      verifier(titre == (en ? "LE CALCULIN — Chinese abacus" : "LE CALCULIN — boulier chinois"), `titre ${titre}`);
      for (const nom of en ? ["Esc", "Enter", "Space", "Up arrow", "y", "n", "times", "Delete", "Hide the keys"]
                           : ["Échap", "Entrée", "Flèche haut", "o", "Masquer les touches"])
        verifier(await page.getByRole("button", { name: nom, exact: true }).count() == 1, `touche ${nom}`);
      await taperEcran(page, [320, 100]);
      await taperEcran(page, [320, 100]);
      verifier(await vu(page, en ? "MAIN MENU" : "MENU PRINCIPAL"), "pas de menu principal");
      // The voice speaks the screen in its language, with a voice of it.
      await page.getByRole("button", { name: en ? "Voice" : "Voix", exact: true }).click();
      const d = await page.evaluate(() => window.dits[0]);
      verifier(d && (en ? d.lang == "en-US" && d.voix == "English" && d.texte.startsWith("Main menu")
                        : d.lang == "fr-FR" && d.voix == "Français" && d.texte.startsWith("Menu principal")),
               `dit ${d && d.texte} en ${d && d.lang}, voix ${d && d.voix}`);
      await page.getByRole("button", { name: en ? "Voice" : "Voix", exact: true }).click();
      if (en) {
        await taperEcran(page, await milieuDuTexte(page, "5-   Free use of the abacus"));
        await toucheEcran(page, "n");  // no course
        await toucheEcran(page, "y");  // sums checked
        verifier(await vu(page, "Use numbers of 9 digits at most."), "le oui de « (y/n) » n'a pas été lu");
        await cliche(page, c.cliche);
      }
      verifier(erreurs.length == 0, erreurs.join("; "));
      await contexte.close();
    });
  }
}

// The page on two static hosts of its own: one as a host should serve it,
// where everything the start needs is asked for once and the offline worker
// comes after, and one that gives the code a plain binary type, on which the
// page starts all the same.
async function parcoursHotes(navigateur) {
  const HOTES = [
    ["hôte aux bons types : chaque fichier du départ demandé une fois, l'installation hors ligne après", {}],
    ["hôte qui sert le code en binaire : le tuteur démarre tout de même", { ".wasm": "application/octet-stream" }],
  ];
  for (const [nom, types] of HOTES) {
    await cas(nom, async () => {
      const serveur = await servir(join(ICI, "dist"), types);
      const page = await navigateur.newPage({ viewport: { width: 1000, height: 600 } });
      const erreurs = [];
      page.on("pageerror", (e) => erreurs.push(e.message));
      try {
        await page.goto(serveur.url + "?seed=1&mute");
        await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 3,
                                   null, { timeout: PREMIERES_IMAGES_MS });
        await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!r));
        const depart = serveur.demandes.slice(0, serveur.demandes.indexOf("/sw.js"));
        const fois = (f) => depart.filter((d) => d == f).length;
        const attendues = { "/boulier.wasm": types[".wasm"] ? 2 : 1, "/boulier.js": 1, "/boulier.conf": 1 };
        for (const [f, n] of Object.entries(attendues))
          verifier(fois(f) == n, `${f} demandé ${fois(f)} fois avant l'installation hors ligne : ${depart.join(" ")}`);
        verifier(erreurs.length == 0, erreurs.join("; "));
      } finally {
        await page.close();
        serveur.fermer();
      }
    });
  }
}

async function main() {
  if (!URL_PAGE) throw new Error("usage: node test_page.mjs http://127.0.0.1:PORT/");
  mkdirSync(ARTEFACTS, { recursive: true });

  await cas("le .wasm et le .js tiennent sous 1 Mio", async () => {
    const dist = join(ICI, "dist");
    const n = statSync(join(dist, "boulier.wasm")).size + statSync(join(dist, "boulier.js")).size;
    console.log(`      mesure: ${(n / 1024).toFixed(0)} Kio (.wasm + .js, non compressés)`);
    verifier(n < 1024 * 1024, `${n} octets`);
  });

  const navigateur = await lancerChromium();
  try {
    // Two pages side by side: each spends most of its time asleep in delays.
    await Promise.all([parcoursVga(navigateur), parcoursEga(navigateur), parcoursFrancais(navigateur),
                       parcoursTelephone(navigateur), parcoursTelephoneLibre(navigateur), parcoursTelephoneNom(navigateur),
                       parcoursTelephoneEntrainement(navigateur),
                       parcoursResultats(navigateur), parcoursResultatsImpossibles(navigateur),
                       parcoursVoix(navigateur), parcoursLangues(navigateur), parcoursHotes(navigateur)]);
  } finally {
    await navigateur.close();
  }
}

await executer(main);
