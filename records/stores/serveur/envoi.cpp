// The background sender: its own connection to the PC's database (WAL lets
// it read while the tutor writes) and its own to the server; the tutor
// talks to it through a mutex and a condition variable only.
#include "records/stores/serveur/envoi.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "langue/langue.h"
#include "records/stores/serveur/registre_serveur.h"
#include "records/stores/sqlite/registre_sqlite.h"

namespace records {

namespace {

using Horloge = std::chrono::steady_clock;

const int LOT = 50;               // activities sent in one transaction
const int PAUSE_MIN_MS = 250;     // the first pause after a failure, doubled each time
const int PAUSE_MAX_MS = 30000;   // and never longer

// What the tutor and the sender share, under verrou.
struct Partage {
  std::mutex verrou;
  std::condition_variable reveil;
  bool arret = false, signal = false;
  Horloge::time_point fin_arret;       // when stopping, the last moment to send
  bool premier_contact = false;        // the first try to reach the server is over
  std::vector<std::string> noms;       // the class's learners
  std::string demande;                 // a learner whose activities the tutor asks for
  bool demande_faite = true;
  std::vector<Activite> reponse;
  bool panne_durable = false;          // told once, the run ends with status 1
} p;

std::thread fil;
std::string chemin, adresse, classe;

void dire(const std::string& erreur) {
  std::fprintf(stderr, traduire("boulier: %s ; les résultats restent sur ce poste.\n"), erreur.c_str());
}

class Envoi {
 public:
  void boucle();

 private:
  bool contacter();
  bool envoyer_un_lot();  // true when more may wait
  void repondre();
  bool durable(const std::string& erreur);
  std::unique_ptr<RegistreSqlite> base_;
  ClasseServeur serveur_;
  int pause_ms_ = 0;  // 0: no failure since the last success
};

bool Envoi::durable(const std::string& erreur) {
  dire(erreur);
  std::lock_guard<std::mutex> v(p.verrou);
  p.panne_durable = true;
  return false;
}

bool Envoi::contacter() {
  std::vector<std::string> noms;
  const bool ok = serveur_.ouvrir(adresse, classe) && serveur_.noms(noms);
  if (!ok && serveur_.panne() == plat::PannePg::durable) durable(serveur_.erreur());
  if (!ok) serveur_.fermer();
  pause_ms_ = ok ? 0 : std::min(PAUSE_MAX_MS, std::max(PAUSE_MIN_MS, pause_ms_ * 2));
  std::lock_guard<std::mutex> v(p.verrou);
  if (ok) p.noms = noms;
  p.premier_contact = true;
  p.reveil.notify_all();
  return ok;
}

bool Envoi::envoyer_un_lot() {
  const std::vector<AEnvoyer> lot = base_->lot_a_envoyer(LOT);
  if (lot.empty()) return false;
  std::vector<Activite> activites;
  std::vector<std::string> noms, uuids_eleves, uuids;
  for (const AEnvoyer& a : lot) {
    activites.push_back(a.activite);
    noms.push_back(a.eleve);
    uuids_eleves.push_back(a.uuid_eleve);
    uuids.push_back(a.activite.uuid);
  }
  if (!serveur_.envoyer(activites, noms, uuids_eleves)) {
    if (serveur_.panne() == plat::PannePg::durable) return durable(serveur_.erreur());
    serveur_.fermer();  // the server went away: connect again after a pause
    pause_ms_ = PAUSE_MIN_MS;
    return false;
  }
  // Killed before this, the lot is sent again next time and the server
  // keeps what it has.
  if (!base_->marquer_envoyees(uuids)) return durable(base_->erreur());
  return (int)lot.size() == LOT;
}

void Envoi::repondre() {
  std::string nom;
  {
    std::lock_guard<std::mutex> v(p.verrou);
    if (p.demande_faite) return;
    nom = p.demande;
  }
  std::vector<Activite> liste;
  if (serveur_.ouverte() && !serveur_.activites_de(nom, liste)) liste.clear();
  std::lock_guard<std::mutex> v(p.verrou);
  p.reponse = liste;
  p.demande_faite = true;
  p.reveil.notify_all();
}

void Envoi::boucle() {
  std::string erreur;
  base_ = RegistreSqlite::ouvrir(chemin, erreur);
  if (!base_) durable(erreur);
  for (bool encore = false;;) {
    bool bloque, arret;
    {
      std::lock_guard<std::mutex> v(p.verrou);
      bloque = p.panne_durable;
      arret = p.arret;
    }
    // At the end of the run a server that failed already is not waited for.
    if (!bloque && !serveur_.ouverte() && (!arret || pause_ms_ == 0)) contacter();
    repondre();
    encore = !bloque && serveur_.ouverte() && envoyer_un_lot();
    std::unique_lock<std::mutex> v(p.verrou);
    if (p.arret && (!encore || p.panne_durable || !serveur_.ouverte() || Horloge::now() >= p.fin_arret)) break;
    if (encore) continue;
    auto reveille = [] { return p.signal || p.arret || !p.demande_faite; };
    if (serveur_.ouverte() || p.panne_durable) p.reveil.wait(v, reveille);
    else p.reveil.wait_for(v, std::chrono::milliseconds(pause_ms_), reveille);
    p.signal = false;
  }
  std::lock_guard<std::mutex> v(p.verrou);
  p.premier_contact = p.demande_faite = true;
  p.reveil.notify_all();
}

}  // namespace

void envoi_demarrer(const std::string& base, const std::string& a, const std::string& c) {
  if (fil.joinable()) return;
  chemin = base;
  adresse = a;
  classe = c;
  {
    std::lock_guard<std::mutex> v(p.verrou);
    p.arret = p.signal = p.premier_contact = p.panne_durable = false;
    p.demande_faite = true;
    p.noms.clear();
  }
  fil = std::thread([] { Envoi().boucle(); });
}

bool envoi_actif() { return fil.joinable(); }

void envoi_signaler() {
  std::lock_guard<std::mutex> v(p.verrou);
  p.signal = true;
  p.reveil.notify_all();
}

std::vector<std::string> envoi_noms(int delai_ms) {
  std::unique_lock<std::mutex> v(p.verrou);
  if (!fil.joinable()) return {};
  p.reveil.wait_for(v, std::chrono::milliseconds(delai_ms), [] { return p.premier_contact; });
  return p.noms;
}

std::vector<Activite> envoi_activites_de(const std::string& nom, int delai_ms) {
  std::unique_lock<std::mutex> v(p.verrou);
  if (!fil.joinable()) return {};
  p.demande = nom;
  p.demande_faite = false;
  p.reponse.clear();
  p.reveil.notify_all();
  if (!p.reveil.wait_for(v, std::chrono::milliseconds(delai_ms), [] { return p.demande_faite; })) {
    p.demande_faite = true;  // too late: shown without the server's
    return {};
  }
  return p.reponse;
}

bool envoi_arreter(int delai_ms) {
  if (!fil.joinable()) return false;
  {
    std::lock_guard<std::mutex> v(p.verrou);
    p.arret = true;
    p.fin_arret = Horloge::now() + std::chrono::milliseconds(delai_ms);
    p.reveil.notify_all();
  }
  fil.join();
  return p.panne_durable;
}

}  // namespace records
