#!/bin/sh
# Every text of the sources has its translation in every catalogue of
# po/LINGUAS: the texts are extracted afresh, merged into each catalogue as
# msgmerge would, and msgfmt --statistics must count them all translated.
# Names each text left untranslated (or fuzzy).
#   po/verifier.sh SOURCES
set -e
racine=${1:?dossier des sources}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sh "$racine/po/extraire.sh" "$racine" "$tmp/boulier.pot"
statut=0
for code in $(grep -E '^[a-zA-Z_@]+$' "$racine/po/LINGUAS"); do
  msgmerge --quiet --no-fuzzy-matching -o "$tmp/$code.po" "$racine/po/$code.po" "$tmp/boulier.pot"
  msgfmt --check --statistics -o /dev/null "$tmp/$code.po" 2>"$tmp/stats"
  if grep -qE 'untranslated|fuzzy' "$tmp/stats"; then
    echo "$code.po : $(cat "$tmp/stats")"
    msgattrib --untranslated --no-obsolete --no-wrap "$tmp/$code.po" | grep -E '^#:|^msgid "[^"]' || true
    statut=1
  fi
done
exit $statut
