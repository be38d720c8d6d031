// The digit keys on every layout: what a key of the main block's digit row
// gives to a read of digits and to a read of characters, from the key's
// position and the character its layout typed.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/run/machine.h"
#include "platform/backends/backend.h"
#include "platform/keys/touches.h"

namespace {

// USB HID usages (SDL's scancodes) of the keys in the table.
enum Usage {
  TOUCHE_A = 4, TOUCHE_Q = 20, RANGEE_1 = 30, RANGEE_2, RANGEE_3, RANGEE_4, RANGEE_5,
  RANGEE_6, RANGEE_7, RANGEE_8, RANGEE_9, RANGEE_0, ENTREE = 40, PAVE_MOINS = 86, PAVE_1 = 89,
};

TEST(ClavierFrancais, CodeDeChaqueTouche) {
  const struct {
    const char* cas;
    int usage;
    bool modifiee;
    uint32_t point;  // what the layout typed, 0 for nothing
    int chiffre, caractere;  // what a read of digits and a read of characters get
  } CAS[] = {
      {"fr 1: &", RANGEE_1, false, '&', '1', '&'},
      {"fr 2: é", RANGEE_2, false, 0xE9, '2', 130},
      {"fr 3: \"", RANGEE_3, false, '"', '3', '"'},
      {"fr 4: '", RANGEE_4, false, '\'', '4', '\''},
      {"fr 5: (", RANGEE_5, false, '(', '5', '('},
      {"fr 6: -", RANGEE_6, false, '-', '6', '-'},
      {"fr 7: è", RANGEE_7, false, 0xE8, '7', 138},
      {"fr 8: _", RANGEE_8, false, '_', '8', '_'},
      {"fr 9: ç", RANGEE_9, false, 0xE7, '9', 135},
      {"fr 0: à", RANGEE_0, false, 0xE0, '0', 133},
      {"fr Maj+1", RANGEE_1, false, '1', '1', '1'},
      {"fr Verr.Maj+2: É", RANGEE_2, false, 0xC9, '2', 144},
      {"fr AltGr+0: @", RANGEE_0, true, '@', '@', '@'},
      {"fr AltGr+2: ~ mort", RANGEE_2, true, 0, -1, -1},
      {"fr A (place du Q)", TOUCHE_Q, false, 'a', 'a', 'a'},
      {"us 1", RANGEE_1, false, '1', '1', '1'},
      {"us Shift+8: *", RANGEE_8, false, '*', '8', '*'},
      {"us Shift+6: ^", RANGEE_6, false, '^', '6', '^'},
      {"us a", TOUCHE_A, false, 'a', 'a', 'a'},
      {"rangée sans caractère", RANGEE_4, false, 0, '4', '4'},
      {"rangée, caractère sans code", RANGEE_5, false, 0x20AC, '5', '5'},
      {"pavé 1 (Verr.Num)", PAVE_1, false, '1', '1', '1'},
      {"pavé -", PAVE_MOINS, false, '-', '-', '-'},
      {"Entrée, sans texte", ENTREE, false, 0, -1, -1},
  };
  for (const auto& c : CAS) {
    plat::Code k = plat::code_touche(c.usage, c.modifiee, c.point);
    EXPECT_EQ(k.code, c.chiffre) << c.cas;
    EXPECT_EQ(k.caractere, c.caractere) << c.cas;
  }
}

// A key-down and its text, as a window gets them apart: what the queue
// then holds, as (code, character) pairs.
TEST(ClavierFrancais, ToucheEtSonTexte) {
  struct Fait {
    int usage;       // a key-down, or 0 for
    uint32_t point;  // a character typed (0 with usage 0: the text is known not to come)
    bool modifiee;
  };
  const Fait SANS_TEXTE = {0, 0, false};
  const struct {
    const char* cas;
    std::vector<Fait> faits;
    std::vector<std::pair<int, int>> file;
  } CAS[] = {
      {"fr 1: &", {{RANGEE_1, 0, false}, {0, '&', false}}, {{'1', '&'}}},
      {"fr 6, son texte jamais venu", {{RANGEE_6, 0, false}, SANS_TEXTE}, {{'6', '6'}}},
      {"fr AltGr+0: @", {{RANGEE_0, 0, true}, {0, '@', false}}, {{'@', '@'}}},
      {"AltGr+2 sans texte", {{RANGEE_2, 0, true}, SANS_TEXTE}, {}},
      {"Maj puis 1", {{225, 0, false}, {RANGEE_1, 0, false}, {0, '1', false}}, {{'1', '1'}}},
      {"deux touches, un seul texte", {{RANGEE_1, 0, false}, {RANGEE_2, 0, false}, {0, 0xE9, false}},
       {{'1', '1'}, {'2', 130}}},
      {"lettre, son texte plus tard", {{TOUCHE_Q, 0, false}, SANS_TEXTE, {0, 'a', false}}, {{'a', 'a'}}},
      {"texte sans touche (méthode de saisie)", {{0, 0xEA, false}}, {{136, 136}}},
      {"un texte de deux caractères", {{RANGEE_3, 0, false}, {0, '"', false}, {0, 'x', false}},
       {{'3', '"'}, {'x', 'x'}}},
  };
  for (const auto& c : CAS) {
    plat::file_vider();
    plat::Appariement a;
    for (const Fait& e : c.faits) {
      if (e.usage) plat::touche_frappee(a.touche(e.usage, e.modifiee));
      else if (e.point) plat::touche_frappee(a.texte(e.point));
      else plat::touche_frappee(a.sans_texte());
    }
    plat::touche_frappee(a.sans_texte());
    std::vector<std::pair<int, int>> file;
    while (!plat::file_vide()) {
      plat::Code k = plat::file_retirer();
      file.push_back({k.code, k.caractere});
    }
    EXPECT_EQ(file, c.file) << c.cas;
  }
  // Only an unmodified digit-row key waits for its text.
  const struct { int usage; bool modifiee, attend; } ATTENTES[] = {
      {RANGEE_1, false, true}, {RANGEE_0, false, true}, {RANGEE_0, true, false},
      {TOUCHE_A, false, false}, {PAVE_1, false, false}};
  for (const auto& c : ATTENTES) {
    plat::Appariement a;
    a.touche(c.usage, c.modifiee);
    EXPECT_EQ(a.attend_son_texte(), c.attend) << c.usage;
  }
  EXPECT_FALSE(plat::Appariement().attend_son_texte());
  plat::file_vider();
}

Options sans_tete() {
  Options o;
  o.headless = true;
  return o;
}

// A digit-row key of a script, <D:C>, gives D to getch and C to a read of
// characters; every other key gives both reads the same code.
TEST(ClavierFrancais, LecturesDeChiffresEtDeCaracteres) {
  const struct {
    const char* script;
    int chiffre, caractere;
  } CAS[] = {
      {"<6:->", '6', '-'}, {"<2:é>", '2', 130}, {"<1:&>", '1', '&'}, {"<0:à>", '0', 133},
      {"6", '6', '6'},     {"-", '-', '-'},     {"é", 130, 130},
  };
  for (const auto& c : CAS) {
    machine_demarrer(sans_tete());
    machine_ajouter_touches(std::string(c.script) + " " + c.script);
    EXPECT_EQ(getch(), c.chiffre) << c.script;
    EXPECT_EQ(lire_caractere(), c.caractere) << c.script;
    machine_arreter("keys");
  }
  machine_demarrer(sans_tete());
  for (const char* mauvais : {"<a:b>", "<6:>", "<6:€>", "<6:ab>", "<6-x>"})
    EXPECT_THROW(machine_ajouter_touches(mauvais), std::invalid_argument) << mauvais;
  machine_arreter("keys");
}

}  // namespace
