#!/bin/sh
# A headless run loads no SDL library (the window's backend is a module
# opened only when a window opens), nor ICU and libcrypto (the module of
# names and codes, opened when the records first compare a name); the
# modules beside the program do, and a run that keeps a learner's records
# opens the one of names. The dynamic loader itself tells what it opens
# (LD_DEBUG=files).
boulier=${1:?le programme}
ici=$(dirname "$boulier")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
charges=$(printf '<Esc> <Esc> 4 1 <Enter> <Esc> <Esc> <Esc>\n' |
  LD_DEBUG=files "$boulier" --headless --keys=- 2>&1 >/dev/null | grep -iE 'file=.*(sdl|icu|crypto)' | sort -u)
if [ -n "$charges" ]; then
  echo "une course sans fenêtre ni élève charge :"
  echo "$charges"
  exit 1
fi
for m in boulier_fenetre.so:libSDL2 boulier_noms_codes.so:libicuuc boulier_noms_codes.so:libcrypto; do
  module=$ici/${m%%:*}
  [ -f "$module" ] || { echo "pas de module $module"; exit 1; }
  ldd "$module" | grep -q "${m#*:}" || { echo "le module $module n'est pas lié à ${m#*:}"; exit 1; }
done
printf '<Esc> <Esc>\n' | LD_DEBUG=files "$boulier" --headless --keys=- --base="$tmp/b.sqlite" --eleve=Léa \
  2>"$tmp/log" >/dev/null
grep -q 'file=.*boulier_noms_codes\.so .*generating link map' "$tmp/log" ||
  { echo "une course avec une élève n'ouvre pas le module des noms"; exit 1; }
grep -q '^boulier:' "$tmp/log" && { grep '^boulier:' "$tmp/log"; exit 1; }
exit 0
