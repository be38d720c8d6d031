// A child's finger on a phone (390 x 844) and a tablet (768 x 1024), with
// touch emulation, at the designed pace: a double tap never leaks into the
// next step, a tap on a far cell moves its beads at once, every waiting
// screen answers a tap anywhere as it says. The sizes of the targets are
// measured and printed. Screenshots go to web/artefacts/.
//
//   node test_doigt.mjs   (serves web/dist itself)
import { mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { cas, executer, lancerChromium, servir, verifier } from "./banc.mjs";
import { attendreTouche, cellules, jusquAuMenu, milieuDuTexte, taperEcran, toucherEcran, trace, vu } from "./page_outils.mjs";

const ICI = dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const ARTEFACTS = join(ICI, "artefacts");

const APPAREILS = [
  { nom: "téléphone", contexte: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true } },
  { nom: "tablette", contexte: { viewport: { width: 768, height: 1024 }, hasTouch: true, isMobile: true } },
];

// A tap's codes: what the program read after each tap of the trace, from
// the n-th event on; a tap that typed nothing gives [].
function codesDesTaps(t, depuis = 0) {
  const taps = [];
  for (let i = depuis; i < t.length; ++i) {
    if (t[i].ev == "tap") taps.push({ t: t[i].t, x: t[i].x, y: t[i].y, codes: [] });
    else if (t[i].ev == "key" && taps.length) taps[taps.length - 1].codes.push(t[i].code);
  }
  return taps;
}

// CSS pixels per emulated pixel, across and down.
const echelle = (page) => page.evaluate(() => {
  const r = Module.canvas.getBoundingClientRect(), i = Module.boulier.image;
  return [r.width / i.width, r.height / i.height];
});

// The zone rectangles (screen pixels, inclusive) that hold the point.
const zonesEn = (page, [x, y]) => page.evaluate(([x, y]) => {
  const r = Module.boulier.zones.rectangles, v = [];
  for (let i = 0; i + 3 < r.length; i += 4)
    if (x >= r[i] && x <= r[i + 2] && y >= r[i + 1] && y <= r[i + 3]) v.push(r.slice(i, i + 4));
  return v;
}, [x, y]);

const taille = ([g, h, d, b], [kx, ky]) => `${((d - g + 1) * kx).toFixed(1)} × ${((b - h + 1) * ky).toFixed(1)}`;

// The text of a line as drawn, the middle of its n-th character (the small
// font's characters all have the same width).
async function caractere(page, s, n) {
  const t = (await trace(page)).filter((e) => e.ev == "text" && e.s == s).pop();
  verifier(t, `texte absent : ${s}`);
  const points = Array.from(s).length;
  return [t.x + (t.w * (2 * n + 1)) / (2 * points), t.y + t.h / 2];
}

