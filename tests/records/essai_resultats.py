#!/usr/bin/env python3
"""The learners' records as users meet them, through the real program.

Whole headless runs for two learners, read back with SQLite itself; the
results screen seen in the trace; the HTML report parsed, the CSV report
read with the csv module; --eleves and --supprimer-eleve; bad names and
unusable databases, each refused with its message and the file untouched.
With "tuer" as second argument: runs killed with SIGKILL at random moments,
after which the database must pass its integrity check and hold every
exercise the runs finished.

    python3 tests/records/essai_resultats.py BUILD/boulier [tuer]
"""
import csv
import datetime
import hashlib
import html.parser
import json
import os
import random
import shutil
import signal
import sqlite3
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

BOULIER = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
TUER = len(sys.argv) > 2 and sys.argv[2] == "tuer"

COLONNES = ["eleve", "date", "activite", "serie", "exercice", "operande1", "operande2", "etape", "genre",
            "essai", "juste", "suite", "bravo", "cours", "exemples", "termine", "calcul", "duree_s"]
APERCU = "La classe d'un coup d'œil"  # the report's first section: a line per learner

# Esc skips the title; an addition exercise with its first step wrong, then
# retried and wrong again (the solution), its second wrong (the solution).
EXERCICE_FAUX = "a <Enter> r <Enter> a a <Enter> a a"
ANA = ("<Esc> 4 1 " + EXERCICE_FAUX + " <Esc> <Esc> "
       "5 n o <Enter> 2 5 <Enter> + <Enter> 1 7 <Enter> <Enter> <Enter> <Esc> "  # a calculation, wrong
       "1 a a a a "                                                            # the presentation
       "6 a <Esc> <Esc>")                                                       # the results, then leave
BRUNO = "<Esc> 0 B r u n o <Enter> 4 1 a <Enter> a a <Enter> a a <Esc> <Esc> <Esc>"


def lancer(*options, cles=None, dossier=None, utilisateur=None, attendu=None, programme=None):
    """Runs the program (BOULIER unless told); returns (status, stdout, stderr)."""
    commande = [programme or BOULIER] + list(options)
    if cles is not None:
        chemin = os.path.join(dossier, "cles.txt")
        with open(chemin, "w", encoding="utf-8") as f:
            f.write(cles)
        commande += ["--headless", "--keys=" + chemin]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               XDG_DATA_HOME=os.path.join(dossier or tempfile.gettempdir(), "donnees"))

    def prive():
        if utilisateur is not None:
            os.setgid(utilisateur)
            os.setuid(utilisateur)

    r = subprocess.run(commande, capture_output=True, text=True, env=env, timeout=60,
                       preexec_fn=prive if utilisateur is not None else None)
    if attendu is not None and r.returncode != attendu:
        raise AssertionError("%s : statut %d\n%s%s" % (commande, r.returncode, r.stdout, r.stderr))
    return r.returncode, r.stdout, r.stderr


def atteignable_par_tous(chemin):
    """Whether every folder from / down to chemin lets other users through."""
    chemin = os.path.abspath(chemin)
    while True:
        if not os.stat(chemin).st_mode & stat.S_IXOTH:
            return False
        parent = os.path.dirname(chemin)
        if parent == chemin:
            return True
        chemin = parent


def copier_programme(dossier):
    """The program and its modules (boulier_*.so), copied into dossier as an
    installation keeps them together; returns the program's path there."""
    ici = os.path.dirname(BOULIER)
    for module in os.listdir(ici):
        if module.startswith("boulier_") and module.endswith(".so"):
            shutil.copy(os.path.join(ici, module), dossier)
    return shutil.copy(BOULIER, os.path.join(dossier, "boulier"))


