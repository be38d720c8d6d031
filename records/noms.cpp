// A learner's name as the learners' screen takes it.
#include "records/noms.h"

#include "langue/langue.h"
#include "platform/graphics.h"
#include "records/registre.h"

namespace records {

// The accented letters come from Latin-1: 0xC0 to 0xFF, less 0xD7 and 0xF7, which are the
// multiplication and division signs. A letter beyond that block, such as œ (U+0153), is refused.
bool lettre_de_nom(uint32_t p) {
  return (p >= 'a' && p <= 'z') || (p >= 'A' && p <= 'Z') || p == ' ' || p == '-' || p == '\'' ||
         (p >= 0xC0 && p <= 0xFF && p != 0xD7 && p != 0xF7);
}

std::string verifier_nom_tape(std::string& nom) {
  std::string refus = verifier_nom(nom);
  if (!refus.empty()) return refus;
  // Taken after verifier_nom, which may trim nom: the bytes and the size must be those of the
  // trimmed name.
  const unsigned char* p = (const unsigned char*)nom.data();
  for (size_t i = 0; i < nom.size();) {
    uint32_t point = 0;
    i += (size_t)plat::decode_utf8(p + i, nom.size() - i, point);
    if (!lettre_de_nom(point)) {
      std::string signe;
      plat::ajoute_utf8(point, signe);
      return formater(traduire("le nom contient « %s » : seulement des lettres, des blancs, des traits d'union et des apostrophes"),
                      signe.c_str());
    }
  }
  return "";
}

}  // namespace records