async function parcours(navigateur, serveur, appareil) {
  const contexte = await navigateur.newContext(appareil.contexte);
  const page = await contexte.newPage();
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  await page.goto(serveur.url + "?seed=1&mute&trace");
  const nom = appareil.nom;
  const k = async () => echelle(page);

  await cas(`${nom}: un tap pendant le titre mène au menu principal`, async () => {
    await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 2,
                               null, { timeout: 10000 });
    await taperEcran(page, [320, 100]);
    verifier(await vu(page, "MENU PRINCIPAL"), "pas de menu principal");
  });

  await cas(`${nom}: les moitiés de (o/n) se touchent au milieu du "/" sans se chevaucher`, async () => {
    await taperEcran(page, await milieuDuTexte(page, "5-   Utilisation libre du boulier"));
    const o = await caractere(page, "(o/n)", 1), barre = await caractere(page, "(o/n)", 2);
    const n = await caractere(page, "(o/n)", 3);
    const zo = await zonesEn(page, o), zn = await zonesEn(page, n);
    verifier(zo.length == 1 && zn.length == 1, `zones : o ${zo.length}, n ${zn.length}`);
    verifier(zo[0][2] + 1 == zn[0][0], `o finit en ${zo[0][2]}, n commence en ${zn[0][0]}`);
    verifier(Math.abs(zo[0][2] - barre[0]) <= 2, `o finit en ${zo[0][2]}, "/" au milieu en ${barre[0]}`);
    console.log(`      mesure: "o" ${taille(zo[0], await k())} px CSS, "n" ${taille(zn[0], await k())} px CSS`);
    // Just right of the middle of "/": n, twice (no course, no checking).
    await taperEcran(page, [barre[0] + 1, barre[1]]);
    await taperEcran(page, [barre[0] + 1, barre[1]]);
    const taps = codesDesTaps(await trace(page)).slice(-2);
    verifier(taps.every((t) => t.codes.join() == "110"), JSON.stringify(taps));
  });

  await cas(`${nom}: un tap sur une cellule lointaine y mène le cadre et bouge ses billes aussitôt`, async () => {
    const cellule = await cellules(page);
    const [kx, ky] = await k();
    const z = await zonesEn(page, cellule(6, 3));
    console.log(`      mesure: une cellule ${taille(z[0], [kx, ky])} px CSS (ses voisines la bordent)`);
    const avant = (await trace(page)).length;
    await taperEcran(page, cellule(0, -3));
    const t = await trace(page);
    const [tap] = codesDesTaps(t, avant);
    verifier(tap.codes.join() == "0,1,65,97,32", `codes : ${tap.codes}`);
    const attente = t.slice(avant).find((e) => e.ev == "wait");
    console.log(`      mesure: du tap à la prochaine attente, billes bougées : ${(attente.t - tap.t).toFixed(0)} ms`);
    verifier(attente.t - tap.t < 250, `${attente.t - tap.t} ms`);
    await page.screenshot({ path: join(ARTEFACTS, `doigt-${nom}-cellule.png`) });
  });

  await cas(`${nom}: après ENTREE, un tap n'importe où hors d'ESC est « une autre touche »`, async () => {
    await taperEcran(page, await caractere(page, "déplacement : ESPACE    pour arrêter : ENTREE", 42));
    verifier(await vu(page, "    autre touche                        "), "pas d'invite de fin");
    await page.screenshot({ path: join(ARTEFACTS, `doigt-${nom}-fin-de-passe.png`) });
    const avant = (await trace(page)).length;
    await taperEcran(page, [320, 60]);  // over the abacus, far from the red words
    const [tap] = codesDesTaps(await trace(page), avant);
    verifier(tap.codes.join() == "32", `codes : ${tap.codes}`);
    verifier((await trace(page)).slice(avant).some((e) => e.ev == "text" && e.s.includes("(o/n)")),
             "pas de nouveau calcul");
  });

  await cas(`${nom}: le second tap d'un double tap sur l'opération ne touche aucune bille de l'étape`, async () => {
    // Out of free use: n, n, then ESC at the end of the pass.
    const barre = await caractere(page, "(o/n)", 2);
    await taperEcran(page, [barre[0] + 1, barre[1]]);
    await taperEcran(page, [barre[0] + 1, barre[1]]);
    await taperEcran(page, await caractere(page, "déplacement : ESPACE    pour arrêter : ENTREE", 42));
    await taperEcran(page, await caractere(page, "      ESC              ", 7));
    verifier(await vu(page, "MENU PRINCIPAL"), "pas de retour au menu");
    await taperEcran(page, await milieuDuTexte(page, "4-   Exercices"));
    await taperEcran(page, await milieuDuTexte(page, "  1- Addition niveau 1"));
    verifier(await vu(page, "écran suivant : une touche   cours : c"), "pas d'opération");
    // Over the abacus, where rod 6's cells will be: the first tap turns the
    // page, the second comes as soon as the step waits.
    const ici = [320, 300 * (await page.evaluate(() => Module.boulier.image.height)) / 480];
    const avant = (await trace(page)).length;
    await taperEcran(page, ici);
    await taperEcran(page, ici);
    const taps = codesDesTaps(await trace(page), avant);
    verifier(taps.length == 2 && taps[0].codes.join() == "32", JSON.stringify(taps));
    console.log(`      mesure: ${(taps[1].t - taps[0].t).toFixed(0)} ms entre les deux taps`);
    verifier(taps[1].codes.length == 0, `le second tap a tapé ${taps[1].codes}`);
    // A tap the child means, on a far cell, moves its beads.
    const cellule = await cellules(page);
    await taperEcran(page, cellule(0, -3));
    const [loin] = codesDesTaps(await trace(page), avant).slice(-1);
    verifier(loin.codes.join() == "0,1,65,97,32", `codes : ${loin.codes}`);
    verifier(erreurs.length == 0, erreurs.join("; "));
  });
  await contexte.close();
}

