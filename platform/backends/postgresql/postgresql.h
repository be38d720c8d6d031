// The school's PostgreSQL server as the records reach it: one connection
// through libpq, queries whose every value is a bound parameter, and the
// failures told in one French line each. Only this room includes libpq.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// A parameter of a query: text in PostgreSQL's input form, or NULL.
using ValeurPg = std::optional<std::string>;

// The rows of a query, each cell as text; a NULL cell is std::nullopt.
using LignesPg = std::vector<std::vector<ValeurPg>>;

// Why a connection or a query failed: worth trying again later (the server
// is away, the network down), or not until someone changes something (a
// wrong password, an unknown host, a certificate that does not match).
enum class PannePg { aucune, passagere, durable };

class ConnexionPg {
 public:
  ConnexionPg();
  ~ConnexionPg();
  ConnexionPg(const ConnexionPg&) = delete;
  ConnexionPg& operator=(const ConnexionPg&) = delete;

  // A libpq URI or "key=value" string that may be used: "" when it is, else
  // the French reason (it does not parse, or it holds a password, which
  // belongs in libpq's password file or environment).
  static std::string verifier_adresse(const std::string& adresse);

  // Connects (within a few seconds at most). False with erreur() and
  // panne() set: one French line naming the cause.
  bool ouvrir(const std::string& adresse);
  void fermer();
  bool ouverte() const;

  // Runs sql ($1, $2... for the parameters) and keeps its rows in lignes
  // when given. False with erreur() and panne() set; a connection that broke
  // is closed, to be opened again.
  bool executer(const std::string& sql, const std::vector<ValeurPg>& parametres,
                LignesPg* lignes = nullptr);

  const std::string& erreur() const { return erreur_; }
  PannePg panne() const { return panne_; }

 private:
  struct Etat;
  std::unique_ptr<Etat> etat_;
  std::string erreur_;
  PannePg panne_ = PannePg::aucune;
};

// Text as an element of a PostgreSQL array literal: quoted, with its
// quotes and backslashes escaped ("{" + elements joined by "," + "}").
std::string element_tableau_pg(const std::string& texte);

}  // namespace plat
