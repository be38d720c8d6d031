// The options of the records and of the school, their table for the
// platform's reader of options, and the program's usage text.
#include "shell/options_resultats.h"

#include "langue/langue.h"

// Ties option names to the fields that hold their values, so that the platform's reader can fill
// them without knowing what they mean. Each table entry points into the single global object
// defined here, either at a bool for a switch or at a string for a value, and says whether the
// command line, a settings file or both may set it. LIGNE_DE_COMMANDE hands the platform that
// table, its length, the usage text and the function that puts the fields back to their defaults.
// The command and school code then reads the same object, so it must run after the options are
// read.
OptionsResultats options_resultats;

namespace {

// N_ marks the text for translation without translating it here: this constant is set before
// --language has been read. Nothing links the text to TABLE, so an option added there needs its
// line here by hand.
const char* const USAGE = N_(
    "usage : boulier [options]\n"
    "  --adapter=vga|ega|cga  carte graphique imitée (vga par défaut)\n"
    "  --fullscreen           plein écran (F11 ou Alt+Entrée pour basculer)\n"
    "  --scale=N              fenêtre N fois la taille de l'écran imité, moins si le bureau\n"
    "                         est plus petit\n"
    "  --speed=F              vitesse du dessin (1 par défaut, 0 instantané)\n"
    "  --soft-keys            touches à toucher à côté de l'écran (écran tactile sans clavier)\n"
    "  --mute                 sans son\n"
    "  --volume=N             volume du haut-parleur, de 0 à 100 (50 par défaut)\n"
    "  --seed=N               graine du générateur aléatoire\n"
    "  --headless             sans fenêtre ni son, horloge virtuelle\n"
    "  --keys=FICHIER         touches à taper (\"-\" : entrée standard)\n"
    "  --trace=FICHIER        journal des événements (\"-\" : sortie standard)\n"
    "  --shots=DOSSIER        une image PNG à chaque attente de touche\n"
    "  --eleve=NOM            enregistre les résultats de l'élève NOM\n"
    "  --base=FICHIER         base des résultats (sans --headless : celle de\n"
    "                         $XDG_DATA_HOME/boulier/ par défaut ; avec : aucune)\n"
    "  --eleves               liste les élèves de la base\n"
    "  --rapport=FICHIER      écrit le rapport des résultats (.html ou .csv)\n"
    "  --supprimer-eleve=NOM  efface l'élève NOM et tous ses résultats\n"
    "  --importer-classe=FICHIER ajoute les élèves d'une liste (un nom par ligne, ou CSV)\n"
    "  --importer=FICHIER     ajoute les résultats exportés par la page (sans doublon)\n"
    "  --liste-classe         ouvre d'abord l'écran qui importe la liste de la classe\n"
    "  --hacher-code          lit le code de l'enseignant et écrit sa ligne de réglages\n"
    "  --reglages=FICHIER     lit ce fichier de réglages au lieu des habituels (même avec --headless)\n"
    "  --voice, --voice=beads lit chaque écran à voix haute ; beads : aussi chaque tige touchée\n"
    "  --serveur=URI          le serveur de l'école (URI de connexion PostgreSQL)\n"
    "  --classe=NOM           la classe des élèves\n"
    "  --language=fr|en       langue des textes et de la voix (sinon celle de\n"
    "                         LANGUAGE, LC_ALL, LC_MESSAGES ou LANG ; français par défaut)\n"
    "  --help, --version\n"
    "--fullscreen, --mute, --soft-keys et --voice prennent aussi =oui ou =non.\n"
    "Sans --headless ni --reglages, les réglages sont lus avant la ligne de commande, qui l'emporte :\n"
    "  /etc/boulier/boulier.conf, /etc/boulier/serveur.conf, puis\n"
    "  $XDG_CONFIG_HOME/boulier/boulier.conf et serveur.conf (~/.config par défaut).\n");

// Never the code itself, which anyone reading the file would learn.
std::string code_en_clair(const std::string& v) {
  // Returns "" to accept the value, or else the reason for refusing it. Only the first character
  // is tested, so an empty value is refused too, while "$" followed by anything passes;
  // verifier_les_options later checks that the hash can be read.
  return v[0] == '$' ? ""
                     : traduire("le code de l'enseignant s'écrit haché : mettez ici la ligne que donne boulier "
                                "--hacher-code");
}

// TABLE stores addresses of this object's members, so the object has to stay in place for the
// whole run.
OptionsResultats& r = options_resultats;
// Both are true so that an entry reads as words: LIGNE, !FICHIER gives true, false, meaning the
// command line only.
const bool LIGNE = true, FICHIER = true;  // where an option may be given

// The commands, and the learner a run records for, stay on the command
// line; the database, the server and the class may come from a file, the
// teacher's code, a hash, only from one, and a school's code stays.
const OptionDuProgramme TABLE[] = {
    {"eleve", LIGNE, !FICHIER, nullptr, &r.eleve},
    {"base", LIGNE, FICHIER, nullptr, &r.base},
    {"eleves", LIGNE, !FICHIER, &r.eleves, nullptr},
    {"rapport", LIGNE, !FICHIER, nullptr, &r.rapport},
    {"supprimer-eleve", LIGNE, !FICHIER, nullptr, &r.supprimer_eleve},
    {"importer-classe", LIGNE, !FICHIER, nullptr, &r.importer_classe},
    {"importer", LIGNE, !FICHIER, nullptr, &r.importer},
    {"liste-classe", LIGNE, !FICHIER, &r.liste_classe, nullptr},
    {"hacher-code", LIGNE, !FICHIER, &r.hacher_code, nullptr},
    {"serveur", LIGNE, FICHIER, nullptr, &r.serveur, nullptr, &r.serveur_lu_dans},
    {"classe", LIGNE, FICHIER, nullptr, &r.classe},
    {"code-enseignant", !LIGNE, FICHIER, nullptr, &r.code_enseignant, code_en_clair, nullptr,
     N_("le code de l'enseignant est celui de %s, cette ligne est ignorée")},
};

// Assigns over the existing object, so the pointers in TABLE stay valid; strings become empty and
// switches false, serveur_lu_dans included.
void remettre_options_resultats() { options_resultats = OptionsResultats(); }

}  // namespace

// The length is computed from the array, now 12 entries, so it follows any addition. The extern
// declaration in the header gives this const external linkage; without it the name would stay
// local to this source.
const OptionsDuProgramme LIGNE_DE_COMMANDE = {TABLE, sizeof TABLE / sizeof TABLE[0], USAGE, remettre_options_resultats};
