#!/usr/bin/env python3
"""The manual pages against what they are written from, entry by entry.

The French page's options against boulier --help, the English page's against
the table of options in docs/reference.md, and the two lists against each
other; the trace events that both pages and the reference name, against each
other and against the events a real run writes; every section a page sends the reader
to ("see ...", "voir ...") is one of its own.

    python3 tests/packaging/essai_pages_man.py BUILD/boulier PAGE_FR PAGE_EN docs/reference.md
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

BOULIER, PAGE_FR, PAGE_EN, REFERENCE = (sys.argv[1:5] + [None] * 4)[:4]

# roff escapes as the pages use them, and what they stand for.
ECHAPPEMENTS = [(r"\fB", ""), (r"\fI", ""), (r"\fR", ""), (r"\fP", ""), (r"\-", "-"), (r"\~", " "),
                (r"\ ", " "), (r"\&", ""), (r"\(mu", "×"), (r"\e", "\\")]


def texte_roff(ligne):
    for echappement, texte in ECHAPPEMENTS:
        ligne = ligne.replace(echappement, texte)
    return ligne


def blancs(texte):
    return " ".join(texte.split())


def lire(chemin):
    with open(chemin, encoding="utf-8") as f:
        return f.read()


def sections(page):
    """The page's sections: {NAME: [lines]}, in the order of the page."""
    resultat, courante = {}, None
    for ligne in page.splitlines():
        if ligne.startswith(".SH "):
            courante = texte_roff(ligne[4:]).strip('"')
            resultat[courante] = []
        elif courante:
            resultat[courante].append(ligne)
    return resultat


def entrees_de_la_page(page):
    """The OPTIONS section as (option, description): a .TP or .PP, the
    option's line, then its description up to the next entry."""
    entrees, lignes = [], sections(page)["OPTIONS"]
    for n, ligne in enumerate(lignes):
        if ligne in (".TP", ".PP") and n + 1 < len(lignes):
            description = []
            for suite in lignes[n + 2:]:
                if suite in (".TP", ".PP"):
                    break
                description.append(texte_roff(suite))
            entrees.append((texte_roff(lignes[n + 1]), blancs(" ".join(description))))
    return entrees


def entrees_de_l_aide():
    """boulier --help: "  --option  description", continued deeper."""
    aide = subprocess.run([BOULIER, "--help"], capture_output=True, text=True, check=True).stdout
    entrees = []
    for ligne in aide.splitlines():
        m = re.match(r"^  (-[^ ,]*(?:, -[^ ,]*)*)(?: +(.*))?$", ligne)
        if m:
            entrees.append([m.group(1), m.group(2) or ""])
        elif re.match(r"^   +\S", ligne) and entrees:
            entrees[-1][1] += " " + ligne.strip()
    return [(option, blancs(description)) for option, description in entrees]


def entrees_de_la_reference():
    """The reference's "## Options" table: | `--option` | effect |."""
    entrees, dedans = [], False
    for ligne in lire(REFERENCE).splitlines():
        if ligne.startswith("## "):
            dedans = ligne == "## Options"
        elif dedans and re.match(r"^\| *`-", ligne):
            cellules = [c.strip() for c in re.split(r"(?<!\\)\|", ligne)[1:-1]]
            option = cellules[0].replace("`", "").replace("\\|", "|")
            entrees.append((option, blancs(cellules[1].replace("`", "").replace("\\|", "|"))))
    return entrees


def noms(entrees):
    """The options' names, without their values: --voice for --voice=beads."""
    return sorted({o.split("=")[0] for option, _ in entrees for o in option.split(", ")})


def evenements_de_la_reference():
    """The events the reference's paragraph on the trace names, in its order:
    the words in code after "since the start:", outside parentheses."""
    paragraphe = lire(REFERENCE).split("The trace is JSON Lines", 1)[1].split("\n\n", 1)[0]
    liste = paragraphe.split("since the start:", 1)[1]
    while re.search(r"\([^()]*\)", liste):
        liste = re.sub(r"\([^()]*\)", "", liste)
    return re.findall(r"`([a-z-]+)`", liste)


def evenements_de_la_page(page):
    """The events the page lists on its .BR line of event names."""
    for ligne in page.splitlines():
        if ligne.startswith(".BR mode "):
            return [m for m in re.findall(r"[a-z-]+", ligne[4:])]
    return []


def evenements_d_une_course():
    """The events of a real headless run: the title skipped, a tap, the
    voice, a key that cuts it short, a screenshot, the end."""
    with tempfile.TemporaryDirectory() as dossier:
        trace = os.path.join(dossier, "t.jsonl")
        cles = os.path.join(dossier, "cles.txt")
        with open(cles, "w", encoding="utf-8") as f:
            f.write("<Esc> <Tap 320 240> 2 <Esc> <Esc>\n")
        subprocess.run([BOULIER, "--headless", "--voice", "--keys=" + cles, "--trace=" + trace,
                        "--shots=" + os.path.join(dossier, "images")], capture_output=True, check=True)
        with open(trace, encoding="utf-8") as f:
            return {json.loads(ligne)["ev"] for ligne in f}


class PagesDeManuel(unittest.TestCase):
    def test_options_de_la_page_francaise_comme_l_aide(self):
        self.assertEqual(entrees_de_la_page(lire(PAGE_FR)), entrees_de_l_aide())

    def test_options_de_la_page_anglaise_comme_la_reference(self):
        self.assertEqual(entrees_de_la_page(lire(PAGE_EN)), entrees_de_la_reference())

    def test_l_aide_et_la_reference_ont_les_memes_options(self):
        self.assertEqual(noms(entrees_de_l_aide()), noms(entrees_de_la_reference()))

    def test_evenements_de_la_trace(self):
        reference = evenements_de_la_reference()
        self.assertTrue(reference)
        for page in (PAGE_FR, PAGE_EN):
            self.assertEqual(evenements_de_la_page(lire(page)), reference, page)
        self.assertLessEqual(evenements_d_une_course(), set(reference))

    def test_renvois_vers_des_sections_de_la_page(self):
        for page, renvoi in [(PAGE_EN, r'see "([^"]+)"'), (PAGE_FR, r"voir «\s*([^»]+?)\s*»")]:
            texte = lire(page)
            titres = {t.upper() for t in sections(texte)}
            for nom in re.findall(renvoi, blancs(texte_roff(texte))):
                self.assertIn(nom.upper(), titres, "%s renvoie à « %s »" % (page, nom))


if __name__ == "__main__":
    if not all((BOULIER, PAGE_FR, PAGE_EN, REFERENCE)):
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=1)
