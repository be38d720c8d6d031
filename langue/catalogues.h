// The compiled catalogues built into the program: po/*.po compiled by
// msgfmt at build time, written into a C++ table by tools/catalogues2cpp.
#pragma once

#include <cstdint>

namespace langue {

struct CatalogueIntegre {
  const char* code;       // "en"
  const uint8_t* octets;  // the .mo file
  uint32_t taille;
};
extern const CatalogueIntegre CATALOGUES[];
extern const int NOMBRE_CATALOGUES;

}  // namespace langue
