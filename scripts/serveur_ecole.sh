#!/bin/sh
# Prepares the school's PostgreSQL server (Debian's postgresql 15) for the
# tutor's records: the two roles (boulier_poste for the PCs, boulier_enseignant
# for the teacher), the database, and its schema brought up to date step by
# step. Run again after an upgrade of the tutor: the steps applied already are
# left alone, a step that changed since it was applied stops everything.
#
#   sudo -u postgres scripts/serveur_ecole.sh [--base=NOM]
#
# Without sudo, libpq's environment (PGHOST, PGPORT, PGUSER...) names a
# superuser of the server. The roles get no password here: give them one with
# psql's \password (docs/guide.fr.md, « Le serveur de l'école »).
set -eu

BASE=boulier
for a in "$@"; do
  case $a in
    --base=?*) BASE=${a#--base=} ;;
    --help | -h)
      sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
      exit 0 ;;
    *) echo "serveur_ecole: option inconnue : $a" >&2; exit 2 ;;
  esac
done

# The steps: beside the sources, or where the package installs them.
ICI=$(cd "$(dirname "$0")" && pwd)
ETAPES=${BOULIER_ETAPES_SERVEUR:-}
for d in "$ICI/../records/stores/serveur/migrations" "$ICI/serveur"; do
  [ -z "$ETAPES" ] && [ -d "$d" ] && ETAPES=$d
done
if [ -z "$ETAPES" ] || ! ls "$ETAPES"/[0-9]*.sql >/dev/null 2>&1; then
  echo "serveur_ecole: étapes du schéma introuvables (records/stores/serveur/migrations)" >&2
  exit 1
fi

# Every value goes to the server through psql's quoting (:'texte', :"nom").
requete() { psql -X -q -v ON_ERROR_STOP=1 -v base="$BASE" "$@"; }

requete -d postgres <<'SQL'
SELECT format('CREATE ROLE %I LOGIN', r) FROM unnest(ARRAY['boulier_poste', 'boulier_enseignant']) AS r
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) \gexec
SELECT format('CREATE DATABASE %I ENCODING ''UTF8'' TEMPLATE template0', :'base')
 WHERE NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'base') \gexec
REVOKE CONNECT, TEMPORARY ON DATABASE :"base" FROM PUBLIC;
GRANT CONNECT ON DATABASE :"base" TO boulier_poste, boulier_enseignant;
SQL

requete -d "$BASE" <<'SQL'
SET client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS boulier;
REVOKE ALL ON SCHEMA boulier FROM PUBLIC;
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
CREATE TABLE IF NOT EXISTS boulier.migrations (
  etape integer PRIMARY KEY,
  fichier text NOT NULL,
  empreinte text NOT NULL,
  appliquee timestamptz NOT NULL DEFAULT now()
);
SQL

derniere=0
for f in "$ETAPES"/[0-9]*.sql; do
  nom=$(basename "$f")
  etape=$(echo "$nom" | sed 's/^0*\([0-9][0-9]*\)_.*/\1/')
  empreinte=$(sha256sum "$f" | cut -d' ' -f1)
  deja=$(requete -d "$BASE" -tA -v etape="$etape" <<'SQL'
SELECT empreinte FROM boulier.migrations WHERE etape = :'etape'::integer;
SQL
)
  if [ -n "$deja" ] && [ "$deja" != "$empreinte" ]; then
    echo "serveur_ecole: l'étape $etape ($nom) a changé depuis qu'elle a été appliquée ; une étape publiée ne change jamais" >&2
    exit 1
  fi
  if [ -z "$deja" ]; then
    # The step and its record in one transaction: a failure leaves the
    # schema at the step before.
    { cat "$f"; echo "INSERT INTO boulier.migrations (etape, fichier, empreinte) VALUES (:'etape'::integer, :'fichier', :'empreinte');"; } |
      requete -d "$BASE" -1 -v etape="$etape" -v fichier="$nom" -v empreinte="$empreinte" -f -
    echo "Étape $etape appliquée : $nom"
  fi
  derniere=$etape
done
version=$(requete -d "$BASE" -tA -c "SELECT max(etape) FROM boulier.migrations")
if [ "$version" -gt "$derniere" ]; then
  echo "serveur_ecole: attention : la base est à l'étape $version, plus récente que ces étapes ($derniere)" >&2
fi
echo "Base « $BASE » prête, schéma à l'étape $version ; rôles boulier_poste (les postes) et boulier_enseignant."
