// The teacher's reports, built from the database's figures: the HTML page
// for reading and printing, the CSV file for a spreadsheet.
#include "records/rapport.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/run/sortie.h"
#include "records/registre.h"

namespace records {

namespace {

std::string pourcentage(int part, int tout) {
  return tout == 0 ? "–" : std::to_string((part * 100 + tout / 2) / tout) + " %";
}

bool finit_par(const std::string& s, const char* fin) {
  const size_t n = std::strlen(fin);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower((unsigned char)s[s.size() - n + i]) != fin[i]) return false;
  return true;
}

// "2026-12-22" as "22/12".
std::string jour_court(const std::string& date) {
  return date.size() >= 10 ? date.substr(8, 2) + "/" + date.substr(5, 2) : date;
}

// Appends to s what printf would write: the report's markup with its
// numbers, in one call a line rather than a chain of concatenations.
void ajouter(std::string& s, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ajouter(std::string& s, const char* format, ...) {
  va_list a, b;
  va_start(a, format);
  va_copy(b, a);
  const int n = std::vsnprintf(nullptr, 0, format, a);
  va_end(a);
  if (n > 0) {
    const size_t avant = s.size();
    s.resize(avant + (size_t)n + 1);
    std::vsnprintf(&s[avant], (size_t)n + 1, format, b);
    s.resize(avant + (size_t)n);
  }
  va_end(b);
}

// The last days of practice: one bar a day, its height the exercises done,
// the part with "Bravo !!!" drawn over it in the program's yellow.
std::string graphique_svg(const Bilan& b) {
  const int LARGEUR = 360, HAUTEUR = 150, BAS = 120, HAUT = 20, PAS = LARGEUR / 7;
  int plus = 1;
  for (const Jour& j : b.jours) plus = std::max(plus, j.exercices);
  std::string s;
  ajouter(s,
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\""
          " role=\"img\" aria-label=\"Exercices des derniers jours de pratique\">\n"
          "<line x1=\"0\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#555\"/>\n",
          LARGEUR, HAUTEUR, LARGEUR, HAUTEUR, BAS, LARGEUR, BAS);
  for (size_t n = 0; n < b.jours.size(); ++n) {
    const Jour& j = b.jours[n];
    const int x = (int)n * PAS + 8, w = PAS - 16;
    const int h = (BAS - HAUT) * j.exercices / plus, hb = (BAS - HAUT) * j.bravos / plus;
    ajouter(s,
            "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#5555ff\"/>\n"
            "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#ffff55\"/>\n"
            "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n"
            "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%s</text>\n",
            x, BAS - h, w, h, x, BAS - hb, w, hb, x + w / 2, BAS - h - 4, j.exercices, x + w / 2,
            BAS + 16, echapper_html(jour_court(j.date)).c_str());
  }
  return s + "</svg>\n";
}

std::string tableau_eleve(const Bilan& b) {
  std::string s =
      "<table>\n<thead><tr><th scope=\"col\">Série</th><th scope=\"col\">Exercices</th>"
      "<th scope=\"col\">Avec « Bravo !!! »</th><th scope=\"col\">Étape la plus souvent fausse</th>"
      "</tr></thead>\n<tbody>\n";
  for (int n = 1; n <= NOMBRE_SERIES; ++n) {
    const BilanSerie& serie = b.series[n - 1];
    ajouter(s, "<tr><th scope=\"row\">%s</th><td>%d</td><td>%s</td><td>", echapper_html(nom_serie(n)).c_str(),
            serie.exercices, pourcentage(serie.bravos, serie.exercices).c_str());
    if (serie.genre_faux.empty()) s += "–";
    else ajouter(s, "%s (%d fois)", echapper_html(serie.genre_faux).c_str(), serie.fautes);
    s += "</td></tr>\n";
  }
  return s + "</tbody>\n</table>\n";
}

std::string section_eleve(const Bilan& b) {
  std::string s;
  ajouter(s, "<section>\n<h2>%s</h2>\n", echapper_html(b.eleve.nom).c_str());
  s += tableau_eleve(b);
  ajouter(s,
          "<p>Leçons suivies : %d. Calculs vérifiés en utilisation libre : %d."
          " Visites de la présentation et du guide : %d.</p>\n",
          b.lecons, b.calculs, b.visites);
  if (b.jours.empty()) return s + "<p>Aucun exercice pour l'instant.</p>\n</section>\n";
  s += "<figure>\n" + graphique_svg(b) +
       "<figcaption>Exercices faits par jour de pratique (en jaune : avec « Bravo !!! »)"
       "</figcaption>\n</figure>\n";
  return s + "</section>\n";
}

bool ecrire_fichier(const std::string& chemin, const std::string& texte, std::string& raison) {
  errno = 0;
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  if (!f) {
    raison = plat::sortie_cause(errno);
    return false;
  }
  bool ok = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size();
  if (!ok) raison = plat::sortie_cause(errno);
  if (std::fflush(f) != 0 && ok) {
    ok = false;
    raison = plat::sortie_cause(errno);
  }
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    raison = plat::sortie_cause(errno);
  }
  return ok;
}

}  // namespace

