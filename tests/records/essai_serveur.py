#!/usr/bin/env python3
"""The school's server as its users meet it, against a real PostgreSQL 15.

The server is started by the test (tests/records/serveur_pg.py) and prepared with
scripts/serveur_ecole.sh; TLS with a certificate made here for the test.
The script run again, a changed step, and a server with activities brought
to the last step; the PCs' role tried with psql; the table of cases of
every store run against the server's; PCs sending, a learner at a new PC
(their results and skills, their name typed in other capitals), the
teacher's commands on the class; each failure a PC meets told in one
French line while the tutor goes on with its own records, and a refused
address from a settings file that stops nothing; then a storm of tutors
writing at once while the server is killed and started again and some
tutors are killed while they send, after which the server holds exactly
what every PC finished.

    python3 tests/records/essai_serveur.py BUILD/boulier BUILD/boulier_tests
"""
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import unittest
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveur_pg  # noqa: E402

BOULIER = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
BOULIER_TESTS = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None

# Esc skips the title; an addition exercise with its steps wrong and shown;
# Esc at the end prompts leaves the series, then the program.
EXERCICE = "<Esc> 4 1 a <Enter> r <Enter> a a <Enter> a a <Esc> <Esc> <Esc>"

SERVEUR = None  # the module's server, started once


def setUpModule():
    global SERVEUR
    SERVEUR = serveur_pg.Serveur()
    try:
        SERVEUR.initialiser()
        certificats(SERVEUR)
        SERVEUR.demarrer()
        SERVEUR.preparer()
    except Exception:
        SERVEUR.fermer()
        raise


def tearDownModule():
    SERVEUR.fermer()


def certificats(serveur):
    """A certificate authority of the test's own and the server's
    certificate, made for the name localhost only."""
    d = serveur.dossier
    def openssl(*args):
        subprocess.run(["openssl"] + list(args), check=True, capture_output=True, cwd=d)
    cle = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *cle, "-keyout", "ac.key", "-out", "ac.crt", "-days", "2", "-subj", "/CN=Ecole essai")
    openssl("req", *cle, "-keyout", "serveur.key", "-out", "serveur.csr", "-subj", "/CN=localhost")
    with open(os.path.join(d, "san.txt"), "w") as f:
        f.write("subjectAltName=DNS:localhost\n")
    openssl("x509", "-req", "-in", "serveur.csr", "-CA", "ac.crt", "-CAkey", "ac.key", "-CAcreateserial",
            "-out", "serveur.crt", "-days", "2", "-extfile", "san.txt")
    for nom in ("serveur.crt", "serveur.key"):
        cible = os.path.join(serveur.donnees, nom)
        shutil.copy(os.path.join(d, nom), cible)
        os.chmod(cible, 0o600)
        if serveur.utilisateur is not None:
            os.chown(cible, serveur.utilisateur.pw_uid, serveur.utilisateur.pw_gid)
    with open(os.path.join(serveur.donnees, "postgresql.conf"), "a") as f:
        f.write("ssl = on\nssl_cert_file = 'serveur.crt'\nssl_key_file = 'serveur.key'\n")
    serveur.ac = os.path.join(d, "ac.crt")


