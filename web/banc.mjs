// What the browser tests share: the system's Chromium under Playwright, a
// static server of a build, and a tally of the cases that prints
// "web: N passed, M failed".
import { existsSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { delimiter, extname, join, normalize } from "node:path";
import { chromium } from "playwright-core";

// Chromium is found as $CHROMIUM, or chromium / chromium-browser on PATH.
function trouverChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const nom of ["chromium", "chromium-browser"])
    for (const d of (process.env.PATH || "").split(delimiter)) {
      const p = join(d, nom);
      if (d && existsSync(p)) return p;
    }
  throw new Error("chromium introuvable (PATH ou $CHROMIUM)");
}

const OPTIONS = () => ({
  executablePath: trouverChromium(),
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
// The browser of a French class: the page follows the browser's languages,
// and a case that wants another gives its context a locale of its own.
const FRANCAIS = { locale: "fr-FR" };

export async function lancerChromium() {
  const navigateur = await chromium.launch(OPTIONS());
  const contexte = navigateur.newContext.bind(navigateur), page = navigateur.newPage.bind(navigateur);
  navigateur.newContext = (options = {}) => contexte({ ...FRANCAIS, ...options });
  navigateur.newPage = (options = {}) => page({ ...FRANCAIS, ...options });
  return navigateur;
}

// A browser with a profile of its own in dossier, as a user's: what a private
// context refuses (installing the page as an application) is allowed there.
export function lancerChromiumAvecProfil(dossier) {
  return chromium.launchPersistentContext(dossier, { ...OPTIONS(), ...FRANCAIS });
}

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
};

// A static server of dossier on a free port; it notes every path asked for.
// types maps a file's extension to another type than a good host gives it.
export async function servir(dossier, types = {}) {
  const demandes = [];
  const serveur = createServer((req, res) => {
    let chemin = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname));
    demandes.push(chemin);
    if (chemin.endsWith("/")) chemin += "index.html";
    const fichier = join(dossier, chemin);
    if (!fichier.startsWith(dossier) || !existsSync(fichier)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": { ...TYPES, ...types }[extname(fichier)] || "application/octet-stream",
                         "Cache-Control": "no-cache" });
    res.end(readFileSync(fichier));
  });
  await new Promise((ok) => serveur.listen(0, "127.0.0.1", ok));
  return { url: `http://127.0.0.1:${serveur.address().port}/`, demandes, fermer: () => serveur.close() };
}

export const resultats = { passes: 0, echecs: 0 };

export async function cas(nom, corps) {
  try {
    await corps();
    resultats.passes++;
    console.log(`ok    ${nom}`);
  } catch (e) {
    resultats.echecs++;
    console.log(`ECHEC ${nom}\n      ${String(e && e.stack || e).split("\n").slice(0, 3).join("\n      ")}`);
  }
}

export function verifier(condition, message) {
  if (!condition) throw new Error(message);
}

// Runs main, counts an exception out of it as a failure, prints the tally
// and leaves with status 1 on any failure.
export async function executer(main) {
  try {
    await main();
  } catch (e) {
    resultats.echecs++;
    console.log(`ECHEC ${e && e.message || e}`);
  }
  console.log(`web: ${resultats.passes} passed, ${resultats.echecs} failed`);
  process.exit(resultats.echecs ? 1 : 0);
}
