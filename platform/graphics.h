// The graphics, keyboard, time and speaker calls the program makes.
// Every procedure of the program draws, reads keys and sounds through these
// calls only; nothing outside platform/ includes SDL. Names and argument
// orders are those of the old PC graphics and console libraries. The last
// section, marked, holds the platform's own calls, beyond those libraries.
// This header is all the program includes of the platform (the include
// check, tests/layers/verifier_inclusions.sh, holds it to that); the program's top
// alone also starts the machine (platform/run/machine.h).
#pragma once

#include <cstdint>
#include <string>

// ---- Built-in drivers and fonts, registered by DEBUT (never loaded from disk)
extern int CGA_driver_far[];    // the two-colour 640x200 adapter
extern int EGAVGA_driver[];     // the 16-colour 640x350 and 640x480 adapters
extern int triplex_font_far[];  // stroked font 1
extern int small_font_far[];    // stroked font 2
int registerfarbgidriver(void* driver);  // 0 or more: accepted
int registerbgidriver(void* driver);
int registerfarbgifont(void* font);      // the font number

// ---- Graphics mode
enum { DETECT = 0 };
enum { grOk = 0, grNotDetected = -2 };
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();                          // last error, reset to 0 when read
void getaspectratio(int* xasp, int* yasp);  // yasp is 10000
int getmaxx();                              // largest x of the mode
int getmaxy();                              // largest y of the mode
void closegraph();                          // back to "text mode"

// ---- Viewports and colours
void setviewport(int left, int top, int right, int bottom, int clip);
struct viewporttype {
  int left, top, right, bottom;  // on the screen
  int clip;
};
void getviewsettings(struct viewporttype* viewport);
void clearviewport();                        // fills the viewport with colour 0
void setcolor(int color);                    // taken modulo 16
int getcolor();
void setlinestyle(int linestyle, unsigned upattern, int thickness);

// ---- Stroked text: font 1 triplex, 2 small; size 0 is the user size
void settextstyle(int font, int direction, int charsize);
struct textsettingstype {
  int font, direction, charsize;
};
void gettextsettings(struct textsettingstype* texttypeinfo);  // what settextstyle last set
void setusercharsize(int multx, int divx, int multy, int divy);
int textwidth(const char* s);   // s is UTF-8
int textheight(const char* s);
void outtextxy(int x, int y, const char* s);  // top-left corner at (x, y)

// ---- Figures (viewport-relative, clipped to the viewport)
void bar(int left, int top, int right, int bottom);  // solid, highest colour
void moveto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
void fillellipse(int x, int y, int xradius, int yradius);

// ---- Images: placed from the viewport's origin, clipped only to the screen
enum { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2 };
unsigned imagesize(int left, int top, int right, int bottom);  // bytes
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// ---- Keyboard: one code a read, an extended key as 0 then its scan code.
// The keys of the main block's digit row give their digit whatever the
// layout; lire_caractere gives instead the character the layout typed ("-"
// on the 6 key of a French keyboard), for the reads that take characters.
int getch();
int lire_caractere();
int lire_code_et_caractere(int& caractere);  // one read, both: a screen taking digits and signs
int kbhit();

// ---- Skipping a show. While armed, a wait that finds Esc typed (or a skip
// asked for by a tap) reads that Esc and throws Saut; keys typed after it
// stay queued for the next reads.
struct Saut {};
void armer_saut(bool arme);

// ---- Time and sound. The console library's sleep() and time() are named
// pc_sleep and pc_time here, since the C library owns those names.
void delay(unsigned milliseconds);
void pc_sleep(unsigned seconds);
long pc_time();                   // calendar time in seconds
void sound(unsigned frequency);   // speaker on, square wave
void nosound();

// ---- Speech, beyond the old libraries: with --voice=beads, a rod's new
// value is said with its place (rang 0: the units), and the rods the caret
// is drawn under; otherwise nothing.
void annonce_tige(int rang, int valeur);
void annonce_signe(int rang);
// With --voice, a line said at once as the reading rules say a line, where
// no key is awaited (a number shown for a moment), in place of what was
// being said; then, for the voices that speak, a wait until it is said,
// within max_ms, the window's events answered meanwhile.
void annonce_ligne(const char* ligne);
void attendre_parole(unsigned max_ms);

// ---- The C library's generator of the old compilers: 0 to 32767, the same
// sequence on every machine for a given seed.
void pc_srand(unsigned seed);
int pc_rand();

// ==== The platform's own calls, beyond the old libraries ====================

// ---- Key codes: what getch returns for Enter, Esc, the arrows ...
#include "platform/keys/codes_touches.h"

// ---- Pointer zones (core/zones.cpp), in the style of the graphics calls.
// A tap in the rectangle types codes[0] .. codes[n-1], as getch returns them
// (an extended key: 0, then its scan code). Placed from the viewport's
// origin like an image, clipped only to the screen. Where zones overlap, the
// latest declared wins.
void setzone(int left, int top, int right, int bottom, const int* codes, int n);
// The mark of a page that takes any key (its arrow, its "une touche"): a tap
// in it, or anywhere outside every other zone, types code while it stays.
void setpagezone(int left, int top, int right, int bottom, int code);
// A zone where a text is typed next (a new name): a tap types code (-1:
// nothing) and, where the device has a keyboard of its own on screen (a
// phone, a tablet), opens it.
void settextzone(int left, int top, int right, int bottom, int code);
// Ends the zones that meet the rectangle (viewport-relative).
void clearzones(int left, int top, int right, int bottom);
// For a wait that takes any key whatever the screen shows: until the next
// key is read, a tap outside every zone types code (-1: none).
void setanykey(int code);
// 1 once a tap has typed keys in this run: the learner uses a finger or a
// mouse, and a screen may say what a tap does there.
int au_doigt();

// ---- Characters: UTF-8 read and written in one place, and the codes of
// the old console's characters (code page 437 for the accented letters).
#include "platform/core/utf8.h"
namespace plat {
// The code a typed character gives, or -1 when it has none.
int code_caractere(uint32_t point_de_code);
// The character a code stands for, the other way round; 0 when none.
uint32_t point_du_code(int code);
}  // namespace plat

// ---- Files the program writes: checked, and a failure told once.
#include "platform/run/sortie.h"

// ---- The machine under the program (run/machine.cpp)
double machine_horloge();  // ms since start (virtual when headless)
// Internal errors: a caller broke a precondition. One line on standard error
// and an "error" event in the trace; counted so tests can assert on them.
void machine_erreur_interne(const std::string& message);

// ---- The program's modules, opened when a run first needs what they bring.
#include "platform/run/modules.h"
