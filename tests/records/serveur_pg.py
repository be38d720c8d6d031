"""A real PostgreSQL 15 for the tests and measurements of the school's server.

Started in a temporary folder on 127.0.0.1 and a free port, by an
unprivileged user (as root: nobody, which PostgreSQL needs and which can
reach /tmp even when the clone lies in a private folder), prepared with
scripts/serveur_ecole.sh, its two roles given passwords; stopped, and its
folder removed, at the end.
"""
import os
import pwd
import shutil
import socket
import subprocess
import tempfile

RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BINAIRES = "/usr/lib/postgresql/15/bin"
MOTS_DE_PASSE = {"boulier_poste": "poste-essai", "boulier_enseignant": "enseignant-essai"}


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def dossier_atteignable():
    """A temporary folder that the server's user can reach."""
    parent = tempfile.gettempdir()
    if os.getuid() == 0:
        p = parent
        while p != "/":
            if not os.stat(p).st_mode & 0o001:
                parent = "/tmp"  # a private TMPDIR: nobody could not enter it
                break
            p = os.path.dirname(p)
    d = tempfile.mkdtemp(prefix="boulier-pg-", dir=parent)
    os.chmod(d, 0o755)
    return d


class Serveur:
    def __init__(self):
        self.dossier = dossier_atteignable()
        self.donnees = os.path.join(self.dossier, "donnees")
        self.port = None
        self.utilisateur = None
        if os.getuid() == 0:
            self.utilisateur = pwd.getpwnam("nobody")
            os.chown(self.dossier, self.utilisateur.pw_uid, self.utilisateur.pw_gid)

    # ---- Running things as the server's user

    def _comme_serveur(self, commande, **options):
        if self.utilisateur is not None:
            options.update(user=self.utilisateur.pw_uid, group=self.utilisateur.pw_gid, extra_groups=[])
        return subprocess.run(commande, capture_output=True, text=True, timeout=120, **options)

    def env_admin(self):
        """libpq's environment for the superuser, over the Unix socket."""
        return dict(os.environ, PGHOST=self.donnees, PGPORT=str(self.port), PGUSER="admin",
                    PGDATABASE="postgres")

    def psql(self, sql, base="boulier", utilisateur=None, env=None, variables=()):
        """psql: as the superuser over the socket, or as a role over TCP."""
        commande = ["psql", "-X", "-q", "-tA", "-v", "ON_ERROR_STOP=1"]
        for cle, valeur in variables:
            commande += ["-v", "%s=%s" % (cle, valeur)]
        if utilisateur:
            commande += ["-d", self.adresse(utilisateur, base=base)]
            env = dict(os.environ, PGPASSWORD=MOTS_DE_PASSE[utilisateur], **(env or {}))
        else:
            commande += ["-d", base]
            env = dict(self.env_admin(), **(env or {}))
        return subprocess.run(commande, input=sql, capture_output=True, text=True, env=env, timeout=60)

    # ---- Life

    def initialiser(self):
        r = self._comme_serveur([BINAIRES + "/initdb", "-D", self.donnees, "-U", "admin", "-E", "UTF8",
                                 "--locale=C.UTF-8", "--auth-local=trust", "--auth-host=scram-sha-256"])
        if r.returncode:
            raise RuntimeError("initdb : " + r.stderr)
        with open(os.path.join(self.donnees, "postgresql.conf"), "a") as f:
            # Quick to start and stop; durability as a school's server has it.
            f.write("shared_buffers = 16MB\nmax_connections = 150\nfsync = on\n")

    def demarrer(self):
        for _ in range(5):  # a port taken in between: another one
            self.port = self.port or port_libre()
            options = "-k %s -p %d -c listen_addresses=127.0.0.1" % (self.donnees, self.port)
            r = self._comme_serveur([BINAIRES + "/pg_ctl", "-D", self.donnees, "-o", options, "-l",
                                     os.path.join(self.dossier, "journal"), "-w", "-t", "60", "start"])
            if r.returncode == 0:
                return
            self.port = None
        raise RuntimeError("pg_ctl start : " + r.stdout + r.stderr + self.journal())

    def arreter(self, mode="fast"):
        self._comme_serveur([BINAIRES + "/pg_ctl", "-D", self.donnees, "-m", mode, "-w", "stop"])

    def journal(self):
        try:
            with open(os.path.join(self.dossier, "journal")) as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    def preparer(self, base="boulier", etapes=None):
        """scripts/serveur_ecole.sh (with the schema's steps of the folder
        etapes, when given), then a password for each role."""
        env = self.env_admin()
        if etapes:
            env["BOULIER_ETAPES_SERVEUR"] = etapes
        r = subprocess.run([os.path.join(RACINE, "scripts/serveur_ecole.sh"), "--base=" + base],
                           capture_output=True, text=True, env=env, timeout=120)
        if r.returncode:
            raise RuntimeError("serveur_ecole.sh : " + r.stdout + r.stderr)
        for role, mot in MOTS_DE_PASSE.items():
            self.psql("ALTER ROLE %s PASSWORD :'mot';" % role, base="postgres", variables=[("mot", mot)])
        return r

    def adresse(self, utilisateur="boulier_poste", base="boulier", hote="127.0.0.1", **parametres):
        uri = "postgresql://%s@%s:%d/%s" % (utilisateur, hote, self.port, base)
        if parametres:
            uri += "?" + "&".join("%s=%s" % p for p in parametres.items())
        return uri

    def fermer(self):
        self.arreter("immediate")
        shutil.rmtree(self.dossier, ignore_errors=True)

    def __enter__(self):
        self.initialiser()
        self.demarrer()
        self.preparer()
        return self

    def __exit__(self, *_):
        self.fermer()
