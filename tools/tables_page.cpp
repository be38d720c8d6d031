// Writes tables.js, the page's copy of the C++ tables its script needs: the
// soft keys (platform/keys/touches_ecran.cpp), the key codes and scan codes
// (platform/keys/codes_touches.h), the browser's key names and the packing
// of keys and taps in the page's key queue (platform/backends/web/codes_page.h).
// Run at build time by web/build.sh, so that no table is written twice.
//
//   tables_page FICHIER.js
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/backends/web/codes_page.h"
#include "platform/core/utf8.h"
#include "platform/keys/codes_touches.h"
#include "platform/keys/touches_ecran.h"

namespace {

// A JavaScript string: ASCII as it is, anything else as \u escapes, so
// that the file reads the same whatever charset it is served with.
std::string chaine(const char* s) {
  std::string js = "\"";
  const std::string t = s;
  for (size_t i = 0; i < t.size();) {
    uint32_t p = 0;
    int n = plat::decode_utf8((const unsigned char*)t.data() + i, t.size() - i, p);
    if (n <= 0) n = 1, p = 0xFFFD;
    i += n;
    char u[16];
    if (p == '"' || p == '\\') js += '\\', js += (char)p;
    else if (p >= 32 && p < 127) js += (char)p;
    else if (p < 0x10000) std::snprintf(u, sizeof u, "\\u%04X", p), js += u;
    else std::snprintf(u, sizeof u, "\\u{%X}", p), js += u;
  }
  return js + "\"";
}

template <size_t N>
std::string cles(const plat::ClePage (&t)[N]) {
  std::string js = "{";
  for (size_t i = 0; i < N; ++i) js += (i ? ", " : "") + chaine(t[i].nom) + ": " + std::to_string(t[i].code);
  return js + "}";
}

// Each soft key as [name read out, label, codes, columns, "fleche" or ""].
std::string touches() {
  std::string js = "[\n";
  for (const plat::ToucheEcran& k : plat::touches_ecran()) {
    const char* signe = k.signe ? k.signe : k.texte;
    std::string codes;
    for (int i = 0; i < k.n; ++i) codes += (i ? ", " : "") + std::to_string(k.codes[i]);
    js += "    [" + chaine(k.nom ? k.nom : signe) + ", " + chaine(signe) + ", [" + codes + "], " +
          std::to_string(k.colonnes) + ", " + chaine(k.fleche != plat::Fleche::aucune ? "fleche" : "") +
          "],\n";
  }
  return js + "  ]";
}

std::string tables() {
  std::ostringstream js;
  js << "// Generated at build time by tools/tables_page.cpp from the C++ tables; edit those.\n"
     << "var boulierTables = {\n"
     << "  rangee: " << plat::RANGEE << ", place: " << plat::PLACE << ",\n"
     << "  tap: " << plat::TAP_EN_FILE << ", ligneTap: " << plat::LIGNE_TAP << ",\n"
     << "  vide: " << plat::VIDE_EN_FILE << ",\n"
     << "  etendues: " << cles(plat::ETENDUES_PAGE) << ",\n"
     << "  simples: " << cles(plat::SIMPLES_PAGE) << ",\n"
     << "  f1: " << SCAN_F1 << ", f10: " << SCAN_F10 << ",\n"
     << "  efface: " << TOUCHE_EFFACE << ", entree: " << TOUCHE_ENTREE << ",\n"
     << "  touches: " << touches() << ",\n"
     << "};\n";
  return js.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : tables_page FICHIER.js\n");
    return 2;
  }
  std::FILE* f = std::fopen(argv[1], "wb");
  const std::string js = tables();
  if (!f || std::fwrite(js.data(), 1, js.size(), f) != js.size() || std::fclose(f) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