// The farewell at the designed pace: its picture stays until the tutor
// starts again, and a soft key starts it again instead of waiting, queued,
// for the next run.
async function adieu(navigateur, serveur, appareil) {
  const contexte = await navigateur.newContext(appareil.contexte);
  const page = await contexte.newPage();
  await page.goto(serveur.url + "?seed=1&mute&trace");
  const nom = appareil.nom;
  await cas(`${nom}: l'adieu reste à l'écran avec « Recommencer », une touche de l'écran relance le tuteur`, async () => {
    await page.waitForFunction(() => window.Module && Module.boulier && Module.boulier.images.length >= 2,
                               null, { timeout: 10000 });
    await taperEcran(page, [320, 100]);
    await toucherEcran(page, await milieuDuTexte(page, "esc- Quitter le programme"));
    const bouton = page.locator("#recommencer");
    await bouton.waitFor({ state: "visible", timeout: 30000 });
    // What the canvas shows: lit pixels of the page's own canvas.
    const allumes = await page.evaluate(() => {
      const c = Module.canvas, d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) n += d[i] + d[i + 1] + d[i + 2] > 0;
      return n;
    });
    await page.screenshot({ path: join(ARTEFACTS, `doigt-${nom}-adieu.png`) });
    verifier(allumes > 1000, `${allumes} pixels allumés sous « Recommencer »`);
    const r = await bouton.boundingBox();
    console.log(`      mesure: « Recommencer » ${r.width.toFixed(1)} × ${r.height.toFixed(1)} px CSS`);
    const modes = (await trace(page)).filter((e) => e.ev == "mode").length;
    await page.getByRole("button", { name: "Entrée", exact: true }).tap();
    await bouton.waitFor({ state: "hidden", timeout: 5000 });
    await page.waitForFunction((n) => window.boulierTrace.filter((e) => e.ev == "mode").length > n,
                               modes, { timeout: 10000 });
    const file = await page.evaluate(() => Module.boulier.file.length);
    verifier(file == 0, `${file} codes en file pour la nouvelle partie`);
  });
  await contexte.close();
}

// A new name on a phone: the tap on "0-   Nouveau nom" opens the phone's
// keyboard on its field, a refused character and a name cut at 20 letters
// are told on the screen, Entrée closes the keyboard.
async function nouveauNom(navigateur, serveur, appareil) {
  const contexte = await navigateur.newContext(appareil.contexte);
  const page = await contexte.newPage();
  const nom = appareil.nom;
  await cas(`${nom}: un tap sur « 0-   Nouveau nom » ouvre le clavier du téléphone, un refus se dit`, async () => {
    await page.goto(serveur.url + "?speed=0&seed=1&mute&trace&eleve=Ana");
    await attendreTouche(page);
    await page.goto(serveur.url + "?speed=0&seed=1&mute&trace");  // Ana is known: who is it?
    await attendreTouche(page);
    await taperEcran(page, [320, 100]);
    await taperEcran(page, [320, 100]);
    verifier(await vu(page, "QUI ETES-VOUS ?"), "pas d'écran QUI ETES-VOUS ?");
    const champ = page.locator("#saisie");
    const r = await champ.boundingBox();
    console.log(`      mesure: le champ « abc… » ${r.width.toFixed(1)} × ${r.height.toFixed(1)} px CSS`);
    await taperEcran(page, await milieuDuTexte(page, "0-   Nouveau nom"));
    verifier(await page.evaluate(() => document.activeElement.id) == "saisie", "le champ n'a pas le clavier");
    await page.keyboard.insertText("Zoé7");
    await attendreTouche(page);
    verifier(await vu(page, "des lettres, des blancs, - et ' seulement"), "le 7 refusé n'est pas dit");
    await page.keyboard.insertText("abcdefghijklmnopqrstuvwxyz");
    await attendreTouche(page);
    verifier(await vu(page, "20 lettres au plus : le nom est complet"), "le nom coupé n'est pas dit");
    verifier(await vu(page, "0-   Nom : Zoéabcdefghijklmnopq"), "le nom n'a pas ses 20 lettres");
    await page.screenshot({ path: join(ARTEFACTS, `doigt-${nom}-nom.png`) });
    await page.keyboard.press("Enter");
    await attendreTouche(page);
    verifier(await page.evaluate(() => document.activeElement.id) != "saisie", "Entrée n'a pas fermé le clavier");
    verifier(await vu(page, "MENU PRINCIPAL"), "pas de menu après le nom");
  });
  await contexte.close();
}

