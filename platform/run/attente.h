// The one path every wait takes (delay, key wait, pace flush, present), and
// what the console calls need of the machine.
#pragma once

#include <cstdint>

namespace plat {

double horloge();               // ms since the start (virtual when headless)
// Tests: the real clock read from maintenant (ms) instead of the steady
// clock, so that a window's waits run on a clock the test drives; nullptr
// gives the steady clock back.
void regler_horloge_reelle(double (*maintenant)());
void attendre_ms(double ms);    // the owed drawing time, then ms more
void attendre_touche();         // returns when a code is queued
void sonder();                  // a look at events and typed-ahead keys, no wait
// A clear: a new screen is being drawn, until the next key wait; the taps
// made before it is drawn are not read on it.
void ecran_nouveau();
void touche_lue(int code);      // getch returned code: trace, and @N keys count from now
void haut_parleur(unsigned hz); // 0 silences; traced
bool graine_imposee(uint32_t* graine);  // --seed=N given

}  // namespace plat
