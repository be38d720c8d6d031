#!/bin/sh
# Tries the include check (tests/layers/verifier_inclusions.sh) on planted files, in
# a scratch folder: each line of the table below is a file, the include it
# makes, and a word of the fault the check must name (- : none, it passes).
set -u
CHECK=$(cd "$(dirname "$0")" && pwd)/verifier_inclusions.sh
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echecs=0
while IFS='|' read -r fichier inclusion attendu; do
  [ -n "$fichier" ] || continue
  mkdir -p "$dossier/$(dirname "$fichier")"
  printf '#include %s\n' "$inclusion" >"$dossier/$fichier"
  sortie=$(sh "$CHECK" "$dossier" "$fichier" 2>/dev/null)
  statut=$?
  if [ "$attendu" = "-" ]; then
    [ $statut -eq 0 ] || { echo "échec : $fichier ($inclusion) refusé : $sortie"; echecs=$((echecs + 1)); }
  elif [ $statut -eq 0 ] || ! printf '%s' "$sortie" | grep -q "$attendu"; then
    echo "échec : $fichier ($inclusion) devait être refusé ($attendu) : ${sortie:-accepté}"
    echecs=$((echecs + 1))
  fi
  rm -f "$dossier/$fichier"
done <<'TABLE'
base/a.cpp|"activities/activities.h"|au-dessus
platform/core/a.cpp|"base/base.h"|au-dessus
records/a.cpp|"shell/shell.h"|au-dessus
activities/lessons/a.cpp|"records/carnet.h"|-
abacus/a.cpp|"platform/run/machine.h"|platform/graphics.h
abacus/a.cpp|"platform/core/zones.h"|platform/graphics.h
activities/a.cpp|"platform/graphics.h"|-
shell/a.cpp|"platform/run/machine.h"|-
web/a.cpp|"platform/run/options.h"|-
shell/a.cpp|"platform/keys/touches.h"|platform/graphics.h
platform/run/a.cpp|"platform/backends/sdl/backend_sdl.h"|autre backend
platform/backends/web/a.cpp|"platform/backends/sdl/voix.h"|autre backend
platform/backends/sdl/a.cpp|"platform/backends/sdl/voix.h"|-
platform/run/a.cpp|"platform/backends/backend.h"|-
tests/a.cpp|"platform/backends/sdl/backend_sdl.h"|-
platform/keys/a.cpp|"platform/run/attente.h"|touches
platform/keys/a.cpp|"platform/backends/backend.h"|touches
platform/keys/a.cpp|"platform/run/sortie.h"|-
records/a.cpp|<SDL.h>|SDL
platform/run/a.cpp|<SDL.h>|SDL
tests/a.cpp|<SDL.h>|SDL
bench/sdl_minimal.cpp|<SDL.h>|-
shell/a.cpp|<emscripten.h>|emscripten
web/a.cpp|<emscripten.h>|-
records/stores/serveur/a.cpp|<libpq-fe.h>|libpq
tests/a.cpp|<libpq-fe.h>|libpq
platform/backends/postgresql/a.cpp|<libpq-fe.h>|-
records/stores/serveur/a.cpp|"platform/backends/postgresql/postgresql.h"|-
records/stores/sqlite/a.cpp|"platform/backends/postgresql/postgresql.h"|platform/graphics.h
shell/a.cpp|"platform/backends/postgresql/postgresql.h"|platform/graphics.h
nouveau/a.cpp|"base/base.h"|hors des couches
TABLE
[ $echecs -eq 0 ] && echo "inclusions : la vérification refuse ce qu'elle doit"
exit $((echecs > 0))
