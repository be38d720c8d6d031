// The page as an installable web app that works offline. A copy of web/dist
// is served on 127.0.0.1; the page's worker caches the build; offline, a
// reload still plays the title sequence from the cache; then a new build
// (the copy changed and stamped again by web/tamponner.sh) replaces the
// cached files.
//
//   node test_hors_ligne.mjs
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { cas, executer, lancerChromiumAvecProfil, servir, verifier } from "./banc.mjs";

const ICI = dirname(fileURLToPath(import.meta.url));
const ATTENTE_MAX = 30000;  // ms for a worker to install, a title to start drawing
const versionDe = (sw) => /const VERSION = "([^"]+)"/.exec(sw)[1];

// Until a worker controls the page and the only cache is the one of the
// build stamped version (the check runs in the page, every 100 ms).
async function attendreCache(page, version) {
  await page.evaluate(async ([v, limite]) => {
    const fin = Date.now() + limite;
    for (;;) {
      const noms = await caches.keys();
      if (navigator.serviceWorker.controller && noms.join() == "boulier-" + v) return;
      if (Date.now() > fin) throw new Error(`caches : ${noms.join()} ; attendu boulier-${v}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }, [version, ATTENTE_MAX]);
}

// The title sequence is drawing: many lit pixels on the canvas.
async function attendreTitre(page) {
  await page.waitForFunction(() => {
    const c = window.Module && Module.canvas;
    if (!c) return false;
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 300) n++;
    return n > 2000;
  }, null, { timeout: ATTENTE_MAX, polling: 100 });
}

function tailleDuPng(octets) {
  return `${octets.readUInt32BE(16)}x${octets.readUInt32BE(20)}`;
}

async function main() {
  const copie = mkdtempSync(join(tmpdir(), "boulier-hors-ligne-"));
  cpSync(join(ICI, "dist"), copie, { recursive: true });
  const serveur = await servir(copie);
  const profil = mkdtempSync(join(tmpdir(), "boulier-profil-"));
  const contexte = await lancerChromiumAvecProfil(profil);
  const page = await contexte.newPage();
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(String(e)));
  try {
    const version = versionDe(readFileSync(join(copie, "sw.js"), "utf8"));

    await cas("hors ligne: le manifeste, ses icônes et le favicon viennent de la construction", async () => {
      await page.goto(serveur.url + "?mute");
      const liens = await page.evaluate(() => [...document.querySelectorAll("link[rel]")]
        .map((l) => [l.rel, l.getAttribute("href")]));
      const manifeste = JSON.parse(readFileSync(join(copie, "manifest.webmanifest"), "utf8"));
      verifier(manifeste.lang == "fr" && manifeste.display == "standalone" && manifeste.short_name,
               `manifeste : ${JSON.stringify(manifeste)}`);
      const icones = manifeste.icons.map((i) => [i.src, i.sizes]);
      for (const [rel, href] of liens) if (rel == "icon") icones.push([href, null]);
      for (const [src, taille] of icones) {
        const f = join(copie, src);
        verifier(existsSync(f), `${src} manque`);
        if (taille && taille != "any") verifier(tailleDuPng(readFileSync(f)) == taille, `${src} n'est pas en ${taille}`);
      }
      verifier(liens.some(([rel, href]) => rel == "manifest" && href == "manifest.webmanifest"), "pas de lien au manifeste");
    });

    await cas("hors ligne: Chromium offre d'installer la page comme une application", async () => {
      const cdp = await contexte.newCDPSession(page);
      const { errors } = await cdp.send("Page.getAppManifest");
      verifier(errors.length == 0, `manifeste : ${JSON.stringify(errors)}`);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      verifier(installabilityErrors.length == 0, `non installable : ${JSON.stringify(installabilityErrors)}`);
      await cdp.detach();
    });

    await cas("hors ligne: le service worker met en cache chaque fichier de la construction", async () => {
      await attendreCache(page, version);
      const gardes = await page.evaluate(async (v) => {
        const c = await caches.open("boulier-" + v);
        return (await c.keys()).map((r) => new URL(r.url).pathname).sort();
      }, version);
      verifier(gardes.includes("/") && gardes.includes("/boulier.wasm") && gardes.includes("/icones/boulier.svg"),
               `en cache : ${gardes.join(" ")}`);
    });

    await cas("hors ligne: un rechargement sans réseau rejoue le titre", async () => {
      await contexte.setOffline(true);
      const avant = serveur.demandes.length;
      const reponse = await page.reload();
      verifier(reponse.fromServiceWorker(), "la page ne vient pas du service worker");
      await attendreTitre(page);
      verifier(serveur.demandes.length == avant, `le serveur a reçu ${serveur.demandes.slice(avant).join(" ")}`);
      await contexte.setOffline(false);
    });

    await cas("hors ligne: une nouvelle construction remplace les fichiers gardés", async () => {
      // The new build: a changed page, stamped again as web/build.sh does.
      const index = join(copie, "index.html");
      writeFileSync(index, readFileSync(index, "utf8").replace("<head>", '<head>\n<meta name="construction" content="nouvelle">'));
      execFileSync("sh", [join(ICI, "tamponner.sh"), copie], { stdio: "ignore" });
      const nouvelle = versionDe(readFileSync(join(copie, "sw.js"), "utf8"));
      verifier(nouvelle != version, "le tampon n'a pas changé");
      await page.reload();  // the browser finds the new worker, which takes over
      await attendreCache(page, nouvelle);
      await contexte.setOffline(true);
      await page.reload();
      const marque = await page.evaluate(() => document.querySelector('meta[name="construction"]')?.content);
      verifier(marque == "nouvelle", "hors ligne, la page est encore l'ancienne");
      await attendreTitre(page);
      await contexte.setOffline(false);
    });

    await cas("hors ligne: aucune erreur dans la page", async () => {
      verifier(erreurs.length == 0, erreurs.join("; "));
    });
  } finally {
    await contexte.close();
    serveur.fermer();
    for (const d of [copie, profil]) rmSync(d, { recursive: true, force: true });
  }
}

await executer(main);