// The learners' list sorted as a French reader sorts it (the browser's
// collation), not by bytes: "Élodie" before "Zoé", "Léo" before "Lucas".
async function listeTriee(navigateur, serveur, appareil) {
  const contexte = await navigateur.newContext(appareil.contexte);
  const page = await contexte.newPage();
  await cas(`${appareil.nom}: QUI ETES-VOUS ? range les élèves comme un lecteur français`, async () => {
    for (const eleve of ["Zoé", "Lucas", "Élodie", "Léo"]) {
      await page.goto(serveur.url + "?speed=0&seed=1&mute&trace&eleve=" + encodeURIComponent(eleve));
      await attendreTouche(page);
    }
    await page.goto(serveur.url + "?speed=0&seed=1&mute&trace");
    await attendreTouche(page);
    await taperEcran(page, [320, 100]);
    await taperEcran(page, [320, 100]);
    const lignes = (await trace(page)).filter((e) => e.ev == "text" && /^[1-9]-   /.test(e.s)).map((e) => e.s);
    const attendu = ["1-   Élodie", "2-   Léo", "3-   Lucas", "4-   Zoé"];
    verifier(lignes.join() == attendu.join(), lignes.join(" | "));
    await page.screenshot({ path: join(ARTEFACTS, `doigt-${appareil.nom}-eleves.png`) });
  });
  await contexte.close();
}

// The keyboard in the page: Tab and Shift+Tab move the focus (the program
// never reads them), the screen has a name; axe-core finds nothing wrong on
// the main menu and on the results screen.
async function clavierEtAxe(navigateur, serveur, appareil) {
  const contexte = await navigateur.newContext(appareil.contexte);
  const page = await contexte.newPage();
  const nom = appareil.nom;
  const axe = async () => {
    await page.addScriptTag({ path: require.resolve("axe-core") });
    const r = await page.evaluate(() => axe.run());
    return r.violations.map((v) => `${v.id} (${v.nodes.length})`);
  };
  await cas(`${nom}: Tab et Maj+Tab passent de l'écran aux boutons de la page et retour`, async () => {
    await page.goto(serveur.url + "?speed=0&seed=1&mute&trace&eleve=Ana");
    await attendreTouche(page);
    verifier(await page.getByRole("application", { name: /Écran du boulier/ }).count() == 1, "l'écran n'a pas de nom");
    const focus = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    await page.locator("#ecran").focus();
    const vus = [];
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press("Tab");
      vus.push(await focus());
    }
    verifier(vus.includes("voix") && vus.includes("bascule"), `Tab : ${vus.join(" → ")}`);
    for (let i = 0; i < 4 && (await focus()) != "ecran"; ++i) await page.keyboard.press("Shift+Tab");
    verifier(await focus() == "ecran", `Maj+Tab : ${await focus()}`);
    const tabs = (await trace(page)).filter((e) => e.ev == "key" && e.code == 9).length;
    verifier(tabs == 0, `${tabs} Tab lus par le programme`);
    console.log(`      mesure: Tab → ${vus.join(" → ")}`);
  });
  await cas(`${nom}: axe-core ne trouve rien sur le menu principal`, async () => {
    await page.locator("#ecran").focus();
    await page.keyboard.press("Enter");
    await attendreTouche(page);
    await page.keyboard.press("Enter");
    await attendreTouche(page);
    verifier(await vu(page, "MENU PRINCIPAL"), "pas de menu principal");
    const v = await axe();
    verifier(v.length == 0, v.join(", "));
  });
  await cas(`${nom}: axe-core ne trouve rien sur l'écran des résultats`, async () => {
    // A visit of the presentation is recorded: the menu then offers the results.
    await page.keyboard.press("1");
    for (let i = 0; i < 40 && !(await vu(page, "6-   Résultats")); ++i) {
      await page.keyboard.press("Escape");
      await attendreTouche(page);
    }
    await page.keyboard.press("6");
    await attendreTouche(page);
    await page.locator("#rapports").waitFor({ state: "visible", timeout: 10000 });
    const v = await axe();
    await page.screenshot({ path: join(ARTEFACTS, `doigt-${nom}-resultats.png`) });
    verifier(v.length == 0, v.join(", "));
  });
  await contexte.close();
}

