#!/bin/sh
# A headless run loads no SDL library (the window's backend is a module
# opened only when a window opens); the module beside the program does.
# The dynamic loader itself tells what it opens (LD_DEBUG=files).
boulier=${1:?le programme}
module=$(dirname "$boulier")/boulier_fenetre.so
charges=$(printf '<Esc> <Esc> 4 1 <Enter> <Esc> <Esc> <Esc>\n' |
  LD_DEBUG=files "$boulier" --headless --keys=- 2>&1 >/dev/null | grep -i 'file=.*sdl' | sort -u)
if [ -n "$charges" ]; then
  echo "une course sans fenêtre charge SDL :"
  echo "$charges"
  exit 1
fi
[ -f "$module" ] || { echo "pas de module $module"; exit 1; }
ldd "$module" | grep -q 'libSDL2' || { echo "le module $module n'est pas lié à SDL"; exit 1; }
