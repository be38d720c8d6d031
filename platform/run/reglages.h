// The settings files: "key = value" lines that give a run its defaults.
// The school's machines have theirs in /etc/boulier/, each user may have
// their own in $XDG_CONFIG_HOME/boulier/; the command line wins over both.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/run/options.h"

// Where the school's machines keep their settings.
extern const char* const DOSSIER_REGLAGES_ECOLE;  // "/etc/boulier"

// The files read, in order, the later winning: in the school's folder and
// then in the user's, boulier.conf (every setting) and serveur.conf (the
// same format, meant for the lines of the school's server). The user's
// folder is $XDG_CONFIG_HOME/boulier, or ~/.config/boulier.
std::vector<std::string> fichiers_reglages(const std::string& dossier_ecole);

// Reads the settings of one file's text (its name, for messages and for
// where a value was read, in nom) into o and the program's options. A bad
// line is told in avis, naming the file and the line, and the rest is still
// read. ecole: the file is the school's; a setting it keeps from the user's
// files (as the teacher's code) is then added to gardes.
void lire_reglages(const std::string& texte, const std::string& nom, bool ecole, Options& o,
                   std::set<std::string>& gardes, std::vector<std::string>& avis);

// Reads the files that exist among fichiers, in order; a file that exists but
// cannot be read is told in avis as well.
void lire_fichiers_reglages(const std::vector<std::string>& fichiers, const std::string& dossier_ecole,
                            Options& o, std::vector<std::string>& avis);

// The whole start: the command line first checked, then the settings files
// (the one --reglages names instead, if any; none for --headless without
// it, whose runs depend on nothing but their command line), each message
// on one line of standard error, then the command line over them. Returns
// what lire_options returns.
int lire_reglages_et_options(int argc, char** argv, Options& o);