// The page's own targets: every button shown at least 44 x 44 CSS pixels,
// upright and turned; the soft keys no taller than their keys need, beside
// or under the screen, never over it; a phone upright offers to be turned.
async function cibles(navigateur, serveur, appareil) {
  const { width, height } = appareil.contexte.viewport;
  for (const [sens, viewport] of [["debout", { width, height }], ["couché", { width: height, height: width }]]) {
    const contexte = await navigateur.newContext({ ...appareil.contexte, viewport });
    const page = await contexte.newPage();
    const nom = `${appareil.nom} ${sens}`;
    await cas(`${nom}: chaque bouton de la page fait au moins 44 × 44 px CSS, les touches ne couvrent pas l'écran`, async () => {
      await page.goto(serveur.url + "?speed=0&seed=1&mute&trace");
      await attendreTouche(page);
      const boutons = await page.evaluate(() => [...document.querySelectorAll("button, input")]
        .filter((b) => b.offsetParent !== null)
        .map((b) => { const r = b.getBoundingClientRect(); return [b.getAttribute("aria-label") || b.textContent || b.id, r.width, r.height]; }));
      const petits = boutons.filter(([, w, h]) => w < 44 - 0.01 || h < 44 - 0.01);
      const l = Math.min(...boutons.map((b) => b[1])), h = Math.min(...boutons.map((b) => b[2]));
      console.log(`      mesure: ${boutons.length} boutons, le plus étroit ${l.toFixed(1)} px CSS, le moins haut ${h.toFixed(1)} px CSS`);
      verifier(petits.length == 0, petits.map(([n, w, h]) => `${n} ${w.toFixed(1)}×${h.toFixed(1)}`).join(", "));
      const [ecran, bande, touches] = await page.evaluate(() => ["ecran", "bande", "touches"].map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom];
      }));
      const couvre = bande[0] < ecran[2] - 0.5 && ecran[0] < bande[2] - 0.5 && bande[1] < ecran[3] - 0.5 && ecran[1] < bande[3] - 0.5;
      verifier(!couvre, `la bande ${bande} couvre l'écran ${ecran}`);
      const dedans = (r) => r[0] >= -0.5 && r[1] >= -0.5 && r[2] <= viewport.width + 0.5 && r[3] <= viewport.height + 0.5;
      verifier(dedans(ecran) && dedans(bande), `l'écran ${ecran} ou la bande ${bande} sort de la page`);
      const rangees = 5, besoin = rangees * 44 + (rangees - 1) * 0.3 * 16;
      verifier(touches[3] - touches[1] <= besoin + 1, `touches hautes de ${(touches[3] - touches[1]).toFixed(1)} px CSS`);
      const montre = await page.evaluate(() => document.getElementById("tourner").offsetParent !== null);
      const attendu = sens == "debout" && width < 600;
      verifier(montre == attendu, `l'offre de tourner le téléphone ${montre ? "montrée" : "cachée"}`);
      console.log(`      mesure: l'écran montré à ${((ecran[2] - ecran[0]) / 640).toFixed(2)} de sa taille`);
      await page.screenshot({ path: join(ARTEFACTS, `doigt-${appareil.nom}-${sens}.png`) });
    });
    await cas(`${nom}: un mot-touche se touche sur 44 px CSS au moins, là où ses voisins le laissent`, async () => {
      await taperEcran(page, [320, 100]);
      await taperEcran(page, [320, 100]);
      const [kx, ky] = await echelle(page);
      // The menu's lines meet: each is touched on its whole line.
      const ligne = (await zonesEn(page, await milieuDuTexte(page, "3-   Cours")))[0];
      console.log(`      mesure: une ligne de menu ${taille(ligne, [kx, ky])} px CSS`);
      await taperEcran(page, await milieuDuTexte(page, "5-   Utilisation libre du boulier"));
      const n = (await zonesEn(page, await caractere(page, "(o/n)", 3)))[0];
      const large = (n[2] - n[0] + 1) * kx, haut = (n[3] - n[1] + 1) * ky;
      console.log(`      mesure: « n » dessiné ${large.toFixed(1)} × ${haut.toFixed(1)} px CSS, touché sur ${Math.max(44, large).toFixed(1)} × ${Math.max(44, haut).toFixed(1)}`);
      // Just inside the reach, right of the drawn zone, then above it (the
      // line is the screen's last: nothing lies below).
      const dx = Math.max(0, (44 - large) / 2 - 1) / kx, dy = Math.max(0, (44 - haut) / 2 - 1) / ky;
      const milieu = [(n[0] + n[2]) / 2, (n[1] + n[3]) / 2];
      for (const p of [[n[2] + dx, milieu[1]], [milieu[0], n[1] - dy]]) {
        const avant = (await trace(page)).length;
        await taperEcran(page, p);
        const [tap] = codesDesTaps(await trace(page), avant);
        verifier(tap && tap.codes.join() == "110", `en ${p} : ${tap && tap.codes}`);
      }
    });
    await contexte.close();
  }
}

