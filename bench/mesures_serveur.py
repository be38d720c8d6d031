#!/usr/bin/env python3
"""Measurements of the school's server: starts a PostgreSQL 15 of its own
(tests/records/serveur_pg.py), fills a class of 30 learners with a year of practice,
and runs the server's benchmarks of boulier_bench against it.

    python3 bench/mesures_serveur.py BUILD/boulier_bench
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "records"))
import serveur_pg  # noqa: E402

# A year of practice: 30 learners, 5 exercises a day on 365 days, 10 checks each.
ANNEE = """
INSERT INTO boulier.classes (nom) VALUES ('Banc rapport');
INSERT INTO boulier.eleves (uuid, classe, nom)
  SELECT gen_random_uuid(), (SELECT id FROM boulier.classes WHERE nom = 'Banc rapport'), 'Élève ' || e
    FROM generate_series(1, 30) e;
INSERT INTO boulier.activites (uuid, eleve, poste, genre, debut, duree_ms, operation, niveau, operande1,
                               operande2, bravo, cours)
  SELECT gen_random_uuid(), el.uuid, 'pc', 'exercice',
         to_char(date '2026-01-01' + j, 'YYYY-MM-DD') || 'T10:0' || n || ':00+01:00', 40000,
         (ARRAY['addition', 'soustraction', 'multiplication', 'division'])[1 + (j + n) % 4], 1 + n % 2,
         951, 49, (j + n) % 3 = 0, false
    FROM boulier.eleves el, generate_series(0, 364) j, generate_series(0, 4) n
   WHERE el.classe = (SELECT id FROM boulier.classes WHERE nom = 'Banc rapport');
INSERT INTO boulier.etapes (uuid, activite, rang, genre, essai, juste, suite)
  SELECT gen_random_uuid(), a.uuid, k, CASE WHEN k % 2 = 0 THEN 'emprunt' ELSE 'complément' END, 1,
         k % 5 <> 0, CASE WHEN k % 5 <> 0 THEN 'suivant' ELSE 'solution' END
    FROM boulier.activites a, generate_series(1, 10) k
   WHERE a.poste = 'pc';
VACUUM ANALYZE;
"""


def main():
    banc = os.path.abspath(sys.argv[1])
    with serveur_pg.Serveur() as serveur:
        r = serveur.psql(ANNEE)
        if r.returncode:
            sys.exit(r.stderr)
        env = dict(os.environ, BOULIER_BANC_SERVEUR=serveur.adresse("boulier_enseignant"),
                   PGPASSWORD=serveur_pg.MOTS_DE_PASSE["boulier_enseignant"])
        subprocess.run([banc] + (sys.argv[2:] or ["--benchmark_filter=^Serveur"]), env=env, check=True)


if __name__ == "__main__":
    main()
