// The reading rules: what a screen shows (the texts drawn on it, with their
// place, font and colour) turned into what a teacher would say, in reading
// order, and the screen model that decides when a screen is read.
#pragma once

#include <string>
#include <vector>

namespace parole {

// A text as it was drawn: the same data as the trace's text events.
struct Texte {
  int x = 0, y = 0, w = 0, h = 0;  // screen position and extent of its box
  int font = 0, size = 0, color = 0;
  int vp[4] = {0, 0, 0, 0};        // the clipping viewport on the screen
  std::string s;                   // UTF-8
};

// One line of the screen said as a teacher says it: ordinals, operators,
// key names, menu markers, headings in capitals.
std::string dire_ligne(const std::string& ligne);

// The sentences of a screen of largeur x hauteur pixels holding these texts,
// in reading order: headings, lines of the page and of the text area from
// top to bottom (a sentence per line of meaning, a table row by row, each
// value after its heading), then the top bar's key hints. Decorations are
// left out.
std::vector<std::string> lire_ecran(const std::vector<Texte>& textes, int largeur, int hauteur);

// Sentences joined into the one text handed to the synthesiser.
std::string joindre(const std::vector<std::string>& phrases);

// A rod's value with its place: rang 0 is the units ("unités : sept").
std::string dire_tige(int rang, int valeur);

// The rods the caret points at, by place ("Colonne des dizaines.").
std::string dire_colonnes(const std::vector<int>& rangs);

// What the screen shows, fed by every text drawn and every viewport cleared,
// and what is to be said when the program waits for a key or leaves a title
// page. Each call returns the text to say, "" for nothing.
class Lecteur {
 public:
  void ouvrir(int largeur, int hauteur);  // a new mode: nothing shown
  void texte(const Texte& t);
  // A viewport cleared (screen coordinates, inclusive). Clearing the whole
  // screen after a dotted border ends a title page: it is read then, once,
  // with the screens of the opening animation shown since the last reading.
  std::string effacer(int gauche, int haut, int droite, int bas);
  // The caret drawn under the rod of that place (with the beads' voice).
  void signe(int rang);
  // A key wait: the whole screen when it is new since the last reading,
  // otherwise only the sentences that were not said then, after the rods
  // the caret points at when they changed.
  std::string attente();

 private:
  int largeur_ = 0, hauteur_ = 0;
  std::vector<Texte> affiches_;                // on the screen now
  std::vector<std::vector<Texte>> non_lues_;   // whole screens cleared unread
  std::vector<std::string> dernieres_;         // the sentences of the last reading, with their places
  bool ecran_neuf_ = true;                     // whole screen cleared since then
  std::vector<Texte> lus_;                     // what the screen showed at the last key wait
  std::vector<int> signes_;                    // rods the caret was drawn under since then
  std::vector<int> signes_dits_;               // and those last said
};

}  // namespace parole
