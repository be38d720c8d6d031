#!/usr/bin/python3
"""Window measurements under a private Xvfb server, against a minimal SDL2
program of the same window size (boulier_sdl_minimal): start-up (exec to the
window mapped), CPU during the title animation and while waiting for a key
(ticks of /proc/PID/stat), key to screen (an XTest key press to the first
damage of the window, the X server's own report of new pixels) and resident
memory.

    /usr/bin/python3 bench/mesures_fenetre.py BOULIER MINIMAL [:N]

BOULIER is the tutor's binary, MINIMAL the minimal program's; :N the
display to use (by default the first free one, within BOULIER_ECRANS=A-B
when that is set). Needs xvfb and python3-xlib. A measurement,
not a test: it takes about 80 s and prints its figures.
"""
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

TAILLE = (1280, 960)  # the tutor at --scale=2, the minimal program alike
ESSAIS = 40      # keys timed to the screen
DEMARRAGES = 15  # starts of each program timed to the window


def tics(pid):
    champs = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(champs[11]) + int(champs[12])  # utime + stime


def pid_de(d, w):
    """The process that owns the window, as SDL declares it."""
    v = w.get_full_property(d.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
    return v.value[0] if v and len(v.value) else None


def attendre_fenetre(d, pid, limite=10):
    """When the first top-level window of process pid was mapped."""
    fin = time.monotonic() + limite
    while time.monotonic() < fin:
        while d.pending_events():
            e = d.next_event()
            if e.type == X.MapNotify:
                try:
                    if pid_de(d, e.window) == pid:
                        return time.monotonic()
                except Exception:
                    pass
        time.sleep(0.0005)
    raise SystemExit(f"pas de fenêtre du processus {pid}")


def trouver(d, pid):
    """The window of process pid shown now (SDL may have shown another first)."""
    for w in d.screen().root.query_tree().children:
        try:
            if pid_de(d, w) == pid and w.get_attributes().map_state == X.IsViewable:
                return w
        except Exception:
            pass
    raise SystemExit(f"plus de fenêtre du processus {pid}")


def lancer(d, commande):
    """The process started, and its exec to window mapped in ms."""
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    t0 = time.monotonic()
    p = subprocess.Popen(commande, env=dict(os.environ, SDL_AUDIODRIVER="dummy"),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return p, (attendre_fenetre(d, p.pid) - t0) * 1000


def arreter(p):
    p.terminate()
    p.wait()


def memoire(pid):
    """Resident memory in MiB."""
    ligne = [l for l in open(f"/proc/{pid}/status") if l.startswith("VmRSS")][0]
    return int(ligne.split()[1]) / 1024


def touche(d, nom):
    code = d.keysym_to_keycode(XK.string_to_keysym(nom))
    xtest.fake_input(d, X.KeyPress, code)
    xtest.fake_input(d, X.KeyRelease, code)
    d.sync()


def latence(d, fenetre, touches):
    """Median ms from a key press to the first damage of the window."""
    d.damage_query_version()
    fenetre.damage_create(damage.DamageReportRawRectangles)  # freed with the window
    fenetre.set_input_focus(X.RevertToParent, X.CurrentTime)
    d.sync()
    mesures = []
    for n in range(ESSAIS):
        time.sleep(0.15)
        while d.pending_events():
            d.next_event()
        t0 = time.monotonic()
        touche(d, touches[n % len(touches)])
        while time.monotonic() < t0 + 1:
            if not d.pending_events():
                select.select([d.fileno()], [], [], 0.01)
                continue
            e = d.next_event()
            if e.type == d.extension_event.DamageNotify:
                mesures.append((time.monotonic() - t0) * 1000)
                break
    if not mesures:
        raise SystemExit("aucune touche n'a changé la fenêtre")
    return statistics.median(mesures)


def cpu(pid, secondes):
    """Per cent of one core over the next secondes."""
    a = tics(pid)
    time.sleep(secondes)
    return (tics(pid) - a) / os.sysconf("SC_CLK_TCK") / secondes * 100


def demarrages(d, commandes):
    """Median exec to window mapped, in ms, of each command over DEMARRAGES
    starts, taken in turns so that a busy moment weighs on all alike."""
    t = [[] for _ in commandes]
    for _ in range(DEMARRAGES):
        for i, commande in enumerate(commandes):
            p, ms = lancer(d, commande)
            t[i].append(ms)
            arreter(p)
    return [statistics.median(v) for v in t]


def mesurer_tuteur(d, boulier):
    r = {}
    # At the designed pace: the title rises, blinks, the credits come. At
    # twice the screen, then at the default size (not a whole multiple).
    for nom, taille in (("", ["--scale=2"]), (" (défaut)", [])):
        p, demarrage = lancer(d, [boulier, "--seed=1"] + taille)
        r["démarrage" + nom + " ms"] = demarrage
        r["titre" + nom + " % CPU"] = cpu(p.pid, 10)
        arreter(p)
    # Drawing at once, to time the program's own work: through the title,
    # the two pages, then free use (its title takes 3 s), unchecked, to the
    # cursor under the abacus, which Space moves to the next rod.
    p, _ = lancer(d, [boulier, "--scale=2", "--seed=1", "--speed=0"])
    time.sleep(24)
    for k, pause in (("x", 0.5), ("x", 0.5), ("5", 4), ("n", 1)):
        touche(d, k)
        time.sleep(pause)
    r["attente % CPU"] = cpu(p.pid, 5)
    r["touche→écran ms"] = latence(d, trouver(d, p.pid), ("space",))
    r["mémoire MiB"] = memoire(p.pid)
    arreter(p)
    return r


def mesurer_minimal(d, minimal):
    r = {}
    p, demarrage = lancer(d, [minimal, str(TAILLE[0]), str(TAILLE[1])])
    time.sleep(0.5)
    r |= {"démarrage ms": demarrage, "attente % CPU": cpu(p.pid, 5),
         "touche→écran ms": latence(d, trouver(d, p.pid), ("Left",)), "mémoire MiB": memoire(p.pid)}
    arreter(p)
    return r


def serveur_x(ecrans):
    """An Xvfb server on the first of ecrans it can take (None: any free
    display), and its display once it accepts clients."""
    for ecran in ecrans:
        lu, ecrit = os.pipe()
        serveur = subprocess.Popen(["Xvfb"] + ([ecran] if ecran else []) +
                                   ["-displayfd", str(ecrit), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                   pass_fds=(ecrit,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(ecrit)
        numero = os.fdopen(lu).readline().strip()  # written once the server accepts clients
        if numero:
            return serveur, ":" + numero
        serveur.wait()
    raise SystemExit("Xvfb n'a pas pu démarrer")


def main():
    boulier, minimal = sys.argv[1], sys.argv[2]
    if len(sys.argv) > 3:
        ecrans = [sys.argv[3]]
    elif os.environ.get("BOULIER_ECRANS"):  # a range of displays of one's own, as for the window checks
        premier, dernier = map(int, os.environ["BOULIER_ECRANS"].split("-"))
        ecrans = [f":{n}" for n in range(premier, dernier + 1)]
    else:
        ecrans = [None]
    serveur, ecran = serveur_x(ecrans)
    try:
        os.environ["DISPLAY"] = ecran
        os.environ["SDL_VIDEODRIVER"] = "x11"
        d = display.Display(ecran)
        medianes = demarrages(d, [[minimal, str(TAILLE[0]), str(TAILLE[1])], [boulier, "--scale=2", "--seed=1"]])
        for nom, mediane, r in (("minimal", medianes[0], mesurer_minimal(d, minimal)),
                                ("tuteur", medianes[1], mesurer_tuteur(d, boulier))):
            print(nom + " : " + ", ".join(f"{k} {v:.2f}" for k, v in ({"démarrage médian ms": mediane} | r).items()))
    finally:
        serveur.terminate()
        serveur.wait()


main()