def dossier_pour_tous(test):
    """A fresh folder that another user reaches, removed after the test: in
    the temporary directory, or in /tmp when that one is private (a clone
    under /root, TMPDIR a mktemp -d folder)."""
    racine = next(d for d in (tempfile.gettempdir(), "/tmp") if atteignable_par_tous(d))
    dossier = tempfile.mkdtemp(prefix="boulier-pour-tous-", dir=racine)
    os.chmod(dossier, 0o755)

    def enlever():
        for sous, dossiers, _ in os.walk(dossier):
            for d in dossiers:
                os.chmod(os.path.join(sous, d), 0o755)
        shutil.rmtree(dossier)
    test.addCleanup(enlever)
    return dossier


def lignes(base, sql, *parametres):
    with sqlite3.connect("file:%s?mode=ro" % base, uri=True) as db:
        return db.execute(sql, parametres).fetchall()


def empreinte(chemin):
    with open(chemin, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def textes(trace):
    with open(trace, encoding="utf-8") as f:
        return [e["s"] for e in map(json.loads, f) if e.get("ev") == "text"]


# The heading of the class's table of skills, after the learners' sections.
CLASSE_COMPETENCES = "La classe : compétences du boulier"


class StructureHtml(html.parser.HTMLParser):
    """Every element closed in order; what the report must not hold is counted."""
    VIDES = {"meta", "br", "hr", "img", "link", "input"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pile, self.erreurs, self.compte, self.titres = [], [], {}, []
        self.lignes = []  # rows of each table, in the page's order
        self.chargements = 0
        self.dans_h2 = False

    def handle_starttag(self, tag, attrs):
        self.compte[tag] = self.compte.get(tag, 0) + 1
        if tag == "table":
            self.lignes.append(0)
        if tag == "tr" and self.lignes:
            self.lignes[-1] += 1
        self.chargements += sum(1 for nom, _ in attrs if nom in ("src", "href") or nom.startswith("on"))
        if tag not in self.VIDES:
            self.pile.append(tag)
        self.dans_h2 = tag == "h2"

    def handle_startendtag(self, tag, attrs):
        self.compte[tag] = self.compte.get(tag, 0) + 1
        self.chargements += sum(1 for nom, _ in attrs if nom in ("src", "href") or nom.startswith("on"))

    def handle_endtag(self, tag):
        if not self.pile or self.pile[-1] != tag:
            self.erreurs.append("</%s> ferme %s" % (tag, self.pile[-1:] or "rien"))
        else:
            self.pile.pop()
        self.dans_h2 = False

    def handle_data(self, data):
        if self.dans_h2:
            self.titres.append(data)


class Dossier(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="boulier-resultats-")
        os.chmod(self.dossier, 0o755)
        self.base = os.path.join(self.dossier, "r.sqlite")

    def tearDown(self):
        for racine, dossiers, _ in os.walk(self.dossier):
            for d in dossiers:
                os.chmod(os.path.join(racine, d), 0o755)
        shutil.rmtree(self.dossier)


@unittest.skipIf(TUER, "")
class DeuxEleves(Dossier):
    def setUp(self):
        super().setUp()
        self.trace = os.path.join(self.dossier, "t.jsonl")
        lancer("--base=" + self.base, "--eleve=Ana", "--seed=1", "--trace=" + self.trace,
               cles=ANA, dossier=self.dossier, attendu=0)
        # Bruno is not named: the learner screen asks, and he types his name.
        lancer("--base=" + self.base, "--seed=2", cles=BRUNO, dossier=self.dossier, attendu=0)

    def test_lignes_de_la_base(self):
        self.assertEqual(lignes(self.base, "SELECT nom FROM eleves ORDER BY nom"), [("Ana",), ("Bruno",)])
        self.assertEqual(lignes(self.base, "PRAGMA integrity_check"), [("ok",)])
        self.assertEqual(lignes(self.base, "PRAGMA journal_mode"), [("wal",)])
        ana = lignes(self.base, "SELECT a.genre, a.operation, a.niveau, a.bravo, a.calcul, a.juste,"
                     " a.duree_ms > 0 FROM activites a JOIN eleves e ON e.id = a.eleve"
                     " WHERE e.nom = 'Ana' ORDER BY a.id")
        self.assertEqual(ana, [("exercice", "addition", 1, 0, None, None, 1),
                               ("calcul", None, None, None, "25 + 17 = 42", 0, 0),  # noted at once
                               ("presentation", None, None, None, None, None, 1)])
        etapes = lignes(self.base, "SELECT e.nom, t.rang, t.genre, t.essai, t.juste, t.suite FROM etapes t"
                        " JOIN activites a ON a.id = t.activite JOIN eleves e ON e.id = a.eleve"
                        " ORDER BY e.nom, t.rang")
        self.assertEqual(etapes, [("Ana", 1, "premier nombre", 1, 0, "recommence"),
                                  ("Ana", 2, "premier nombre", 2, 0, "solution"),
                                  ("Ana", 3, "ajout du second nombre", 1, 0, "solution"),
                                  ("Bruno", 1, "premier nombre", 1, 0, "solution"),
                                  ("Bruno", 2, "ajout du second nombre", 1, 0, "solution")])
        debut = lignes(self.base, "SELECT debut FROM activites LIMIT 1")[0][0]
        self.assertIsNotNone(datetime.datetime.fromisoformat(debut).utcoffset(), debut)

    def test_ecran_des_resultats(self):
        t = textes(self.trace)
        self.assertIn("6-   Résultats", t)
        suite = t[t.index("RESULTATS"):]
        for attendu in ("Ana", "Addition 1", "Division 2", "0 %", "premier nombre",
                        "Ana : les derniers jours", datetime.date.today().strftime("%d/%m")):
            self.assertIn(attendu, suite)

    def test_liste_des_eleves(self):
        _, sortie, _ = lancer("--base=" + self.base, "--eleves", dossier=self.dossier, attendu=0)
        self.assertEqual(sortie, "Ana\nBruno\n")

    def test_rapport_html(self):
        page = os.path.join(self.dossier, "rapport.html")
        lancer("--base=" + self.base, "--rapport=" + page, dossier=self.dossier, attendu=0)
        p = StructureHtml()
        with open(page, encoding="utf-8") as f:
            p.feed(f.read())
        p.close()
        self.assertEqual(p.erreurs, [])
        self.assertEqual(p.pile, [])
        self.assertEqual(p.titres, [APERCU, "Ana", "Bruno", CLASSE_COMPETENCES])
        # The overview's table (its heading row and a row per learner); then
        # each learner's series (a heading row and the eight series) and
        # their skills; the class's skills last.
        self.assertEqual(len(p.lignes), 1 + 5)
        self.assertEqual([p.lignes[0], p.lignes[1], p.lignes[3]], [1 + 2, 9, 9])
        for n in (2, 4, 5):
            self.assertGreater(p.lignes[n], 1)
        # A bar for each series a learner practised (both did addition 1), a
        # chart for each learner.
        self.assertEqual(p.compte.get("svg"), 2 + 2)
        self.assertNotIn("script", p.compte)
        self.assertEqual(p.chargements, 0)

    def test_rapport_csv(self):
        tableur = os.path.join(self.dossier, "rapport.csv")
        lancer("--base=" + self.base, "--rapport=" + tableur, dossier=self.dossier, attendu=0)
        with open(tableur, encoding="utf-8", newline="") as f:
            texte = f.read()
        rangs = list(csv.reader(texte.splitlines()))
        self.assertEqual(rangs[0], COLONNES)
        # Every activity: an exercise's line per checked step, one line for
        # each other activity (and for an exercise left before any check).
        sans_etape = (" FROM activites a JOIN eleves e ON e.id = a.eleve WHERE NOT EXISTS"
                      " (SELECT 1 FROM etapes t WHERE t.activite = a.id)")
        self.assertEqual(len(rangs) - 1, lignes(self.base, "SELECT count(*) FROM etapes")[0][0] +
                         lignes(self.base, "SELECT count(*)" + sans_etape)[0][0])
        par_eleve = {}
        for r in rangs[1:]:
            self.assertEqual(len(r), len(COLONNES))
            par_eleve[r[0]] = par_eleve.get(r[0], 0) + 1
            datetime.datetime.fromisoformat(r[1])
        attendu = {"Ana": 3, "Bruno": 2}  # their checked steps
        for nom, in lignes(self.base, "SELECT e.nom" + sans_etape):
            attendu[nom] += 1
        self.assertEqual(par_eleve, attendu)
        ligne = dict(zip(COLONNES, rangs[1]))
        self.assertEqual((ligne["activite"], ligne["serie"], ligne["exercice"]),
                         ("exercice", "addition niveau 1", "1"))  # the first of its series
        self.assertIn(("Ana", "calcul", "25 + 17 = 42", "0"),
                      [(r[0], r[2], r[16], r[10]) for r in rangs[1:]])
        self.assertTrue(all(l.startswith('"') for l in texte.splitlines()))

    def test_supprimer_un_eleve(self):
        _, sortie, _ = lancer("--base=" + self.base, "--supprimer-eleve=Ana", dossier=self.dossier, attendu=0)
        self.assertIn("Ana", sortie)
        self.assertEqual(lignes(self.base, "SELECT nom FROM eleves"), [("Bruno",)])
        self.assertEqual(lignes(self.base, "SELECT count(*) FROM etapes"), [(2,)])
        _, _, erreur = lancer("--base=" + self.base, "--supprimer-eleve=Ana", dossier=self.dossier, attendu=1)
        self.assertIn("aucun élève", erreur)


@unittest.skipIf(TUER, "")
class LieuParDefaut(Dossier):
    """Without --base the records are the user's own file, where the XDG
    base directory rules put data: $XDG_DATA_HOME, else ~/.local/share (a
    relative XDG_DATA_HOME is ignored)."""

    def test_xdg_puis_home(self):
        xdg, home = os.path.join(self.dossier, "xdg"), os.path.join(self.dossier, "maison")
        fin = os.path.join("boulier", "resultats.sqlite")
        for variables, attendu in [({"XDG_DATA_HOME": xdg, "HOME": home}, os.path.join(xdg, fin)),
                                   ({"HOME": home}, os.path.join(home, ".local", "share", fin)),
                                   ({"XDG_DATA_HOME": "relatif", "HOME": home},
                                    os.path.join(home, ".local", "share", fin))]:
            env = {k: v for k, v in os.environ.items() if k not in ("XDG_DATA_HOME", "HOME")}
            env.update(variables, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
            r = subprocess.run([BOULIER, "--rapport=" + os.path.join(self.dossier, "r.csv")],
                               capture_output=True, text=True, env=env, timeout=60)
            self.assertEqual(r.returncode, 1, variables)
            self.assertIn("la base %s n'existe pas" % attendu, r.stderr)
            os.makedirs(os.path.dirname(attendu), exist_ok=True)
            lancer("--base=" + attendu, "--eleve=Ana", cles="<Esc> <Esc>", dossier=self.dossier, attendu=0)
            r = subprocess.run([BOULIER, "--eleves"], capture_output=True, text=True, env=env, timeout=60)
            self.assertEqual((r.returncode, r.stdout), (0, "Ana\n"), variables)
            os.remove(attendu)


@unittest.skipIf(TUER, "")
class MauvaisesEntrees(Dossier):
    def test_noms_refuses(self):
        for nom, message in [("", "valeur manquante"), ("   ", "vide"), ("a" * 21, "plus de 20"),
                             ("é" * 21, "plus de 20"), ("A\tB", "contrôle"), ("A\x1bB", "contrôle")]:
            statut, _, erreur = lancer("--base=" + self.base, "--eleve=" + nom, cles="<Esc> <Esc>",
                                       dossier=self.dossier)
            self.assertEqual(statut, 2, nom)
            self.assertIn(message, erreur, nom)
        self.assertFalse(os.path.exists(self.base))

    def test_nom_avec_guillemets_et_balises(self):
        nom = "<script>\"O'x\"</b>"
        lancer("--base=" + self.base, "--eleve=" + nom, cles="<Esc> 4 1 " + EXERCICE_FAUX + " <Esc> <Esc> <Esc>",
               dossier=self.dossier, attendu=0)
        self.assertEqual(lignes(self.base, "SELECT nom FROM eleves"), [(nom,)])
        page, tableur = os.path.join(self.dossier, "r.html"), os.path.join(self.dossier, "r.csv")
        lancer("--base=" + self.base, "--rapport=" + page, dossier=self.dossier, attendu=0)
        lancer("--base=" + self.base, "--rapport=" + tableur, dossier=self.dossier, attendu=0)
        p = StructureHtml()
        with open(page, encoding="utf-8") as f:
            p.feed(f.read())
        self.assertEqual(p.titres, [APERCU, nom, CLASSE_COMPETENCES])
        self.assertNotIn("script", p.compte)
        with open(tableur, encoding="utf-8", newline="") as f:
            self.assertEqual({r["eleve"] for r in csv.DictReader(f)}, {nom})

    def test_bases_inutilisables(self):
        abimee = os.path.join(self.dossier, "abimee.sqlite")
        with open(abimee, "wb") as f:
            f.write(b"pas une base " * 500)
        future = os.path.join(self.dossier, "future.sqlite")
        with sqlite3.connect(future) as db:
            db.executescript("PRAGMA application_id = 1114600812; CREATE TABLE t(x); PRAGMA user_version = 7;")
        cas = [(abimee, "endommagée", None), (future, "plus récente", None)]
        # Root writes anywhere: the read-only folder is tried as nobody, who
        # must reach the program, its keys and the file. They go into a
        # folder of their own, since the clone may lie under a private one.
        nobody = 65534 if os.geteuid() == 0 else None
        dossier, programme = self.dossier, BOULIER
        if nobody is not None:
            dossier = dossier_pour_tous(self)
            programme = copier_programme(dossier)
        lecture = os.path.join(dossier, "lecture")
        os.mkdir(lecture)
        seule = os.path.join(lecture, "r.sqlite")
        lancer("--base=" + seule, "--eleve=Ana", cles="<Esc> <Esc>", dossier=dossier, attendu=0)
        os.chmod(seule, 0o444)
        os.chmod(lecture, 0o555)
        cas.append((seule, "lecture seule", nobody))
        for chemin, message, utilisateur in cas:
            avant = empreinte(chemin)
            statut, _, erreur = lancer("--base=" + chemin, "--eleve=Ana", cles="<Esc> 4 1 " + EXERCICE_FAUX,
                                       dossier=dossier, utilisateur=utilisateur,
                                       programme=programme if utilisateur else None)
            self.assertEqual(statut, 1, erreur)  # the tutor runs to its end without records, not as a success
            self.assertEqual(len(erreur.strip().splitlines()), 1, erreur)
            self.assertIn(message, erreur)
            self.assertEqual(empreinte(chemin), avant, chemin)

    def test_rapports_impossibles(self):
        lancer("--base=" + self.base, "--eleve=Ana", cles="<Esc> <Esc>", dossier=self.dossier, attendu=0)
        for rapport, message in [(os.path.join(self.dossier, "absent", "r.html"), "impossible"),
                                 (os.path.join(self.dossier, "r.txt"), ".html ou .csv")]:
            _, _, erreur = lancer("--base=" + self.base, "--rapport=" + rapport, dossier=self.dossier, attendu=1)
            self.assertIn(message, erreur)
        _, _, erreur = lancer("--base=" + os.path.join(self.dossier, "aucune.sqlite"),
                              "--rapport=" + os.path.join(self.dossier, "r.csv"), dossier=self.dossier, attendu=1)
        self.assertIn("n'existe pas", erreur)

    def test_essai_sans_base_n_ecrit_rien(self):
        _, _, erreur = lancer("--eleve=Ana", cles="<Esc> 4 1 " + EXERCICE_FAUX, dossier=self.dossier, attendu=0)
        self.assertIn("n'enregistre rien", erreur)
        self.assertFalse(os.path.exists(os.path.join(self.dossier, "donnees")))


@unittest.skipUnless(TUER, "")
class Interruptions(Dossier):
    """A few hundred runs killed at random moments: four databases, each
    filled by a series of runs one after the other, the series side by side."""
    SERIES, ESSAIS = 4, 50

    def test_tue_a_tout_moment(self):
        with open(os.path.join(self.dossier, "cles.txt"), "w") as f:
            f.write("<Esc> 4 " + ("1 " + "a <Enter> a a <Enter> a a a " * 8) * 40)
        bilans = [None] * self.SERIES
        fils = [threading.Thread(target=self.serie, args=(n, bilans)) for n in range(self.SERIES)]
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        for erreur, termines in bilans:
            self.assertIsNone(erreur)
            self.assertGreater(termines, 0, "no run lived long enough to finish an exercise")

    def serie(self, numero, bilans):
        try:
            bilans[numero] = (None, self.tuer_et_verifier(numero))
        except Exception as e:  # noqa: BLE001 - told to the main thread
            bilans[numero] = (repr(e), 0)

    def tuer_et_verifier(self, numero):
        base = os.path.join(self.dossier, "r%d.sqlite" % numero)
        trace = os.path.join(self.dossier, "t%d.jsonl" % numero)
        commande = [BOULIER, "--headless", "--speed=0", "--base=" + base, "--eleve=Ana",
                    "--keys=" + os.path.join(self.dossier, "cles.txt"), "--trace=" + trace]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")

        def lancer_tue(delai=None):
            """A run killed after delai s, or once its trace shows a finished exercise."""
            p = subprocess.Popen(commande, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            debut = time.monotonic()
            if delai is not None:
                time.sleep(delai)
            else:  # bounded: the run does an exercise in milliseconds
                lu = b""
                while time.monotonic() - debut < 20 and b"Fin de l'exercice." not in lu:
                    time.sleep(0.0005)
                    if os.path.exists(trace):
                        with open(trace, "rb") as f:
                            f.seek(max(0, len(lu) - 64))
                            lu = lu[:max(0, len(lu) - 64)] + f.read()
            p.send_signal(signal.SIGKILL)
            p.wait()
            return time.monotonic() - debut

        termines = 0

        def verifier(n):
            """After a kill: the file sound, every exercise the runs finished there, whole."""
            nonlocal termines
            if os.path.exists(trace):  # the last line may have been cut by the kill
                with open(trace, "rb") as f:
                    termines += sum(1 for l in f if l.endswith(b"\n") and b'"s":"Fin de l\'exercice."' in l)
                os.remove(trace)
            if not os.path.exists(base):
                return
            lieu = "série %d, essai %d" % (numero, n)
            if lignes(base, "PRAGMA integrity_check") != [("ok",)]:
                raise AssertionError(lieu + " : base endommagée")
            if not lignes(base, "SELECT 1 FROM sqlite_master WHERE name = 'activites'"):
                if termines:  # killed before the schema was made: an empty file
                    raise AssertionError(lieu + " : schéma perdu")
                return
            if lignes(base, "SELECT count(*) FROM activites")[0][0] < termines:
                raise AssertionError(lieu + " : un exercice fini manque")
            # No exercise is there in part: each holds its two checks.
            if lignes(base, "SELECT count(*) FROM activites a WHERE"
                      " (SELECT count(*) FROM etapes e WHERE e.activite = a.id) != 2") != [(0,)]:
                raise AssertionError(lieu + " : un exercice incomplet")

        # The kills fall from the start of a run to a little past its first
        # exercise, whatever the speed of the machine or of a sanitized build.
        etendue = 1.3 * lancer_tue()
        verifier(0)
        hasard = random.Random(int(os.environ.get("GRAINE", "16")) + numero)
        for n in range(1, self.ESSAIS):
            lancer_tue(hasard.uniform(0, etendue))
            verifier(n)
        return termines


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