std::string echapper_html(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      case '\'': r += "&#39;"; break;
      default: r += c;
    }
  }
  return r;
}

std::string champ_csv(const std::string& s) {
  std::string r = "\"";
  for (char c : s) r += c == '"' ? std::string("\"\"") : std::string(1, c);
  return r + "\"";
}

std::string rapport_html(Registre& base) {
  std::string s =
      "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Boulier chinois : résultats des élèves</title>\n<style>\n"
      "body { font-family: sans-serif; margin: 2em; color: #111; }\n"
      "table { border-collapse: collapse; margin: 1em 0; }\n"
      "th, td { border: 1px solid #999; padding: 0.3em 0.7em; text-align: left; }\n"
      "td { text-align: right; }\n"
      "svg text { font: 12px sans-serif; fill: #111; }\n"
      "section { break-inside: avoid; margin-bottom: 2em; }\n"
      "</style>\n</head>\n<body>\n<h1>Résultats des élèves</h1>\n<p>Rapport du " +
      echapper_html(maintenant_iso().substr(0, 10)) + ".</p>\n";
  const auto eleves = base.eleves();
  if (eleves.empty()) s += "<p>Aucun élève n'est enregistré.</p>\n";
  for (const Eleve& e : eleves) s += section_eleve(base.bilan(e));
  return s + "</body>\n</html>\n";
}

std::string rapport_csv(Registre& base) {
  static const char* const COLONNES[] = {
      "eleve", "date", "serie", "exercice", "operande1", "operande2", "etape", "genre",
      "essai", "juste", "suite", "bravo", "cours", "duree_s"};
  std::string s;
  for (const char* c : COLONNES) s += (s.empty() ? "" : ",") + champ_csv(c);
  s += "\r\n";
  // Every field quoted, a number as well; a missing number is an empty field.
  auto texte = [&s](const std::string& v) { s += champ_csv(v) + ","; };
  auto nombre = [&s](int64_t n) {
    if (n < 0) s += "\"\",";
    else ajouter(s, "\"%lld\",", (long long)n);
  };
  for (const LigneEtape& l : base.lignes_etapes()) {
    texte(l.eleve);
    texte(l.debut);
    texte(nom_serie(l.serie));
    for (int64_t n : {l.exercice, l.operande1, l.operande2, (int64_t)l.rang}) nombre(n);
    texte(l.etape.genre);
    nombre(l.etape.essai);
    nombre(l.etape.juste);
    texte(nom_suite(l.etape.suite));
    nombre(l.bravo);
    nombre(l.cours);
    ajouter(s, "\"%.1f\"\r\n", (double)l.duree_ms / 1000.0);
  }
  return s;
}

std::string ecrire_rapport(Registre& base, const std::string& chemin) {
  std::string texte;
  if (finit_par(chemin, ".html") || finit_par(chemin, ".htm")) texte = rapport_html(base);
  else if (finit_par(chemin, ".csv")) texte = rapport_csv(base);
  else return "le rapport doit se terminer par .html ou .csv : " + chemin;
  const std::string provisoire = chemin + ".partiel";
  std::string raison;
  if (!ecrire_fichier(provisoire, texte, raison)) {
    std::remove(provisoire.c_str());
    return "écriture du rapport " + chemin + " impossible : " + raison;
  }
  if (std::rename(provisoire.c_str(), chemin.c_str()) != 0) {
    raison = plat::sortie_cause(errno);
    std::remove(provisoire.c_str());
    return "écriture du rapport " + chemin + " impossible : " + raison;
  }
  return "";
}

}  // namespace records
