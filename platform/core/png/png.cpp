// Screenshots: the framebuffer, or a rectangle of it, as an indexed PNG at
// the mode's own resolution, in the colours of the mode's palette.
#include <png.h>

#include <cstdio>
#include <vector>

#include "langue/langue.h"
#include "platform/internal.h"
#include "platform/run/machine.h"
#include "platform/run/sortie.h"

namespace {

// libpng writes through the output file, which tells its failures.
void png_ecrire(png_structp png, png_bytep octets, png_size_t n) {
  if (!static_cast<plat::FichierSortie*>(png_get_io_ptr(png))->ecrire(octets, n))
    png_error(png, "write");
}

void png_vider(png_structp) {}

// Errors go back to machine_ecrire_png, which tells them in French;
// libpng's own words would be a second line for the same failure.
void png_erreur(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_avertissement(png_structp, png_const_charp) {}

}  // namespace

bool machine_ecrire_png(const std::string& chemin, const std::string& groupe) {
  return machine_ecrire_png_zone(chemin, 0, 0, plat::largeur, plat::hauteur, -1, groupe);
}

bool machine_ecrire_png_zone(const std::string& chemin, int x0, int y0, int w, int h, int transparent,
                             const std::string& groupe) {
  const int l = plat::largeur;
  if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > l || y0 + h > plat::hauteur ||
      plat::ecran.size() < (size_t)l * plat::hauteur)
    return false;
  plat::FichierSortie f;
  if (!f.ouvrir(chemin, groupe)) return false;
  std::vector<png_byte> rang((size_t)w);  // before setjmp: a longjmp skips destructors
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_erreur, png_avertissement);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!f.en_echec()) plat::sortie_echec(chemin, traduire("image impossible à coder"), groupe);
    return false;
  }
  png_set_write_fn(png, &f, png_ecrire, png_vider);
  int n = plat::couleurs > 0 && plat::couleurs <= 256 ? plat::couleurs : 16;
  png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const uint32_t* pal = plat::palette();
  png_color couleurs[256];
  for (int i = 0; i < n; ++i)
    couleurs[i] = {(png_byte)(pal[i] >> 16), (png_byte)(pal[i] >> 8), (png_byte)pal[i]};
  png_set_PLTE(png, info, couleurs, n);
  png_byte opacite[256];
  if (transparent >= 0 && transparent < n) {
    for (int i = 0; i < n; ++i) opacite[i] = i == transparent ? 0 : 255;
    png_set_tRNS(png, info, opacite, n, nullptr);
  }
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t v = plat::ecran[(size_t)(y0 + y) * l + x0 + x];
      rang[x] = v < n ? v : (png_byte)(n - 1);  // an index the palette lacks shows its last colour
    }
    png_write_row(png, rang.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return f.fermer();
}