// Taps on the screen's middle until the program has drawn `texte` (at most
// n taps), each tap waiting for the next key wait.
async function taperJusqua(page, texte, n = 20) {
  for (let i = 0; i < n && !(await vu(page, texte)); ++i) await taperEcran(page, [320, 100]);
  verifier(await vu(page, texte), `pas de « ${texte} » après ${n} taps`);
}

// The codes a tap at p typed, as "c1,c2…".
async function codesDuTap(page, p) {
  const avant = (await trace(page)).length;
  await taperEcran(page, p);
  const [tap] = codesDesTaps(await trace(page), avant);
  return tap ? tap.codes.join() : "aucun tap";
}

// A cell's codes: 0, 1, the rod's letter, the row's, Space.
const codesCellule = (tige, rang) => [0, 1, 65 + tige, 100 + rang, 32].join();

// Screens that wait, answered by a tap anywhere as they say: a lesson page
// that turns on "écran suivant : ENTREE" takes a tap anywhere as Enter; the
// usage guide tells a learner who taps to touch the beads, and its trial
// takes taps on the beads.
async function ecransQuiAttendent(navigateur, serveur, appareil) {
  const contexte = await navigateur.newContext(appareil.contexte);
  const page = await contexte.newPage();
  const nom = appareil.nom;
  await cas(`${nom}: une page de leçon « écran suivant : ENTREE » prend un tap n'importe où pour ENTREE`, async () => {
    await page.goto(serveur.url + "?speed=0&seed=1&mute&trace");
    await jusquAuMenu(page);
    await taperEcran(page, await milieuDuTexte(page, "3-   Cours"));
    await taperEcran(page, await milieuDuTexte(page, "  1- Addition niveau 1"));
    await taperJusqua(page, "(o/n)");
    await taperEcran(page, await caractere(page, "(o/n)", 3));
    await taperJusqua(page, "écran suivant : ENTREE   précédent : p");
    await page.screenshot({ path: join(ARTEFACTS, `doigt-${nom}-lecon.png`) });
    const exemples = async () => (await trace(page)).filter((e) => e.ev == "text" && e.s == "on ajoute le 2ème nombre").length;
    const avant = await exemples();
    verifier(await codesDuTap(page, [320, 200]) == "13", "le tap n'est pas ENTREE");
    verifier(await vu(page, "    autre touche                "), "pas d'invite de fin d'exemple");
    // A tap anywhere on the prompt goes on: the next example, page by page.
    for (let i = 0; i < 3; ++i) await taperEcran(page, [320, 200]);
    verifier(await exemples() > avant, "pas d'exemple suivant");
  });
  await cas(`${nom}: le mode d'emploi dit au doigt de toucher les boules, et l'essai se fait au doigt`, async () => {
    await page.goto(serveur.url + "?speed=0&seed=1&mute&trace");
    await jusquAuMenu(page);
    await taperEcran(page, await milieuDuTexte(page, "2-   Comment utiliser le boulier..."));
    await taperJusqua(page, "ESSAI");
    verifier(await vu(page, "Au doigt : touchez les boules à déplacer."), "le mode d'emploi ne dit pas de toucher les boules");
    await page.screenshot({ path: join(ARTEFACTS, `doigt-${nom}-essai.png`) });
    await taperEcran(page, [320, 100]);
    const cellule = await cellules(page);
    verifier(await codesDuTap(page, cellule(3, 2)) == codesCellule(3, 2), "l'essai ne prend pas le doigt");
    await taperEcran(page, await caractere(page, "déplacement : ESPACE    pour arrêter : ENTREE", 42));
    verifier(await vu(page, "Vous avez terminé."), "l'essai ne finit pas sur ENTREE");
  });
  await contexte.close();
}

