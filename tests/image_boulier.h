// Reads the abacus back from the screen: every cell must show what T says.
#pragma once

#include <string>

// True when every cell of the 13 rods shows the bead or the gap that T
// gives (the cursor must not be drawn). On a mismatch, names the first cell.
bool image_conforme(std::string* detail = nullptr);
