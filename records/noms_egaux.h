// When two names are one learner's: equal ignoring case and Unicode
// normalisation ("léa", "Léa" and "LÉA", an é typed composed or as e and
// its accent). The two forms come from a Unicode library, each build its
// own: ICU on disk (records/noms_egaux.cpp), the browser's in the page
// (web/noms_egaux_page.cpp).
#pragma once

#include <string>

namespace records {

class Registre;

// The name composed (NFC), as it is stored and drawn: the fonts have é,
// not e followed by its accent.
std::string nom_compose(const std::string& nom);
// A key that two names share when they are one learner's: compatibility
// composition and case folding (NFKC_Casefold).
std::string cle_de_nom(const std::string& nom);
// The name of the stored learner that nom designates, or nom itself when
// it designates no one (records/commun.cpp).
std::string nom_enregistre(Registre& registre, const std::string& nom);

}  // namespace records
