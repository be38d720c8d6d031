// The pages of the usage guide, drawn one at a time by UTILISATION.
#pragma once

// Draws page p (1 to 10) of the guide; k is the key that led to it, and only
// p or P (going back) changes what a page does. Other values of p draw nothing.
void U_PAGES(int p, char k);
