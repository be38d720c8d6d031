// Speech under the program: the screen model the drawing core feeds, the
// readings at key waits and at the end of title pages, their `say` trace
// events and the backend's voice. Without --voice none of it runs.
#pragma once

#include <string>

struct Evenement;

namespace plat {

void parole_remettre();                  // at machine_demarrer: on or off as opts.voice says
void parole_mode(int largeur, int hauteur);  // a mode opened: an empty screen
void parole_texte(const Evenement& e);   // a text drawn (its trace event)
void parole_effacer(int gauche, int haut, int droite, int bas);  // a viewport cleared, screen coordinates
void parole_attente();                   // the program waits for a key: the screen is read
void parole_touche();                    // a key or a tap came: speech stops at once
void parole_finir();                     // the program ended: its last words are let to finish
void parole_tige(int rang, int valeur);  // a bead touched (--voice=beads)
void parole_signe(int rang);             // the caret drawn under a rod (--voice=beads)

}  // namespace plat
