// The school's PostgreSQL server through libpq: connecting, queries with
// bound parameters, and libpq's failures turned into one line in the
// language of the texts. libpq's messages are matched in English and in
// French, its two languages here.
#include "platform/backends/postgresql/postgresql.h"

#include <dlfcn.h>
#include <libpq-fe.h>

#include <cstring>

#include "langue/langue.h"

namespace plat {

namespace {

// libpq is opened at run time, the first time the school's server is used:
// with its TLS, Kerberos and LDAP libraries it is some twenty libraries,
// which every other run (headless, or a class without a server) would load
// and relocate for nothing. The calls are those of libpq-fe.h.
#define BOULIER_LIBPQ(X) \
  X(PQclear) \
  X(PQconnectdbParams) \
  X(PQconnectionNeedsPassword) \
  X(PQconnectionUsedPassword) \
  X(PQconninfoFree) \
  X(PQconninfoParse) \
  X(PQerrorMessage) \
  X(PQexecParams) \
  X(PQfinish) \
  X(PQfreemem) \
  X(PQgetisnull) \
  X(PQgetvalue) \
  X(PQhost) \
  X(PQnfields) \
  X(PQntuples) \
  X(PQresultErrorField) \
  X(PQresultErrorMessage) \
  X(PQresultStatus) \
  X(PQstatus) \
  X(PQuser)

struct Libpq {
#define BOULIER_CHAMP(f) decltype(&::f) f = nullptr;
  BOULIER_LIBPQ(BOULIER_CHAMP)
#undef BOULIER_CHAMP
  bool chargee = false;
};

// libpq's calls; chargee false when the library cannot be opened.
const Libpq& pq() {
  static const Libpq l = [] {
    Libpq r;
    void* b = dlopen("libpq.so.5", RTLD_LAZY | RTLD_LOCAL);
    if (!b) return r;
    r.chargee = true;
#define BOULIER_CHARGER(f) \
  r.f = reinterpret_cast<decltype(&::f)>(dlsym(b, #f)); \
  r.chargee = r.chargee && r.f;
    BOULIER_LIBPQ(BOULIER_CHARGER)
#undef BOULIER_CHARGER
    return r;
  }();
  return l;
}

const char* const SANS_LIBPQ =
    "bibliothèque du serveur introuvable (libpq.so.5 : installez le paquet libpq5)";

bool contient(const char* texte, std::initializer_list<const char*> morceaux) {
  for (const char* m : morceaux)
    if (texte && std::strstr(texte, m)) return true;
  return false;
}

// The first line of libpq's message, without its "connection to server at
// ... failed:" head.
std::string premiere_ligne(const char* message) {
  std::string s = message ? message : "";
  for (const char* tete : {"failed: ", "a échoué : "}) {
    const size_t p = s.find(tete);
    if (p != std::string::npos) s = s.substr(p + std::strlen(tete));
  }
  const size_t fin = s.find('\n');
  return s.substr(0, fin);
}

std::string hote(PGconn* c) {
  const char* h = pq().PQhost(c);
  return h && *h ? h : "localhost";
}

}  // namespace

struct ConnexionPg::Etat {
  PGconn* c = nullptr;
};

ConnexionPg::ConnexionPg() : etat_(new Etat) {}
ConnexionPg::~ConnexionPg() { fermer(); }

std::string ConnexionPg::verifier_adresse(const std::string& adresse) {
  if (!pq().chargee) return SANS_LIBPQ;
  char* erreur = nullptr;
  PQconninfoOption* options = pq().PQconninfoParse(adresse.c_str(), &erreur);
  if (!options) {
    std::string raison = formater(traduire("adresse du serveur illisible : %s"), premiere_ligne(erreur).c_str());
    pq().PQfreemem(erreur);
    return raison;
  }
  std::string raison;
  for (PQconninfoOption* o = options; o->keyword; ++o)
    if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val)
      raison = traduire("l'adresse du serveur ne doit pas contenir de mot de passe : mettez-le dans le fichier"
                        " ~/.pgpass ou la variable PGPASSWORD");
  pq().PQconninfoFree(options);
  return raison;
}

bool ConnexionPg::ouverte() const { return etat_->c != nullptr; }

void ConnexionPg::fermer() {
  if (etat_->c) pq().PQfinish(etat_->c);
  etat_->c = nullptr;
}

bool ConnexionPg::ouvrir(const std::string& adresse) {
  fermer();
  panne_ = PannePg::durable;
  erreur_ = verifier_adresse(adresse);
  if (!erreur_.empty()) return false;
  // The address comes last so that what it says wins over these defaults.
  // A server that vanishes in the middle of a query (a cable pulled, a
  // laptop closed) is given up within some 20 s, by TCP keepalives and
  // tcp_user_timeout, instead of the kernel's quarter of an hour: the end
  // of a run waits for the sender, and a PC is turned off after class.
  const char* cles[] = {"connect_timeout", "keepalives_idle", "keepalives_interval", "keepalives_count",
                        "tcp_user_timeout", "application_name", "dbname", nullptr};
  const char* valeurs[] = {"5", "10", "3", "3", "20000", "boulier", adresse.c_str(), nullptr};
  PGconn* c = pq().PQconnectdbParams(cles, valeurs, 1);
  if (c && pq().PQstatus(c) == CONNECTION_OK) {
    etat_->c = c;
    panne_ = PannePg::aucune;
    return true;
  }
  const char* m = c ? pq().PQerrorMessage(c) : traduire("mémoire épuisée");
  const std::string h = c ? hote(c) : "";
  const std::string qui = c && pq().PQuser(c) ? pq().PQuser(c) : "";
  if (c && pq().PQconnectionNeedsPassword(c)) {
    erreur_ = formater(traduire("aucun mot de passe pour l'utilisateur « %s » du serveur %s : fichier ~/.pgpass ou "
                                "variable PGPASSWORD"),
                       qui.c_str(), h.c_str());
  } else if (contient(m, {"translate host name", "traduire le nom d'hôte"})) {
    erreur_ = formater(traduire("serveur de l'école introuvable : le nom « %s » ne désigne aucune machine"), h.c_str());
  } else if (contient(m, {"does not match host name", "ne correspond pas au nom d'hôte"})) {
    erreur_ = formater(traduire("le certificat du serveur ne correspond pas à son nom « %s » (sslmode=verify-full)"), h.c_str());
  } else if (contient(m, {"certificate verify failed", "root certificate file", "certificat racine"})) {
    erreur_ = formater(traduire("le certificat du serveur %s n'est pas reconnu : %s"), h.c_str(), premiere_ligne(m).c_str());
  } else if (c && pq().PQconnectionUsedPassword(c)) {
    erreur_ = formater(traduire("mot de passe refusé par le serveur %s pour l'utilisateur « %s »"), h.c_str(), qui.c_str());
  } else if (contient(m, {"does not exist", "n'existe pas", "no pg_hba.conf entry", "aucune entrée"})) {
    erreur_ = formater(traduire("le serveur %s refuse la connexion : %s"), h.c_str(), premiere_ligne(m).c_str());
  } else {
    panne_ = PannePg::passagere;  // refused, timed out, unreachable: the server may come back
    erreur_ = formater(traduire("serveur de l'école injoignable (%s) : %s"), h.c_str(), premiere_ligne(m).c_str());
  }
  pq().PQfinish(c);
  return false;
}

bool ConnexionPg::executer(const std::string& sql, const std::vector<ValeurPg>& parametres, LignesPg* lignes) {
  if (!etat_->c) {
    panne_ = PannePg::passagere;
    erreur_ = traduire("pas de connexion au serveur");
    return false;
  }
  std::vector<const char*> valeurs;
  for (const ValeurPg& v : parametres) valeurs.push_back(v ? v->c_str() : nullptr);
  PGresult* r = pq().PQexecParams(etat_->c, sql.c_str(), (int)valeurs.size(), nullptr, valeurs.data(), nullptr,
                             nullptr, 0);
  const ExecStatusType s = pq().PQresultStatus(r);
  if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) {
    if (lignes) {
      lignes->clear();
      for (int i = 0; i < pq().PQntuples(r); ++i) {
        std::vector<ValeurPg> ligne;
        for (int j = 0; j < pq().PQnfields(r); ++j)
          ligne.push_back(pq().PQgetisnull(r, i, j) ? ValeurPg() : ValeurPg(pq().PQgetvalue(r, i, j)));
        lignes->push_back(std::move(ligne));
      }
    }
    pq().PQclear(r);
    panne_ = PannePg::aucune;
    return true;
  }
  // The SQLSTATE lives in the result: keep a copy before the result is freed.
  const char* champ_etat = pq().PQresultErrorField(r, PG_DIAG_SQLSTATE);
  const std::string etat = champ_etat ? champ_etat : "";
  erreur_ = premiere_ligne(r ? pq().PQresultErrorMessage(r) : pq().PQerrorMessage(etat_->c));
  pq().PQclear(r);
  if (pq().PQstatus(etat_->c) != CONNECTION_OK) {  // the server went away: reconnect later
    panne_ = PannePg::passagere;
    erreur_ = formater(traduire("connexion au serveur perdue : %s"), premiere_ligne(pq().PQerrorMessage(etat_->c)).c_str());
    fermer();
  } else {
    // Serialisation failures and the like pass; a refused right does not.
    const std::string classe = etat.substr(0, 2);
    panne_ = classe == "40" || classe == "57" || classe == "08" ? PannePg::passagere : PannePg::durable;
  }
  return false;
}

std::string element_tableau_pg(const std::string& texte) {
  std::string s = "\"";
  for (char c : texte) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

}  // namespace plat