def tuteur(dossier, *options, cles="", mot_de_passe="poste-essai", attendre=True, trace=False):
    """Runs the tutor headless; returns (status, stdout, stderr), or the
    process when attendre is false."""
    chemin = os.path.join(dossier, "cles-%d.txt" % random.getrandbits(48))
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(cles)
    commande = [BOULIER, "--headless", "--speed=0", "--keys=" + chemin] + list(options)
    if trace:
        commande.append("--trace=-")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", PGPASSWORD=mot_de_passe,
               PGCONNECT_TIMEOUT="5")
    env.pop("PGPASSFILE", None)
    if not attendre:
        return subprocess.Popen(commande, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    r = subprocess.run(commande, capture_output=True, text=True, env=env, timeout=120)
    return r.returncode, r.stdout, r.stderr


def commande(*options, mot_de_passe="enseignant-essai"):
    env = dict(os.environ, PGPASSWORD=mot_de_passe)
    r = subprocess.run([BOULIER] + list(options), capture_output=True, text=True, env=env, timeout=120)
    return r.returncode, r.stdout, r.stderr


def lignes(base, sql, *parametres):
    with sqlite3.connect("file:%s?mode=ro" % base, uri=True) as db:
        return db.execute(sql, parametres).fetchall()


def au_serveur(sql, variables=()):
    r = SERVEUR.psql(sql, variables=variables)
    if r.returncode:
        raise AssertionError(r.stderr)
    return [l for l in r.stdout.splitlines() if l]


def textes(trace):
    return [e["s"] for e in map(json.loads, trace.splitlines()) if e.get("ev") == "text"]


# An activity as both sides print it: its fields, its class and learner,
# then each step; the same text on the PC and on the server.
ACTIVITES_SQLITE = """
SELECT a.uuid || '|' || a.classe || '|' || e.nom || '|' || a.genre || '|' || a.debut || '|' || a.duree_ms
       || '|' || ifnull(a.operation, '') || '|' || ifnull(a.niveau, '') || '|' || ifnull(a.operande1, '')
       || '|' || ifnull(a.operande2, '') || '|' || ifnull(a.bravo, '') || '|' || ifnull(a.cours, '')
       || ifnull((SELECT group_concat(t.uuid || ':' || t.rang || ':' || t.genre || ':' || t.essai || ':'
                                      || t.juste || ':' || t.suite, ';')
                  FROM (SELECT * FROM etapes WHERE activite = a.id ORDER BY rang) t), '')
  FROM activites a JOIN eleves e ON e.id = a.eleve WHERE a.classe IS NOT NULL"""
ACTIVITES_SERVEUR = """
SELECT a.uuid || '|' || c.nom || '|' || e.nom || '|' || a.genre || '|' || a.debut || '|' || a.duree_ms
       || '|' || coalesce(a.operation, '') || '|' || coalesce(a.niveau::text, '') || '|'
       || coalesce(a.operande1::text, '') || '|' || coalesce(a.operande2::text, '') || '|'
       || coalesce(a.bravo::int::text, '') || '|' || coalesce(a.cours::int::text, '')
       || coalesce((SELECT string_agg(t.uuid || ':' || t.rang || ':' || t.genre || ':' || t.essai || ':'
                                      || t.juste::int || ':' || t.suite, ';' ORDER BY t.rang)
                    FROM boulier.etapes t WHERE t.activite = a.uuid), '')
  FROM boulier.activites a JOIN boulier.eleves e ON e.uuid = a.eleve JOIN boulier.classes c ON c.id = e.classe"""


class Dossier(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="boulier-serveur-")
        os.chmod(self.dossier, 0o755)

    def tearDown(self):
        shutil.rmtree(self.dossier)

    def base(self, nom="pc"):
        return os.path.join(self.dossier, nom + ".sqlite")


class Preparation(unittest.TestCase):
    def test_script_relance_et_etape_changee(self):
        again = SERVEUR.preparer()
        self.assertNotIn("appliquée", again.stdout)
        self.assertIn("schéma à l'étape 5", again.stdout)
        copie = tempfile.mkdtemp(prefix="boulier-etapes-")
        try:
            for nom in os.listdir(os.path.join(serveur_pg.RACINE, "records/stores/serveur/migrations")):
                shutil.copy(os.path.join(serveur_pg.RACINE, "records/stores/serveur/migrations", nom), copie)
            with open(os.path.join(copie, "0001_eleves_activites.sql"), "a") as f:
                f.write("-- changée après coup\n")
            r = subprocess.run([os.path.join(serveur_pg.RACINE, "scripts/serveur_ecole.sh")], capture_output=True,
                               text=True, env=dict(SERVEUR.env_admin(), BOULIER_ETAPES_SERVEUR=copie))
            self.assertEqual(r.returncode, 1)
            self.assertIn("l'étape 1 (0001_eleves_activites.sql) a changé", r.stderr)
        finally:
            shutil.rmtree(copie)

    def test_montee_d_un_serveur_qui_a_des_activites(self):
        """A school's server at the third step, with an activity, brought to
        the last: the figures and masteries read the steps sent before."""
        migrations = os.path.join(serveur_pg.RACINE, "records/stores/serveur/migrations")
        copie = tempfile.mkdtemp(prefix="boulier-etapes-")
        try:
            for nom in sorted(os.listdir(migrations))[:3]:
                shutil.copy(os.path.join(migrations, nom), copie)
            r = subprocess.run([os.path.join(serveur_pg.RACINE, "scripts/serveur_ecole.sh"), "--base=boulier_montee"],
                               capture_output=True, text=True, env=dict(SERVEUR.env_admin(), BOULIER_ETAPES_SERVEUR=copie))
            self.assertIn("schéma à l'étape 3", r.stdout, r.stderr)
        finally:
            shutil.rmtree(copie)
        u = [str(uuid.uuid4()) for _ in range(5)]
        r = SERVEUR.psql("SELECT boulier.ajouter_activite('%s', 'M', '%s', 'Ana', 'pc', 'exercice',"
                         " '2026-12-20T10:00:00+01:00', 1000, 'addition', 1, 12, 9, false, false, NULL, NULL, NULL,"
                         " NULL, '{%s,%s,%s}', '{a,b,b}', '{1,1,2}', '{t,f,f}', '{suivant,recommence,solution}',"
                         " '{direct+,\"\",\"dix+9 direct+\"}');" % tuple(u), base="boulier_montee")
        self.assertEqual(r.returncode, 0, r.stderr)
        r = SERVEUR.preparer("boulier_montee")
        self.assertIn("Étape 4 appliquée", r.stdout)
        self.assertEqual(SERVEUR.psql("SELECT * FROM boulier.controles_eleve('M', 'Ana');"
                                      " SELECT cle, n FROM boulier.bilan_eleve('M', 'Ana', 7) WHERE sorte = 'faux';",
                                      base="boulier_montee").stdout.split(),
                         ["2026-12-20|tf|direct+;dix+9", "direct+", "b|2"])

    def test_droits_des_deux_roles(self):
        refus = "permission denied"
        cas = [  # (role, SQL, refused)
            ("boulier_poste", "SELECT * FROM boulier.eleves", True),
            ("boulier_poste", "SELECT * FROM boulier.activites", True),
            ("boulier_poste", "SELECT * FROM boulier.migrations", True),
            ("boulier_poste", "UPDATE boulier.etapes SET juste = true", True),
            ("boulier_poste", "DELETE FROM boulier.activites", True),
            ("boulier_poste", "TRUNCATE boulier.etapes", True),
            ("boulier_poste", "INSERT INTO boulier.classes (nom) VALUES ('x')", True),
            ("boulier_poste", "CREATE TABLE public.t (x int)", True),
            ("boulier_poste", "SELECT boulier.version_schema()", False),
            ("boulier_poste", "SELECT * FROM boulier.eleves_classe('CM1')", False),
            ("boulier_poste", "SELECT * FROM boulier.competences_eleve('CM1', 'Ana')", False),
            ("boulier_poste", "SELECT * FROM boulier.controles_eleve('CM1', 'Ana')", False),
            ("boulier_poste", "UPDATE boulier.etapes SET competences = '{}'", True),
            ("boulier_enseignant", "SELECT count(*) FROM boulier.etapes", False),
            ("boulier_enseignant", "DELETE FROM boulier.eleves WHERE nom = 'personne'", False),
            ("boulier_enseignant", "UPDATE boulier.activites SET duree_ms = 0", True),
            ("boulier_enseignant", "DELETE FROM boulier.activites", True),
        ]
        for role, sql, refuse in cas:
            r = SERVEUR.psql(sql + ";", utilisateur=role)
            with self.subTest(role=role, sql=sql):
                self.assertEqual(r.returncode != 0, refuse, r.stderr)
                if refuse:
                    self.assertIn(refus, r.stderr)

    def test_magasins_contre_le_serveur(self):
        env = dict(os.environ, BOULIER_ESSAI_SERVEUR=SERVEUR.adresse("boulier_enseignant"),
                   PGPASSWORD="enseignant-essai")
        r = subprocess.run([BOULIER_TESTS, "--gtest_filter=*Magasins*/serveur"], capture_output=True, text=True,
                           env=env, timeout=120)
        self.assertEqual(r.returncode, 0, r.stdout[-3000:])
        self.assertIn("Magasins.ChiffresParSerieEtParJour/serveur", r.stdout)


class Postes(Dossier):
    def test_envoi_puis_eleve_a_un_autre_poste(self):
        adresse = "--serveur=" + SERVEUR.adresse()
        statut, _, erreur = tuteur(self.dossier, "--base=" + self.base("pc1"), "--eleve=Zoé", adresse,
                                   "--classe=Envoi", cles=EXERCICE)
        self.assertEqual((statut, erreur), (0, ""))
        uuid, = lignes(self.base("pc1"), "SELECT uuid FROM activites WHERE envoyee IS NOT NULL")[0]
        self.assertEqual(au_serveur("SELECT e.nom FROM boulier.activites a JOIN boulier.eleves e"
                                    " ON e.uuid = a.eleve WHERE a.uuid = :'u'", [("u", uuid)]), ["Zoé"])
        # At another PC: the class's learner is offered, and their results are
        # there, the skills practised at the first PC too.
        statut, trace, erreur = tuteur(self.dossier, "--base=" + self.base("pc2"), adresse, "--classe=Envoi",
                                       cles="<Esc> 1 6 <Enter> <Enter> <Esc> <Esc>", trace=True)
        self.assertEqual((statut, erreur), (0, ""))
        vus = textes(trace)
        self.assertIn("1-   Zoé", vus)
        self.assertIn("6-   Résultats", vus)
        i = vus.index("Addition 1", vus.index("RESULTATS"))
        self.assertEqual(vus[i + 1], "1")  # one exercise done, at the first PC
        self.assertIn("tout est envoyé", vus)
        competences = vus[vus.index("Zoé : les compétences"):]
        self.assertIn("ajout direct", competences)
        self.assertNotIn("Pas encore de compétence travaillée.", competences)
        self.assertEqual(lignes(self.base("pc2"), "SELECT nom FROM eleves"), [("Zoé",)])
        # At a third PC the name typed in small letters is the class's Zoé.
        statut, _, erreur = tuteur(self.dossier, "--base=" + self.base("pc3"), "--eleve=ZOÉ", adresse,
                                   "--classe=Envoi", cles=EXERCICE)
        self.assertEqual((statut, erreur), (0, ""))
        self.assertEqual(lignes(self.base("pc3"), "SELECT nom FROM eleves"), [("Zoé",)])
        self.assertEqual(au_serveur("SELECT e.nom, count(*) FROM boulier.eleves e JOIN boulier.activites a"
                                    " ON a.eleve = e.uuid JOIN boulier.classes c ON c.id = e.classe"
                                    " WHERE c.nom = 'Envoi' GROUP BY e.nom"), ["Zoé|2"])

    def test_commandes_de_l_enseignant_sur_la_classe(self):
        adresse = SERVEUR.adresse()
        for eleve, base in (("Léo", "pc1"), ("Inès", "pc2"), ("Léo", "pc2")):
            statut, _, erreur = tuteur(self.dossier, "--base=" + self.base(base), "--eleve=" + eleve,
                                       "--serveur=" + adresse, "--classe=Profs", cles=EXERCICE)
            self.assertEqual((statut, erreur), (0, ""))
        prof = ["--serveur=" + SERVEUR.adresse("boulier_enseignant"), "--classe=Profs"]
        self.assertEqual(commande(*prof, "--eleves")[:2], (0, "Inès\nLéo\n"))
        csv = os.path.join(self.dossier, "classe.csv")
        self.assertEqual(commande(*prof, "--rapport=" + csv)[0], 0)
        with open(csv, encoding="utf-8") as f:
            rangs = [l for l in f.read().splitlines()[1:] if l.startswith('"Léo"')]
        self.assertEqual(len(rangs), 2 * 3)  # two exercises of three checks, from both PCs
        # The PCs' role reads the names but removes nobody.
        statut, _, erreur = commande(*prof[:0], "--serveur=" + adresse, "--classe=Profs", "--supprimer-eleve=Léo",
                                     mot_de_passe="poste-essai")
        self.assertEqual(statut, 1)
        self.assertIn("permission", erreur)
        self.assertEqual(commande(*prof, "--supprimer-eleve=Léo")[:2],
                         (0, "Élève « Léo » supprimé, avec tous ses résultats.\n"))
        self.assertEqual(commande(*prof, "--eleves")[1], "Inès\n")
        self.assertEqual(au_serveur("SELECT count(*) FROM boulier.activites a JOIN boulier.eleves e"
                                    " ON e.uuid = a.eleve WHERE e.nom = 'Léo'"), ["0"])

    def test_pannes_dites_en_une_ligne(self):
        # A server whose schema is newer than the program's.
        SERVEUR.preparer("boulier_futur")
        SERVEUR.psql("INSERT INTO boulier.migrations VALUES (99, 'futur.sql', 'x');", base="boulier_futur")
        cas = [  # (name, address, password, what the line says)
            ("mot de passe", SERVEUR.adresse(), "faux", "mot de passe refusé par le serveur 127.0.0.1"),
            ("hôte inconnu", SERVEUR.adresse(hote="hote-inconnu.invalid"), "poste-essai",
             "le nom « hote-inconnu.invalid » ne désigne aucune machine"),
            ("schéma", SERVEUR.adresse(base="boulier_futur"), "poste-essai",
             "un schéma plus récent (étape 99) que celui que ce programme connaît (étape 5)"),
            ("certificat", SERVEUR.adresse(sslmode="verify-full", sslrootcert=SERVEUR.ac), "poste-essai",
             "le certificat du serveur ne correspond pas à son nom « 127.0.0.1 »"),
        ]
        for nom, adresse, mot, ligne in cas:
            with self.subTest(nom):
                base = self.base(nom.replace(" ", "_"))
                statut, _, erreur = tuteur(self.dossier, "--base=" + base, "--eleve=Ana", "--serveur=" + adresse,
                                           "--classe=Pannes", cles=EXERCICE, mot_de_passe=mot)
                self.assertEqual(statut, 1)
                self.assertEqual(len(erreur.splitlines()), 2, erreur)  # the cause, then what still waits
                self.assertIn(ligne, erreur.splitlines()[0])
                self.assertIn("les résultats restent sur ce poste", erreur)
                self.assertEqual(lignes(base, "SELECT count(*), count(envoyee) FROM activites"), [(1, 0)])

    def test_serveur_d_avant_les_competences(self):
        # A server still at the step before the skills takes the activities
        # without them; brought up to date, it keeps the next ones' skills.
        avant = tempfile.mkdtemp(prefix="boulier-etapes-")
        try:
            for nom in ("0001_eleves_activites.sql", "0002_bilan_eleve.sql"):
                shutil.copy(os.path.join(serveur_pg.RACINE, "records/stores/serveur/migrations", nom), avant)
            SERVEUR.preparer("boulier_avant", etapes=avant)
        finally:
            shutil.rmtree(avant)
        options = ("--base=" + self.base(), "--eleve=Ana", "--serveur=" + SERVEUR.adresse(base="boulier_avant"),
                   "--classe=Avant")
        self.assertEqual(tuteur(self.dossier, *options, cles=EXERCICE)[0], 0)
        SERVEUR.preparer("boulier_avant")
        self.assertEqual(tuteur(self.dossier, *options, cles=EXERCICE)[0], 0)
        r = SERVEUR.psql("SELECT count(*) FILTER (WHERE cardinality(t.competences) > 0) FROM boulier.etapes t"
                         " JOIN boulier.activites a ON a.uuid = t.activite GROUP BY a.uuid, a.recu ORDER BY a.recu;",
                         base="boulier_avant")
        self.assertEqual(r.returncode, 0, r.stderr)
        avec = r.stdout.split()
        self.assertEqual(len(avec), 2, r.stdout)
        self.assertEqual(avec[0], "0", r.stdout)
        self.assertNotEqual(avec[1], "0", r.stdout)

    def test_tls_avec_le_certificat_de_l_ecole(self):
        adresse = SERVEUR.adresse(hote="localhost", sslmode="verify-full", sslrootcert=SERVEUR.ac)
        statut, _, erreur = tuteur(self.dossier, "--base=" + self.base(), "--eleve=Ana", "--serveur=" + adresse,
                                   "--classe=TLS", cles=EXERCICE)
        self.assertEqual((statut, erreur), (0, ""))
        self.assertEqual(au_serveur("SELECT count(*) FROM boulier.activites a JOIN boulier.eleves e"
                                    " ON e.uuid = a.eleve JOIN boulier.classes c ON c.id = e.classe"
                                    " WHERE c.nom = 'TLS'"), ["1"])

    def test_adresses_refusees_avant_de_commencer(self):
        cas = [  # (options, what the line says)
            (["--serveur=postgresql://boulier_poste:secret@127.0.0.1/boulier", "--classe=A"],
             "ne doit pas contenir de mot de passe"),
            (["--serveur=host=127.0.0.1 password=secret", "--classe=A"], "ne doit pas contenir de mot de passe"),
            (["--serveur=postgresql://[::1", "--classe=A"], "adresse du serveur illisible"),
            (["--serveur=" + SERVEUR.adresse()], "--serveur demande une classe"),
            (["--serveur=" + SERVEUR.adresse(), "--classe=" + "x" * 21], "--classe : le nom a plus de 20"),
        ]
        for options, ligne in cas:
            with self.subTest(options):
                statut, _, erreur = tuteur(self.dossier, "--base=" + self.base(), *options, cles=EXERCICE)
                self.assertEqual(statut, 2)
                self.assertIn(ligne, erreur)
                self.assertFalse(os.path.exists(self.base()))


    def test_adresse_refusee_d_un_fichier_de_reglages(self):
        """A password in the school's settings file stops nothing: it is
        told with the file, and the PC goes on with its own records."""
        self.assertEqual(tuteur(self.dossier, "--base=" + self.base(), "--eleve=Ana", cles=EXERCICE)[0], 0)
        reglages = os.path.join(self.dossier, "config", "boulier")
        os.makedirs(reglages)
        with open(os.path.join(reglages, "serveur.conf"), "w") as f:
            f.write("serveur = %s\nclasse = A\n" % SERVEUR.adresse().replace("boulier_poste@", "boulier_poste:secret@"))
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.dirname(reglages), HOME=self.dossier)
        r = subprocess.run([BOULIER, "--eleves", "--base=" + self.base()], capture_output=True, text=True, env=env,
                           timeout=60)
        self.assertEqual((r.returncode, r.stdout), (1, "Ana\n"))
        self.assertEqual(r.stderr.splitlines(), [
            "boulier: %s/serveur.conf : serveur : l'adresse du serveur ne doit pas contenir de mot de passe :"
            " mettez-le dans le fichier ~/.pgpass ou la variable PGPASSWORD ; les résultats restent sur ce poste."
            % reglages])


