// Files the program writes (the trace, screenshots, and any output added
// later): checked before the run, and during the run a failed write is told
// once per file on stderr, in French with its cause; the run goes on (a
// learner in a window is not interrupted) and the program ends with status 1.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace plat {

// Before the run. "" if a file can be written at CHEMIN (created empty if
// missing; "-" is standard output), else the cause in French words.
std::string sortie_verifier_fichier(const std::string& chemin);
// Before the run. "" if CHEMIN is a folder files can be written in, else the
// cause. A missing folder is created, itself only: its parent must exist, so
// that a mistyped parent is refused rather than built.
std::string sortie_preparer_dossier(const std::string& chemin);

// A failed write to FICHIER, with errno ERREUR (0: unknown) or a cause in
// words. Told on stderr once per GROUPE (by default the file itself; the
// screenshots of one folder make one group); the run is marked failed.
void sortie_echec(const std::string& fichier, int erreur, const std::string& groupe = "");
void sortie_echec(const std::string& fichier, const std::string& cause,
                  const std::string& groupe = "");
// A read of the key script that failed (not its end), with errno ERREUR:
// told once, the run goes on with the keys read so far, and ends with status 1.
void lecture_echec(const std::string& fichier, int erreur);
bool sortie_en_echec();            // some output failed in this run
void sortie_oublier();             // a new run: nothing failed, nothing told
int sortie_statut(int statut);     // the exit status: STATUT, or 1 if an output or a read failed
std::string sortie_cause(int erreur);  // errno in French words

// A text file read whole into texte (the settings, a class list): 0, or
// errno when it cannot be opened or read (EISDIR for a folder; ENOSYS in
// the page, which has no files). Plain C files: the C++ streams would bring
// their locales into the page.
int lire_fichier(const std::string& chemin, std::string& texte);
// The next line of a text read whole, from pos, without its '\n'; false at
// the end (a last line without '\n' is a line).
bool ligne_suivante(const std::string& texte, size_t& pos, std::string& ligne);

// A file written from start to end. Every failure (opening, short write,
// flush, close) goes to sortie_echec, and the file then takes nothing more.
class FichierSortie {
 public:
  FichierSortie() = default;
  FichierSortie(const FichierSortie&) = delete;
  FichierSortie& operator=(const FichierSortie&) = delete;
  ~FichierSortie() { fermer(); }

  bool ouvrir(const std::string& chemin, const std::string& groupe = "");  // "-": standard output
  bool ecrire(const void* octets, size_t n);
  bool ecrire(const std::string& texte) { return ecrire(texte.data(), texte.size()); }
  bool vider();   // to the system now
  bool fermer();  // true if everything written reached the system
  bool ouvert() const { return flux_ != nullptr; }
  bool en_echec() const { return echec_; }

 private:
  bool echouer(int erreur);
  std::FILE* flux_ = nullptr;
  std::string chemin_, groupe_;
  bool echec_ = false;
};

}  // namespace plat
