#!/usr/bin/env python3
"""Writes the key scripts of a whole course and of a whole exercise run.

Each lesson (course menu, entries 1 to 8) and each exercise series (entries
1 to 8) is answered with Enter only, as a learner who lets the program show
every page and every solution; the number of Enters each one takes is read
from the program's own trace, so the scripts end exactly at the menu.

    bench/parcours/generer.py build/boulier bench/parcours
"""
import json
import subprocess
import sys
import tempfile

DEBUT = "x x"  # the two presentation pages before the main menu
PARCOURS = {"cours": ("3", "FIN DU COURS"), "exercices": ("4", "FIN DES")}


def touches_lues(boulier, script):
    """The trace of a headless run of script, as a list of events."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write(script)
        f.flush()
        sortie = subprocess.run([boulier, "--headless", "--seed=1", "--keys=" + f.name,
                                 "--trace=-"], capture_output=True, text=True, check=True)
    return [json.loads(l) for l in sortie.stdout.splitlines()]


def enters_pour(boulier, prefixe, fin):
    """How many Enters after prefixe bring the run back to its menu."""
    evenements = touches_lues(boulier, prefixe + " <Enter>" * 2000)
    avant = len(prefixe.split())
    lues, vu_fin = 0, False
    for e in evenements:
        if e["ev"] == "text" and e["s"] == fin and lues >= avant:
            vu_fin = True
        elif e["ev"] == "key":
            if vu_fin:
                return lues - avant
            lues += 1
    raise SystemExit(f"pas de fin après « {prefixe} »")


def main():
    boulier, dossier = sys.argv[1], sys.argv[2]
    for nom, (entree, fin) in PARCOURS.items():
        lignes = [f"# {nom} : les huit entrées, chacune jusqu'au retour au menu", DEBUT, entree]
        script = DEBUT + " " + entree
        for k in range(1, 9):
            n = enters_pour(boulier, script + f" {k}", fin)
            ligne = f"{k}" + " <Enter>" * n
            lignes.append(ligne)
            script += " " + ligne
        lignes.append("<Esc> <Esc>")
        with open(f"{dossier}/{nom}.txt", "w") as f:
            f.write("\n".join(lignes) + "\n")


main()