class Tempete(Dossier):
    """Twelve PCs of three classes, tutors one after the other on each, in
    rounds; the server killed three times while tutors run, away for a round,
    then started again with what waited; some tutors killed while they run
    and send."""
    POSTES, TOURS = 12, 10
    ARRETS, REPRISES = (2, 5, 8), (4, 7, 10)  # the rounds in which the server is killed, started again
    # Three addition exercises in a run: retried, solutions shown.
    SERIE = ("<Esc> 4 1 " + " <Enter> ".join(["a <Enter> r <Enter> a a <Enter> a a"] * 3) + " <Esc> <Esc> <Esc>")

    def test_tempete(self):
        hasard = random.Random(25)
        adresse = "--serveur=" + SERVEUR.adresse()
        faits = threading.Condition()
        etat = {"tour": 0, "finis": 0, "arret": None}

        def arreter_pendant_le_tour():  # once two tutors of the round are done, the others still running
            with faits:
                faits.wait_for(lambda: etat["finis"] >= 2, timeout=60)
            SERVEUR.arreter("immediate")

        def entre_les_tours():
            if etat["tour"] in self.REPRISES:
                etat["arret"].join()
                SERVEUR.demarrer()
            etat["finis"] = 0
            if etat["tour"] in self.ARRETS:
                etat["arret"] = threading.Thread(target=arreter_pendant_le_tour)
                etat["arret"].start()
            etat["tour"] += 1

        tours = threading.Barrier(self.POSTES, action=entre_les_tours)

        def poste(n, graines):
            classe = "Tempête %d" % (n % 3)
            for tour, (tuer, apres) in enumerate(graines):
                tours.wait()
                eleve = "Élève %d" % ((n + tour) % 4)
                options = ["--base=" + self.base("pc%d" % n), "--eleve=" + eleve, adresse, "--classe=" + classe,
                           "--seed=%d" % (n * 100 + tour)]
                if tuer:  # killed after some events of its run: while it works and sends
                    p = tuteur(self.dossier, *options, cles=self.SERIE, attendre=False, trace=True)
                    for _ in range(apres):
                        if not p.stdout.readline():
                            break
                    p.send_signal(signal.SIGKILL)
                    p.communicate()
                else:
                    tuteur(self.dossier, *options, cles=self.SERIE)
                with faits:
                    etat["finis"] += 1
                    faits.notify_all()
            tours.wait()

        fils = [threading.Thread(target=poste, args=(n, [(hasard.random() < 0.25, hasard.randrange(5, 1200))
                                                         for _ in range(self.TOURS)]))
                for n in range(self.POSTES)]
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        # Each PC sends what it still holds.
        for n in range(self.POSTES):
            statut, _, erreur = tuteur(self.dossier, "--base=" + self.base("pc%d" % n), adresse,
                                       "--classe=Tempête %d" % (n % 3))
            self.assertEqual((statut, erreur), (0, ""))
        postes = []
        for n in range(self.POSTES):
            postes += [l for (l,) in lignes(self.base("pc%d" % n), ACTIVITES_SQLITE)]
            self.assertEqual(lignes(self.base("pc%d" % n), "SELECT count(*) FROM activites WHERE envoyee IS NULL"),
                             [(0,)])
        serveur = au_serveur(ACTIVITES_SERVEUR + " WHERE c.nom LIKE 'Tempête%'")
        self.assertGreater(len(postes), self.POSTES * self.TOURS)
        self.assertEqual(len(serveur), len(set(serveur)))
        self.assertEqual(sorted(serveur), sorted(postes))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
