// The program's modules: shared objects of its own, each opened the first
// time a run needs what it brings (the window's SDL, the records' ICU and
// libcrypto), so that other runs neither load nor relocate those libraries.
#pragma once

#include <string>

namespace plat {

// The function fonction of the module nom ("boulier_fenetre.so"), found in
// the program's library folder once installed, or beside the program in a
// build tree; nullptr, and why in erreur, when there is none.
void* fonction_de_module(const char* nom, const char* fonction, std::string& erreur);

}  // namespace plat
