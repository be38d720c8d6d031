// The settings files: what a line sets, what a bad line says, the order of
// the files, and the command line over them in the real program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/run/reglages.h"
#include "shell/options_resultats.h"
#include "tests/outils.h"

namespace {

// The program's options are read with the run's while this lives.
struct OptionsDuTuteur {
  // The program's options live in the global options_resultats, which outlives any one test, so
  // they are reset here as well as on the way out and no test depends on what ran before it.
  OptionsDuTuteur() {
    options_du_programme(&LIGNE_DE_COMMANDE);
    remettre_options_du_programme();
  }
  // Passing nullptr unregisters the table: from then on the reader refuses the program's switches,
  // which the end of LeServeurGardeLeFichierQuiLeDonne relies on.
  ~OptionsDuTuteur() {
    remettre_options_du_programme();
    options_du_programme(nullptr);
  }
};

// One settings text with its expected outcome. The predicate receives only the run's Options; a
// case about the program's options reads the global options_resultats instead.
struct CasLigne {
  const char* texte;
  std::function<bool(const Options&)> attendu;  // options_resultats: the program's
  std::vector<std::string> avis;  // each after "f.conf, ligne N : "
};

TEST(Reglages, ChaqueLigneRegleOuDitPourquoi) {
  // Left untouched as the reference for a refused value: the case with volume = 300 captures it
  // and expects the volume to be still the default.
  const Options defaut;
  const CasLigne CAS[] = {
      {"adapter = ega\nvolume=30\n", [](const Options& o) { return o.adapter == Adaptateur::ega && o.volume == 30; }, {}},
      {"# un commentaire\n\n   mute = oui  \r\nfullscreen = non\n",
       [](const Options& o) { return o.mute && !o.fullscreen; }, {}},
      {"classe = \"CE2 B\"\nserveur = postgresql://ecole/boulier?sslmode=verify-full\n",
       [](const Options&) { return options_resultats.classe == "CE2 B" && options_resultats.serveur == "postgresql://ecole/boulier?sslmode=verify-full"; },
       {}},
      {"\xEF\xBB\xBFvoice = beads\nlanguage = en\n",
       [](const Options& o) { return o.voice == Parole::perles && o.language == "en"; }, {}},
      {"volume = 20\nvolume = 40\n", [](const Options& o) { return o.volume == 40; }, {}},
      // A bad line is told, and the lines after it are still read.
      {"couleur = rouge\nvolume = 20\n", [](const Options& o) { return o.volume == 20; },
       {"ligne 1 : réglage inconnu : couleur"}},
      {"volume = 300\nmute = peut-être\nscale = 2\n",
       [&](const Options& o) { return o.volume == defaut.volume && !o.mute && o.scale == 2; },
       {"ligne 1 : valeur invalide pour volume : 300", "ligne 2 : valeur invalide pour mute : peut-être (oui ou non)"}},
      {"fullscreen\n[boulier]\n", [](const Options& o) { return !o.fullscreen; },
       {"ligne 1 : « fullscreen » n'est pas de la forme clé = valeur",
        "ligne 2 : « [boulier] » n'est pas de la forme clé = valeur"}},
      {"serveur =\nvoice = fort\n", [](const Options& o) { return options_resultats.serveur.empty() && o.voice == Parole::aucune; },
       {"ligne 1 : valeur manquante pour serveur", "ligne 2 : valeur invalide pour voice : fort"}},
      // The teacher's code only as a hash.
      {"code-enseignant = 1234\n", [](const Options&) { return options_resultats.code_enseignant.empty(); },
       {"ligne 1 : le code de l'enseignant s'écrit haché : mettez ici la ligne que donne boulier --hacher-code"}},
      // What only the command line does stays there.
      {"keys = touches.txt\nheadless = oui\neleves = oui\n",
       [](const Options& o) { return o.keys.empty() && !o.headless && !options_resultats.eleves; },
       {"ligne 1 : réglage inconnu : keys", "ligne 2 : réglage inconnu : headless", "ligne 3 : réglage inconnu : eleves"}},
  };
  for (const CasLigne& c : CAS) {
    // Built anew for each case, because options_resultats would otherwise carry over: the case
    // with an empty "serveur =" expects no address, though an earlier case set one.
    const OptionsDuTuteur tuteur;
    Options o;
    std::set<std::string> gardes;
    std::vector<std::string> avis;
    lire_reglages(c.texte, "f.conf", false, o, gardes, avis);
    // Must run while tuteur is alive, since its destructor resets the options that some predicates
    // look at.
    EXPECT_TRUE(c.attendu(o)) << c.texte;
    std::vector<std::string> attendus;
    // The table's messages already hold their line number, so only the file name is added: "ligne
    // 1 : réglage inconnu : couleur" becomes "f.conf, ligne 1 : réglage inconnu : couleur".
    for (const std::string& a : c.avis) attendus.push_back("f.conf, " + a);
    // The whole list is compared, so an extra message or a changed order fails too, and a case
    // with an empty list demands silence.
    EXPECT_EQ(avis, attendus) << c.texte;
  }
}

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and the
// file closed before the caller goes on. The folder must already exist, as ofstream creates none.
void ecrire(const std::string& chemin, const std::string& texte) { std::ofstream(chemin) << texte; }

// Sets an environment variable for the length of a scope, or removes it when the value is null,
// then puts back what was there. Tests in one process share the environment, so a change left
// behind would reach the next ones.
struct Environnement {
  const char* nom;
  // A copy, not the pointer from getenv, which a later setenv or unsetenv may invalidate.
  std::string avant;
  // Tells a variable that was absent from one that was set but empty; an empty avant alone could
  // not.
  bool avait;
  // The old value is saved before the change. Only the pointer to the name is kept, so the name
  // must outlive the object; the callers pass literals.
  Environnement(const char* n, const char* valeur) : nom(n), avait(getenv(n) != nullptr) {
    if (avait) avant = getenv(n);
    if (valeur) setenv(n, valeur, 1);
    else unsetenv(n);
  }
  ~Environnement() {
    if (avait) setenv(nom, avant.c_str(), 1);
    else unsetenv(nom);
  }
};

TEST(Reglages, LesFichiersDeLUtilisateurSuiventCeuxDeLEcole) {
  const DossierTemporaire d;
  const std::string ecole = d / "etc", perso = d / "config";
  mkdir(ecole.c_str(), 0700);
  mkdir(perso.c_str(), 0700);
  // mkdir makes a single level, so perso has to be created before the folder inside it.
  mkdir((perso + "/boulier").c_str(), 0700);
  ecrire(ecole + "/boulier.conf", "volume = 10\nadapter = ega\ncode-enseignant = $y$ECOLE\n");
  ecrire(ecole + "/serveur.conf", "serveur = postgresql://ecole/boulier\nclasse = CM1\n");
  ecrire(perso + "/boulier/boulier.conf", "volume = 20\ncode-enseignant = $y$ELEVE\n");
  mkdir((perso + "/boulier/serveur.conf").c_str(), 0700);  // where a file should be

  // In place before fichiers_reglages is called, since the user's paths are derived from it, and
  // kept until the end of the test.
  const Environnement xdg("XDG_CONFIG_HOME", perso.c_str());
  const std::vector<std::string> fichiers = fichiers_reglages(ecole);
  // School files come first so that the user's, read later, override them. The paths are listed
  // without regard to what is there: the last one is a folder and still appears.
  EXPECT_EQ(fichiers, (std::vector<std::string>{ecole + "/boulier.conf", ecole + "/serveur.conf",
                                                perso + "/boulier/boulier.conf", perso + "/boulier/serveur.conf"}));
  const OptionsDuTuteur tuteur;
  Options o;
  std::vector<std::string> avis;
  lire_fichiers_reglages(fichiers, ecole, o, avis);
  // The volume goes from the school's 10 to the user's 20, while the adapter, given only by the
  // school, stays ega.
  EXPECT_EQ(o.volume, 20);
  EXPECT_EQ(o.adapter, Adaptateur::ega);
  EXPECT_EQ(options_resultats.serveur, "postgresql://ecole/boulier");
  EXPECT_EQ(options_resultats.classe, "CM1");
  // A learner's own file does not replace the teacher's code of the school.
  EXPECT_EQ(options_resultats.code_enseignant, "$y$ECOLE");
  // Messages follow the order of the files, and neither problem stops the reading. The first names
  // /etc/boulier even though the school's folder is a temporary one here.
  EXPECT_EQ(avis, (std::vector<std::string>{
                      perso + "/boulier/boulier.conf, ligne 2 : le code de l'enseignant est celui de /etc/boulier, "
                              "cette ligne est ignorée",
                      "réglages illisibles : " + perso + "/boulier/serveur.conf (c'est un dossier)"}));
}

// The program's options go through the same reader: where the school's
// server was read is kept for its messages (a file's unusable address lets
// the tutor start, the command line's does not), even when a later file
// repeats the address; and the platform alone knows none of them.
TEST(Reglages, LeServeurGardeLeFichierQuiLeDonne) {
  const DossierTemporaire d;
  const std::string a = d / "a.conf", b = d / "b.conf";
  ecrire(a, "serveur = postgresql://ecole/boulier\n");
  ecrire(b, "serveur = postgresql://ecole/boulier\nclasse = CM1\n");
  {
    const OptionsDuTuteur tuteur;
    Options o;
    std::vector<std::string> avis;
    lire_fichiers_reglages({a, b}, d / "etc", o, avis);
    // Both files give the same address; the last one to give it is recorded, hence b and not a.
    EXPECT_EQ(options_resultats.serveur_lu_dans, b);
    EXPECT_EQ(options_resultats.classe, "CM1");
    EXPECT_TRUE(avis.empty());
  }
  struct Cas {
    std::vector<std::string> options;
    std::string serveur, lu_dans;
  };
  // The last two cases swap the order of the switches: the command line's address wins either way,
  // and the recorded file is then empty because no file supplied the address in use.
  const Cas CAS[] = {
      {{"--reglages=" + a}, "postgresql://ecole/boulier", a},
      {{"--reglages=" + a, "--serveur=postgresql://autre/boulier"}, "postgresql://autre/boulier", ""},
      {{"--serveur=postgresql://autre/boulier", "--reglages=" + a}, "postgresql://autre/boulier", ""},
  };
  for (const Cas& c : CAS) {
    const OptionsDuTuteur tuteur;
    // A headless run skips the usual settings files, so those of the machine running the tests
    // cannot interfere; a file named with --reglages is still read.
    std::vector<std::string> args = {"boulier", "--headless", "--keys=/dev/null"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and must not
    // change after it.
    for (std::string& x : args) argv.push_back(&x[0]);
    Options o;
    ASSERT_EQ(lire_reglages_et_options((int)argv.size(), argv.data(), o), -1) << c.options.back();
    EXPECT_EQ(options_resultats.serveur, c.serveur) << c.options.back();
    EXPECT_EQ(options_resultats.serveur_lu_dans, c.lu_dans) << c.options.back();
  }
  // Every OptionsDuTuteur is gone by now, so --eleve, accepted while one lives, is refused with
  // status 2.
  Options seule;
  std::string a0 = "boulier", a1 = "--eleve=Léa";
  char* argv[] = {&a0[0], &a1[0]};
  EXPECT_EQ(lire_options(2, argv, seule), 2);
}

TEST(Reglages, SansXdgConfigHomeLeDossierDeLUtilisateurEstDansHome) {
  struct Cas {
    const char* xdg;
    const char* home;
    std::vector<std::string> utilisateur;
  };
  // An unset, empty or relative XDG_CONFIG_HOME falls back to .config under HOME, and an absolute
  // one is used as it is. With neither variable, only the school's two files remain.
  const Cas CAS[] = {
      {nullptr, "/home/lea", {"/home/lea/.config/boulier/boulier.conf", "/home/lea/.config/boulier/serveur.conf"}},
      {"", "/home/lea", {"/home/lea/.config/boulier/boulier.conf", "/home/lea/.config/boulier/serveur.conf"}},
      {"relatif", "/home/lea", {"/home/lea/.config/boulier/boulier.conf", "/home/lea/.config/boulier/serveur.conf"}},
      {"/x", "/home/lea", {"/x/boulier/boulier.conf", "/x/boulier/serveur.conf"}},
      {nullptr, nullptr, {}},
  };
  for (const Cas& c : CAS) {
    const Environnement xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
    std::vector<std::string> attendus = {"/e/boulier.conf", "/e/serveur.conf"};
    attendus.insert(attendus.end(), c.utilisateur.begin(), c.utilisateur.end());
    // The null case needs a text of its own, since a null char pointer must not be streamed.
    EXPECT_EQ(fichiers_reglages("/e"), attendus) << (c.xdg ? c.xdg : "(rien)");
  }
}

// The program's options on the command line: the same switches and
// messages as the run's, and the teacher's code refused there.
TEST(Reglages, LesOptionsDuProgrammeSurLaLigneDeCommande) {
  struct Cas {
    std::vector<std::string> options;
    int statut;
  };
  // In the accepted case --eleves=non follows --eleves and wins, so eleves ends up false. The
  // refusals cover a bad yes or no, a missing value, an empty one, the teacher's code, and
  // serveur_lu_dans, which is a field but not a switch.
  const Cas CAS[] = {
      {{"--eleves", "--eleves=non", "--liste-classe=oui", "--eleve=Léa", "--classe=CM1"}, -1},
      {{"--eleves=peut-être"}, 2}, {{"--eleve"}, 2}, {{"--rapport="}, 2},
      {{"--code-enseignant=$y$CODE"}, 2}, {{"--serveur_lu_dans=x"}, 2},
  };
  for (const Cas& c : CAS) {
    const OptionsDuTuteur tuteur;
    std::vector<std::string> args = {"boulier"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::vector<char*> argv;
    for (std::string& x : args) argv.push_back(&x[0]);
    Options o;
    EXPECT_EQ(lire_options((int)argv.size(), argv.data(), o), c.statut) << c.options[0];
    if (c.statut == -1) {
      EXPECT_TRUE(!options_resultats.eleves && options_resultats.liste_classe && options_resultats.eleve == "Léa" &&
                  options_resultats.classe == "CM1");
    }
  }
  const OptionsDuTuteur tuteur;
  Options o;
  // regler returns its message. The second argument is the name quoted in it, the third says
  // whether a value was given, and the fifth is the file, empty for the command line.
  EXPECT_EQ(regler("eleves", "--eleves", true, "peut-être", "", o),
            "valeur invalide pour --eleves : peut-être (oui ou non)");
  EXPECT_EQ(regler("eleve", "--eleve", false, "", "", o), "valeur manquante pour --eleve");
  EXPECT_EQ(regler("code-enseignant", "code-enseignant", true, "1234", "f.conf", o),
            "le code de l'enseignant s'écrit haché : mettez ici la ligne que donne boulier --hacher-code");
  // The refused code was not stored either.
  EXPECT_EQ(options_resultats.code_enseignant, "");
}

// A switch a file turned on, turned off again on the command line.
TEST(Reglages, LesInterrupteursPrennentOuiOuNon) {
  Options o;
  // Set by hand to stand for what a settings file would have turned on before the command line is
  // read.
  o.mute = o.fullscreen = true;
  o.voice = Parole::perles;
  std::string a0 = "boulier", a1 = "--mute=non", a2 = "--fullscreen=non", a3 = "--voice=non", a4 = "--soft-keys=oui";
  char* argv[] = {&a0[0], &a1[0], &a2[0], &a3[0], &a4[0]};
  ASSERT_EQ(lire_options(5, argv, o), -1);
  EXPECT_FALSE(o.mute || o.fullscreen);
  EXPECT_EQ(o.voice, Parole::aucune);
  EXPECT_TRUE(o.soft_keys);
}

// The program itself: the user's settings, a bad line told on the error
// output, the command line winning, and a headless run reading no settings.
TEST(Reglages, LaLigneDeCommandeLEmporte) {
  const DossierTemporaire d;
  mkdir((d / "boulier").c_str(), 0700);
  std::string rien;
  // Each run leaves a database holding a single learner, so the name listed later shows which
  // database was opened.
  for (const char* eleve : {"Léa", "Zoé"})
    ASSERT_EQ(executer(programme() + " --headless --keys=/dev/null --base=" + d / eleve + ".sqlite --eleve=" + eleve, rien), 0);
  ecrire(d / "boulier/boulier.conf", "couleur = rouge\nbase = " + d / "Léa.sqlite\n");
  // The variables are given to the child process only. The donnees folder is never created here,
  // so the default database cannot exist.
  const std::string env = "env XDG_CONFIG_HOME=" + d.chemin + " XDG_DATA_HOME=" + d / "donnees" + " ";
  struct Cas {
    std::string options, liste;
    int statut;
  };
  // Headless, the settings' database is not read: the default one is, and
  // there is none.
  const Cas CAS[] = {{"--eleves", "Léa\n", 0}, {"--eleves --base=" + d / "Zoé.sqlite", "Zoé\n", 0},
                     {"--headless --eleves", "", 1}};
  for (const Cas& c : CAS) {
    std::string sortie;
    EXPECT_EQ(executer(env + programme() + " " + c.options + " 2>" + d / "erreurs", sortie), c.statut) << c.options;
    EXPECT_EQ(sortie, c.liste) << c.options;
    std::ifstream f(d / "erreurs");
    const std::string erreurs((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Only the runs without --headless read the settings file, so only they report its bad line;
    // the headless one complains of the missing default database instead.
    const bool lu = c.options.find("--headless") == std::string::npos;
    EXPECT_EQ(erreurs, lu ? "boulier: " + d / "boulier/boulier.conf, ligne 1 : réglage inconnu : couleur\n"
                          : "boulier: la base " + d / "donnees/boulier/resultats.sqlite n'existe pas\n")
        << c.options;
  }
}

// A settings file named on the command line and not there is told in the
// tutor's language, as every other line about the settings is.
TEST(Reglages, UnFichierNommeAbsentEstDitDansLaLangueDuTuteur) {
  const DossierTemporaire d;
  const std::string absent = d / "absent.conf";
  struct Cas {
    const char* langue;
    std::string erreurs;
  };
  const Cas CAS[] = {{"fr", "boulier: réglages illisibles : " + absent + " (un dossier du chemin n'existe pas)\n"},
                     {"en", "boulier: cannot read the settings: " + absent + " (a folder of the path does not exist)\n"}};
  for (const Cas& c : CAS) {
    std::string sortie;
    // Status 0 is expected: a missing settings file is reported but does not stop the run.
    EXPECT_EQ(executer(programme() + " --headless --keys=/dev/null --language=" + c.langue + " --reglages=" + absent +
                           " 2>" + d / "erreurs",
                       sortie),
              0);
    std::ifstream f(d / "erreurs");
    // The whole error output is compared, so the message must come once, in the chosen language,
    // with nothing around it.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), c.erreurs) << c.langue;
  }
}

}  // namespace
