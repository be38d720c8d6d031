#!/bin/sh
# tests/records/essai_resultats.py as a clone under a private folder meets it (mode
# 0700, as /root or a mktemp -d folder): the program and the temporary
# files where no other user reaches them.
#
#   tests/records/essai_resultats_prive.sh BUILD/boulier [PYTHON]
set -eu
prive=$(mktemp -d)
trap 'rm -rf "$prive"' EXIT
chmod 700 "$prive"
mkdir -m 700 "$prive/programme" "$prive/tmp"
cp "$1" "$prive/programme/boulier"
cp "$(dirname "$1")"/boulier_*.so "$prive/programme/"  # its modules, beside it as in a build
TMPDIR=$prive/tmp "${2:-python3}" "$(dirname "$0")/essai_resultats.py" "$prive/programme/boulier"
