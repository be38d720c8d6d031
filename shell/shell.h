// The program's top: start-up, the main menu and the farewell screen.
#pragma once

// ---- Start-up and end (shell/debut_fin.cpp)
void DEBUT();  // graphics on, random seed, metrics
void FIN();    // farewell screen, three tones, dot border, text mode
void PROGRAMME();  // a whole run: DEBUT, BILLE, PRESENTATION, MENU_PRINCIPAL, FIN

// ---- Main menu (shell/menu.cpp)
void MENU_PRINCIPAL();
