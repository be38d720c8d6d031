// The class lists a teacher may have saved in their folders, for the screen
// that imports one: the home folder and the desktop, documents and download
// folders that xdg-user-dirs names (~/.config/user-dirs.dirs), else their
// usual names.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "records/liste_classe.h"

namespace records {

namespace {

namespace fs = std::filesystem;

// The user's folder of kind cle ("XDG_DESKTOP_DIR"), from user-dirs.dirs.
std::string dossier_utilisateur(const std::string& maison, const std::string& config, const char* cle,
                                const char* sinon) {
  // When the file cannot be opened, the loop does not run and the usual name under the home folder
  // is returned.
  std::ifstream f(config + "/user-dirs.dirs");
  for (std::string ligne; std::getline(f, ligne);) {
    if (ligne.rfind(std::string(cle) + "=\"", 0) != 0 || ligne.back() != '"') continue;
    // Cuts off the key, the =" after it and the closing quote. For XDG_DESKTOP_DIR="$HOME/Bureau",
    // 30 characters long, this takes 12 characters from position 17: $HOME/Bureau.
    std::string v = ligne.substr(std::strlen(cle) + 2, ligne.size() - std::strlen(cle) - 3);
    if (v.rfind("$HOME", 0) == 0) v = maison + v.substr(5);
    return v;
  }
  return maison + "/" + sinon;
}

// The extension is compared in lower case, so "LISTE.TXT" is accepted.
bool est_une_liste(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return (char)std::tolower(c); });
  return ext == ".csv" || ext == ".txt";
}

}  // namespace

bool listes_possibles() { return true; }

std::vector<ListeProposee> listes_proposees(size_t combien) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  const std::string maison = home;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string config = xdg && *xdg ? xdg : maison + "/.config";
  std::vector<std::string> dossiers = {dossier_utilisateur(maison, config, "XDG_DESKTOP_DIR", "Desktop"),
                                       dossier_utilisateur(maison, config, "XDG_DOCUMENTS_DIR", "Documents"),
                                       dossier_utilisateur(maison, config, "XDG_DOWNLOAD_DIR", "Downloads"), maison};
  struct Trouvee {
    ListeProposee l;
    fs::file_time_type quand;
  };
  std::vector<Trouvee> trouvees;
  for (size_t d = 0; d < dossiers.size(); ++d) {
    // Two keys may name one folder, or a key the home folder itself; each path is read at its
    // first place only, or its lists would be offered twice.
    if (std::find(dossiers.begin(), dossiers.begin() + (long)d, dossiers[d]) != dossiers.begin() + (long)d) continue;
    std::error_code e;
    // With an error code instead of exceptions, a folder that is missing or fails midway just ends
    // its own scan: the files found so far stay and the next folder is read.
    for (fs::directory_iterator i(dossiers[d], e), fin; !e && i != fin; i.increment(e)) {
      // Kept apart from e, which the loop tests: a file that cannot be examined must not stop the
      // reading of its folder.
      std::error_code e2;
      if (!i->is_regular_file(e2) || !est_une_liste(i->path())) continue;
      const std::string nom = i->path().filename().string();
      if (nom.empty() || nom[0] == '.') continue;
      const std::string dossier = dossiers[d] == maison ? "" : fs::path(dossiers[d]).filename().string();
      trouvees.push_back({{i->path().string(), nom, dossier},
                          i->last_write_time(e2)});
    }
  }
  // Files of the same time keep the order of the folders, the home folder last.
  std::stable_sort(trouvees.begin(), trouvees.end(), [](const Trouvee& a, const Trouvee& b) { return a.quand > b.quand; });
  std::vector<ListeProposee> listes;
  // Cut only after the sort, so that the newest files of all the folders together are kept, not
  // those of the first folder read.
  for (size_t i = 0; i < trouvees.size() && i < combien; ++i) listes.push_back(trouvees[i].l);
  return listes;
}

}  // namespace records
