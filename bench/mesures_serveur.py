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

# A year of practice: 30 learners, 5 exercises a day on 365 days, 10 checks each,
# each check with one or two abacus skills.
ANNEE = """
INSERT INTO boulier.classes (nom) VALUES ('Banc rapport');
INSERT INTO boulier.eleves (uuid, classe, nom)
  SELECT gen_random_uuid(), (SELECT id FROM boulier.classes WHERE nom = 'Banc rapport'), 'Élève ' || e
    FROM generate_series(1, 30) e;
CREATE TEMPORARY TABLE controle AS
  SELECT k, k % 5 <> 0 AS juste, CASE WHEN k % 2 = 0 THEN 'emprunt' ELSE 'complément' END AS genre,
         CASE WHEN k % 2 = 0 THEN ARRAY['direct+', 'dix+' || (1 + k % 9)] ELSE ARRAY['cinq+' || (1 + k % 4)] END AS codes
    FROM generate_series(1, 10) k;
INSERT INTO boulier.activites (uuid, eleve, poste, genre, debut, duree_ms, operation, niveau, operande1,
                               operande2, bravo, cours)
  SELECT gen_random_uuid(), el.uuid, 'pc', 'exercice',
         to_char(date '2026-01-01' + j, 'YYYY-MM-DD') || 'T10:0' || n || ':00+01:00', 40000,
         (ARRAY['addition', 'soustraction', 'multiplication', 'division'])[1 + (j + n) % 4], 1 + n % 2,
         951, 49, (j + n) % 3 = 0, false
    FROM boulier.eleves el, generate_series(0, 364) j, generate_series(0, 4) n
   WHERE el.classe = (SELECT id FROM boulier.classes WHERE nom = 'Banc rapport');
INSERT INTO boulier.etapes (uuid, activite, rang, genre, essai, juste, suite, competences)
  SELECT gen_random_uuid(), a.uuid, c.k, c.genre, 1,
         c.juste, CASE WHEN c.juste THEN 'suivant' ELSE 'solution' END, c.codes
    FROM boulier.activites a, controle c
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