// Between two cells of a rod, on the beam where no cell is drawn, a tap
// goes to the nearer cell.
async function poutre(navigateur, serveur, appareil) {
  const contexte = await navigateur.newContext(appareil.contexte);
  const page = await contexte.newPage();
  await cas(`${appareil.nom}: un tap sur la poutre va à la cellule la plus proche`, async () => {
    await page.goto(serveur.url + "?speed=0&seed=1&mute&trace");
    await jusquAuMenu(page);
    await taperEcran(page, await milieuDuTexte(page, "5-   Utilisation libre du boulier"));
    await taperEcran(page, await caractere(page, "(o/n)", 3));
    await taperEcran(page, await caractere(page, "(o/n)", 3));
    const cellule = await cellules(page);
    // The rows by the beam drawn as the rows beside them: BY high.
    const [haut] = await zonesEn(page, cellule(4, -2)), [bas] = await zonesEn(page, cellule(4, 2));
    const by = haut[3] - haut[1] + 1, x = cellule(4, -2)[0];
    const premiere = haut[3] + 1 + by, derniere = bas[1] - by - 1;  // the beam's first and last rows
    verifier(derniere > premiere, `poutre de ${premiere} à ${derniere}`);
    const [ky] = (await echelle(page)).slice(1);
    console.log(`      mesure: la poutre ${((derniere - premiere + 1) * ky).toFixed(1)} px CSS de haut, partagée entre ses deux cellules`);
    verifier(await codesDuTap(page, [x, premiere]) == codesCellule(4, -1), "le haut de la poutre");
    verifier(await codesDuTap(page, [x, derniere]) == codesCellule(4, 1), "le bas de la poutre");
  });
  await contexte.close();
}

async function main() {
  mkdirSync(ARTEFACTS, { recursive: true });
  const serveur = await servir(join(ICI, "dist"));
  const navigateur = await lancerChromium();
  try {
    await Promise.all(APPAREILS.flatMap((a) => [parcours(navigateur, serveur, a), adieu(navigateur, serveur, a),
                                                 nouveauNom(navigateur, serveur, a), listeTriee(navigateur, serveur, a),
                                                 clavierEtAxe(navigateur, serveur, a), cibles(navigateur, serveur, a),
                                                 ecransQuiAttendent(navigateur, serveur, a), poutre(navigateur, serveur, a)]));
  } finally {
    await navigateur.close();
    serveur.fermer();
  }
}

await executer(main);
