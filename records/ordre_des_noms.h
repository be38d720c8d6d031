// The order of learners' names as a French reader sorts them, in every list
// and report: the Unicode collation rules for French ("Élodie" before
// "Zoé", "Léo" before "Lucas"), from a library rather than tables of our
// own: ICU on disk (records/ordre_des_noms.cpp), the browser's in the page
// (web/ordre_des_noms_page.cpp).
#pragma once

#include <string>

namespace records {

// True when a comes before b. Names the collation holds equal ("lea" and
// "Lea") are then ordered by their bytes, so that the order is total and
// the same on every run.
bool nom_avant(const std::string& a, const std::string& b);

}  // namespace records
