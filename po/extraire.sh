#!/bin/sh
# The program's texts, from its sources, into a catalogue template:
#   po/extraire.sh SOURCES OUT.pot
# The keywords are the drawing procedures that receive texts (what they draw
# is looked up in the catalogue), the explicit lookups, and N_ for a text
# written in a table and looked up where it is drawn.
set -e
racine=${1:?dossier des sources}
sortie=${2:?catalogue à écrire}
cd "$racine"
find base abacus interaction activities records shell platform speech langue web \( -name '*.cpp' -o -name '*.h' \) |
  LC_ALL=C sort >"$sortie.fichiers"
xgettext --from-code=UTF-8 --language=C++ --keyword= \
  --keyword=traduire --keyword=traduire_contexte:1c,2 --keyword=traduire_pluriel:1,2 \
  --keyword=N_ --keyword=C_:1c,2 --keyword=ECRAN:3 --keyword=AFFICHE:2 --keyword=BARRE_MENU:1 --keyword=outtextxy:3 \
  --flag=formater:1:c-format --add-comments=TRADUCTION --add-location=file \
  --package-name=boulier --msgid-bugs-address=https://calculin.invalid/ --copyright-holder="les auteurs du CALCULIN" \
  --files-from="$sortie.fichiers" -o "$sortie" 2>"$sortie.avertissements" || {
  cat "$sortie.avertissements" >&2
  exit 1
}
# An empty text (a bar cleared) is no message: its warning is left out.
grep -vE "Empty msgid|returns the header entry|meta information, not" "$sortie.avertissements" >&2 || true
# The page's own words, in its scripts: the rest of the page is blanked
# (an apostrophe in its French text or its style would open a JavaScript
# string), line for line, under the page's own name.
page=$(mktemp -d)
mkdir "$page/web"
awk '/<script>/ { dedans = 1; print ""; next } /<\/script>/ { dedans = 0 } { print dedans ? $0 : "" }' \
  web/index.html >"$page/web/index.html"
sortie_absolue=$(cd "$(dirname "$sortie")" && pwd)/$(basename "$sortie")
(cd "$page" && xgettext --from-code=UTF-8 --language=JavaScript --keyword= --keyword=N_ --keyword=traduire \
  --add-comments=TRADUCTION --add-location=file --join-existing -o "$sortie_absolue" web/index.html)
rm -rf "$page"
rm -f "$sortie.fichiers" "$sortie.avertissements"
