// Files the program writes: checks before the run, failures told once per
// file during it, and the exit status they leave.
#include "langue/langue.h"
#include "platform/run/sortie.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace plat {
namespace {

// Gathers write and read failures from the whole program into two flags and one set of groups
// already told. The flags are raised at each failure and decide the exit status in sortie_statut;
// the set only limits stderr to one line per group. FichierSortie sends its own failures through
// sortie_echec, whereas the two checks made before the run just return a cause and leave this
// state alone. sortie_oublier resets flags and set together.
bool echec = false, echec_lecture = false;

// The groups already told. Never destroyed: a file closed by a static
// destructor at exit may still need it.
std::set<std::string>& deja_dits() {
  static std::set<std::string>* groupes = new std::set<std::string>;
  return *groupes;
}

std::string nom_affiche(const std::string& chemin) {
  return chemin == "-" ? traduire("sortie standard") : chemin;
}

void dire_une_fois(const std::string& groupe, const char* quoi, const std::string& nom,
                   const std::string& cause) {
  // The group is marked by the insertion itself, so a later failure in it stays silent even if its
  // cause differs.
  if (!deja_dits().insert(groupe).second) return;
  std::fprintf(stderr, traduire("boulier: %s impossible : %s (%s)\n"), traduire(quoi), nom.c_str(), cause.c_str());
}

}  // namespace

std::string sortie_cause(int erreur) {
  switch (erreur) {
    case 0: return traduire("cause inconnue");
    case ENOSPC: return traduire("disque plein");
    case EDQUOT: return traduire("quota du disque atteint");
    case EFBIG: return traduire("fichier trop grand");
    case ENOENT: return traduire("un dossier du chemin n'existe pas");
    case ENOTDIR: return traduire("un élément du chemin n'est pas un dossier");
    case EISDIR: return traduire("c'est un dossier");
    case EACCES:
    case EPERM: return traduire("permission refusée");
    case EROFS: return traduire("disque en lecture seule");
    case ENAMETOOLONG: return traduire("nom trop long");
    case EIO: return traduire("erreur d'entrée-sortie");
    case EPIPE: return traduire("la lecture en aval s'est arrêtée");
    case EBADF: return traduire("flux fermé");
    default: return std::strerror(erreur);  // rarer causes in the system's words
  }
}

std::string sortie_verifier_fichier(const std::string& chemin) {
  if (chemin == "-") return "";
  struct stat st;
  // A failed stat is no refusal here: a missing file goes on to fopen, which creates it or gives
  // the cause.
  if (stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return sortie_cause(EISDIR);
  // Appending creates the file without emptying one already there.
  std::FILE* f = std::fopen(chemin.c_str(), "a");
  if (!f) return sortie_cause(errno);
  std::fclose(f);
  return "";
}

std::string sortie_preparer_dossier(const std::string& chemin) {
  // EEXIST also comes back when the path is an ordinary file, hence the S_ISDIR test below.
  if (mkdir(chemin.c_str(), 0777) != 0 && errno != EEXIST) return sortie_cause(errno);
  struct stat st;
  if (stat(chemin.c_str(), &st) != 0) return sortie_cause(errno);
  if (!S_ISDIR(st.st_mode)) return traduire("ce n'est pas un dossier");
  // Creating a file in a folder takes both rights, write and search.
  if (access(chemin.c_str(), W_OK | X_OK) != 0) return sortie_cause(errno);
  return "";
}

void sortie_echec(const std::string& fichier, const std::string& cause, const std::string& groupe) {
  echec = true;
  dire_une_fois(groupe.empty() ? fichier : groupe, N_("écriture"), nom_affiche(fichier), cause);
}

void sortie_echec(const std::string& fichier, int erreur, const std::string& groupe) {
  sortie_echec(fichier, sortie_cause(erreur), groupe);
}

void lecture_echec(const std::string& fichier, int erreur) {
  echec_lecture = true;
  // The "<" keeps reads apart from writes in the shared set: a failure on standard input ("-")
  // doesn't hide a later one on standard output, also "-".
  dire_une_fois("<" + fichier, N_("lecture"), fichier == "-" ? traduire("entrée standard") : fichier, sortie_cause(erreur));
}

bool ligne_suivante(const std::string& texte, size_t& pos, std::string& ligne) {
  // With "a\nb", pos goes 0, 2, 4 and the lines are "a" and "b"; "a\n" gives "a" alone, since pos
  // 2 is already the size.
  if (pos >= texte.size()) return false;
  size_t fin = texte.find('\n', pos);
  if (fin == std::string::npos) fin = texte.size();
  ligne.assign(texte, pos, fin - pos);
  pos = fin + 1;
  return true;
}

bool sortie_en_echec() { return echec; }

void sortie_oublier() {
  echec = echec_lecture = false;
  deja_dits().clear();
}

int sortie_statut(int statut) { return statut == 0 && (echec || echec_lecture) ? 1 : statut; }

// ---- FichierSortie

bool FichierSortie::ouvrir(const std::string& chemin, const std::string& groupe) {
  // Comes before the fields change, so that a failure in closing the previous file is told under
  // its own name and group.
  fermer();
  chemin_ = chemin;
  groupe_ = groupe;
  echec_ = false;
  // Cleared so that a failure that sets no errno reads as "cause inconnue", not as some older
  // error.
  errno = 0;
  flux_ = chemin == "-" ? stdout : std::fopen(chemin.c_str(), "wb");
  return flux_ ? true : echouer(errno);
}

bool FichierSortie::ecrire(const void* octets, size_t n) {
  if (!flux_) return false;
  errno = 0;
  if (std::fwrite(octets, 1, n, flux_) != n) return echouer(errno);  // a short write too
  return true;
}

bool FichierSortie::vider() {
  if (!flux_) return false;
  errno = 0;
  return std::fflush(flux_) == 0 ? true : echouer(errno);
}

bool FichierSortie::fermer() {
  // Closing again is harmless and repeats the verdict: false if the file had failed.
  if (!flux_) return !echec_;
  std::FILE* f = flux_;
  flux_ = nullptr;
  errno = 0;
  // Standard output stays open for whatever else writes there.
  bool ok = f == stdout ? std::fflush(f) == 0 && !std::ferror(f) : std::fclose(f) == 0;
  if (!ok) {
    echec_ = true;
    sortie_echec(chemin_, errno, groupe_);
  }
  return !echec_;
}

// Told once, and the file is dropped: what follows could only be lost too.
bool FichierSortie::echouer(int erreur) {
  echec_ = true;
  sortie_echec(chemin_, erreur, groupe_);
  // The result of this close is ignored, as the failure has just been told.
  if (flux_ && flux_ != stdout) std::fclose(flux_);
  flux_ = nullptr;
  return false;
}

}  // namespace plat
