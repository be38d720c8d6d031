// The machine under the program: key scripts and codes, the virtual clock
// and the pace model, the trace, screenshots and the command line.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/run/machine.h"
#include "platform/run/sortie.h"
#include "tests/outils.h"

namespace {

Options sans_tete(double speed = 1, Adaptateur a = Adaptateur::vga) {
  Options o;
  o.headless = true;
  o.speed = speed;
  o.adapter = a;
  return o;
}

void ouvrir_graphique() {
  int pilote = DETECT, mode = 0;
  initgraph(&pilote, &mode, "");
  ASSERT_EQ(graphresult(), grOk);
}

// Every code the script types, read one getch at a time until it runs out.
std::vector<int> lire_tout(const std::string& script) {
  machine_demarrer(sans_tete());
  machine_ajouter_touches(script);
  std::vector<int> codes;
  try {
    for (;;) codes.push_back(getch());
  } catch (const FinDeSession& f) {
    EXPECT_STREQ(f.reason, "keys");
    EXPECT_EQ(f.status, 0);
  }
  return codes;
}

std::vector<std::string> lignes(const std::string& chemin) {
  std::ifstream f(chemin);
  std::vector<std::string> v;
  for (std::string l; std::getline(f, l);) v.push_back(l);
  return v;
}

TEST(Touches, ChaqueJetonDonneSesCodes) {
  const struct {
    const char* jeton;
    std::vector<int> codes;
  } cas[] = {
      {"a", {97}},           {"P", {80}},           {"7", {55}},
      {"<Enter>", {13}},     {"<esc>", {27}},       {"<Space>", {32}},
      {"<sp>", {32}},        {"<Backspace>", {8}},  {"<Tab>", {9}},
      {"<lt>", {'<'}},       {"<gt>", {'>'}},       {"<hash>", {'#'}},
      {"<at>", {'@'}},       {"<Up>", {0, 72}},     {"<Down>", {0, 80}},
      {"<Left>", {0, 75}},   {"<Right>", {0, 77}},  {"<Home>", {0, 71}},
      {"<End>", {0, 79}},    {"<PgUp>", {0, 73}},   {"<PgDn>", {0, 81}},
      {"<Ins>", {0, 82}},    {"<Del>", {0, 83}},    {"<F1>", {0, 59}},
      {"<F10>", {0, 68}},    {"<KP1>", {0, 79}},    {"<KP2>", {0, 80}},
      {"<KP3>", {0, 81}},    {"<KP4>", {0, 75}},    {"<KP5>", {0, 76}},
      {"<KP6>", {0, 77}},    {"<KP7>", {0, 71}},    {"<KP8>", {0, 72}},
      {"<KP9>", {0, 73}},    {"é", {130}},          {"è", {138}},
      {"à", {133}},          {"ç", {135}},          {"ù", {151}},
  };
  for (const auto& c : cas) EXPECT_EQ(lire_tout(c.jeton), c.codes) << c.jeton;
}

TEST(Touches, CommentairesEtBlancs) {
  EXPECT_EQ(lire_tout("a  b # c d\n\t<Enter>\n# tout\n"), (std::vector<int>{'a', 'b', 13}));
}

// A script file is read as the keys are needed, a token at a time: it types
// exactly what the same script typed in memory does, across lines, comments
// and @N keys.
TEST(Touches, FichierLuAuFilDesTouches) {
  std::string longue;
  for (int i = 0; i < 3000; ++i) longue += i % 2 ? "<Left> " : "x ";
  const DossierTemporaire temporaire;
  const std::string dossier = temporaire.chemin;
  for (const std::string& script : {std::string("a  b # c d\n\t<Enter>\n# tout\n"), std::string("x @500\ny z"),
                                    std::string("a#b c\nd"), std::string("é <F1>\r\n<KP5>"), longue}) {
    const std::string chemin = dossier + "/touches.txt";
    std::ofstream(chemin, std::ios::binary) << script;
    Options o = sans_tete();
    o.keys = chemin;
    machine_demarrer(o);
    std::vector<int> codes;
    try {
      for (;;) codes.push_back(getch());
    } catch (const FinDeSession&) {
    }
    EXPECT_EQ(codes, lire_tout(script)) << script.substr(0, 40);
  }
}

TEST(Touches, JetonInvalideRefuse) {
  machine_demarrer(sans_tete());
  for (const char* mauvais : {"<Foo>", "ab", "<>x", "@12", "@x", "€"})
    EXPECT_THROW(machine_ajouter_touches(mauvais), std::invalid_argument) << mauvais;
}

TEST(Touches, EpuisementFinitLaSession) {
  machine_demarrer(sans_tete());
  machine_ajouter_touches("q");
  EXPECT_FALSE(machine_touches_epuisees());
  EXPECT_EQ(getch(), 'q');
  EXPECT_TRUE(machine_touches_epuisees());
  EXPECT_THROW(getch(), FinDeSession);
}

// A plain key is typed only when the program waits for one, so a flush of
// pending keys never eats it.
TEST(Touches, UneToucheOrdinaireAttendLaLecture) {
  machine_demarrer(sans_tete());
  machine_ajouter_touches("x y");
  EXPECT_EQ(getch(), 'x');
  delay(1000);
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(getch(), 'y');
}

TEST(Touches, ToucheProgrammeeTapeeEnAvance) {
  machine_demarrer(sans_tete());
  machine_ajouter_touches("x @500 y @100 z");
  EXPECT_EQ(getch(), 'x');
  delay(400);
  EXPECT_EQ(kbhit(), 0);
  delay(200);
  ASSERT_NE(kbhit(), 0);
  while (kbhit()) getch();  // a flush discards it
  // z counts from the flushed read, and getch waits the virtual clock to it
  double t = machine_horloge();
  EXPECT_EQ(getch(), 'z');
  EXPECT_DOUBLE_EQ(machine_horloge(), t + 100);
}

TEST(Touches, ExtendedKeyLeavesItsScanCodeForTheNextRead) {
  machine_demarrer(sans_tete());
  machine_ajouter_touches("<Up>");
  EXPECT_EQ(getch(), 0);
  EXPECT_NE(kbhit(), 0);
  EXPECT_EQ(getch(), 72);
}

TEST(Horloge, LesAttentesAvancentLHorlogeVirtuelle) {
  machine_demarrer(sans_tete());
  EXPECT_EQ(machine_horloge(), 0);
  delay(250);
  EXPECT_EQ(machine_horloge(), 250);
  pc_sleep(2);
  EXPECT_EQ(machine_horloge(), 2250);
}

// One bead step: two 42x28 cell images copied.
double cout_pas_de_bille(double speed) {
  machine_demarrer(sans_tete(speed));
  ouvrir_graphique();
  std::vector<unsigned char> image(imagesize(0, 0, 41, 27));
  getimage(0, 0, 41, 27, image.data());
  double t = machine_horloge();
  putimage(100, 100, image.data(), COPY_PUT);
  putimage(100, 128, image.data(), COPY_PUT);
  return machine_horloge() - t;
}

TEST(Cadence, UnPasDeBilleCouteSonTemps) {
  double t1 = cout_pas_de_bille(1);
  EXPECT_GE(t1, 15);
  EXPECT_LE(t1, 40);
  EXPECT_NEAR(cout_pas_de_bille(2), t1 / 2, 1e-9);
  EXPECT_EQ(cout_pas_de_bille(0), 0);
}

TEST(Cadence, UnePageDeMenuTientEnTroisCentsMs) {
  machine_demarrer(sans_tete(1));
  ouvrir_graphique();
  double t = machine_horloge();
  setviewport(0, 0, 639, 479, 1);
  clearviewport();
  settextstyle(1, 0, 2);
  for (int i = 0; i < 10; ++i) outtextxy(40, 40 * i, "2 : Utilisation du boulier");
  EXPECT_LE(machine_horloge() - t, 300);
}

TEST(Hasard, GenerateurDesAnciensCompilateurs) {
  machine_demarrer(sans_tete());
  pc_srand(1);
  EXPECT_EQ(pc_rand(), 16838);
  EXPECT_EQ(pc_rand(), 5758);
  EXPECT_EQ(pc_rand(), 10113);
  Options o = sans_tete();
  o.has_seed = true;
  o.seed = 1;
  machine_demarrer(o);
  pc_srand(12345);  // the --seed value wins
  EXPECT_EQ(pc_rand(), 16838);
}

// Pulls "key":value out of a JSON line; enough for the flat events here.
std::string champ(const std::string& ligne, const std::string& cle) {
  std::string motif = "\"" + cle + "\":";
  size_t p = ligne.find(motif);
  if (p == std::string::npos) return "?";
  p += motif.size();
  if (ligne[p] == '"') {
    std::string v;
    for (size_t i = p + 1; i < ligne.size() && ligne[i] != '"'; ++i) {
      if (ligne[i] == '\\') ++i;
      v += ligne[i];
    }
    return v;
  }
  size_t fin = ligne.find_first_of(",}", p);
  return ligne.substr(p, fin - p);
}

TEST(Trace, LignesJson) {
  const DossierTemporaire dossier;
  Options o = sans_tete(0);
  o.trace = dossier / "trace.jsonl";
  machine_demarrer(o);
  ouvrir_graphique();
  machine_ajouter_touches("<Up>");
  sound(440);
  delay(100);
  nosound();
  setviewport(0, 0, 639, 479, 1);
  settextstyle(1, 0, 2);
  outtextxy(10, 20, "Un \"guillemet\" é");
  machine_erreur_interne("essai");
  getch();
  getch();
  try {
    getch();
  } catch (const FinDeSession& f) {
    machine_arreter(f.reason);
  }
  std::vector<std::string> l = lignes(o.trace);
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0], R"({"ev":"mode","adapter":"vga","maxx":639,"maxy":479,"xasp":10000,"yasp":10000})");
  EXPECT_EQ(l[1], R"({"ev":"sound","t":0,"hz":440})");
  EXPECT_EQ(l[2], R"({"ev":"nosound","t":100})");
  EXPECT_EQ(champ(l[3], "ev"), "text");
  EXPECT_EQ(champ(l[3], "s"), "Un \"guillemet\" é");
  EXPECT_EQ(champ(l[3], "x"), "10");
  EXPECT_EQ(champ(l[3], "font"), "1");
  EXPECT_NE(l[3].find("\"vp\":[0,0,639,479]"), std::string::npos);
  EXPECT_EQ(l[4], R"({"ev":"error","t":100,"s":"essai"})");
  EXPECT_EQ(l[5], R"({"ev":"wait","t":100})");
  EXPECT_EQ(l[6], R"({"ev":"key","t":100,"code":0})");
  EXPECT_EQ(l[7], R"({"ev":"key","t":100,"code":72})");
  EXPECT_EQ(l[8], R"({"ev":"wait","t":100})");
  EXPECT_EQ(l[9], R"({"ev":"end","t":100,"reason":"keys"})");
  EXPECT_EQ(machine_nombre_erreurs(), 1);
}

// The trace's strings are JSON: a quote, a backslash and the control
// characters escaped, everything else (UTF-8 included) as it stands.
TEST(Trace, ChainesEchappees) {
  const struct {
    const char* texte;
    const char* json;
  } cas[] = {
      {R"(C:\dossier)", R"("C:\\dossier")"},
      {R"(fin \)", R"("fin \\")"},  // last, it must not escape the closing quote
      {"\"cité\" é", R"("\"cité\" é")"},
      {"a\tb\nc", R"("a\u0009b\u000ac")"},
      {"\x01\x1f", R"("\u0001\u001f")"},
  };
  const DossierTemporaire dossier;
  Options o = sans_tete(0);
  o.trace = dossier / "t.jsonl";
  machine_demarrer(o);
  for (const auto& c : cas) machine_erreur_interne(c.texte);
  machine_arreter("exit");
  const std::vector<std::string> l = lignes(o.trace);
  ASSERT_EQ(l.size(), std::size(cas) + 1);
  for (size_t i = 0; i < std::size(cas); ++i)
    EXPECT_EQ(l[i], std::string(R"({"ev":"error","t":0,"s":)") + cas[i].json + "}") << cas[i].json;
}

bool taille_png(const std::string& chemin, int& w, int& h) {
  std::FILE* f = std::fopen(chemin.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    w = (int)png_get_image_width(png, info);
    h = (int)png_get_image_height(png, info);
    ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return ok;
}

TEST(Cliches, UnPngParAttenteALaTailleDuMode) {
  const struct {
    Adaptateur a;
    int w, h;
  } modes[] = {{Adaptateur::vga, 640, 480}, {Adaptateur::ega, 640, 350}, {Adaptateur::cga, 640, 200}};
  for (const auto& m : modes) {
    Options o = sans_tete(0, m.a);
    const DossierTemporaire cliches;
    o.shots = cliches.chemin;
    machine_demarrer(o);
    ouvrir_graphique();
    machine_ajouter_touches("a b");
    getch();
    getch();
    std::vector<std::string> vus;
    for (const Evenement& e : machine_trace())
      if (e.ev == "shot" || e.ev == "wait") vus.push_back(e.ev);
    EXPECT_EQ(vus, (std::vector<std::string>{"shot", "wait", "shot", "wait"}));
    int w = 0, h = 0;
    ASSERT_TRUE(taille_png(o.shots + "/shot-0002.png", w, h));
    EXPECT_EQ(w, m.w);
    EXPECT_EQ(h, m.h);
  }
}

// A rectangle of the screen as a PNG: its own size, its pixels from its own
// corner, the transparent index with alpha 0; a rectangle leaving the screen
// is refused.
TEST(Cliches, UneZoneDeLEcranAvecSaTransparence) {
  machine_demarrer(sans_tete(0));
  ouvrir_graphique();
  setcolor(13);
  moveto(100, 50);
  linerel(9, 0);  // row 50, columns 100..109, in the transparent colour
  bar(105, 51, 107, 52);
  const DossierTemporaire dossier;
  const std::string chemin = dossier / "zone.png";
  ASSERT_TRUE(machine_ecrire_png_zone(chemin, 100, 50, 10, 4, 13));
  std::FILE* f = std::fopen(chemin.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  ASSERT_FALSE(setjmp(png_jmpbuf(png)));
  png_init_io(png, f);
  png_read_png(png, info, PNG_TRANSFORM_EXPAND, nullptr);  // palette and tRNS to RGBA
  std::fclose(f);
  EXPECT_EQ(png_get_image_width(png, info), 10u);
  EXPECT_EQ(png_get_image_height(png, info), 4u);
  ASSERT_EQ(png_get_channels(png, info), 4);
  png_bytepp rangs = png_get_rows(png, info);
  auto rgba = [&](int x, int y) {
    const png_byte* p = rangs[y] + 4 * x;
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(rgba(0, 0)[3], 0);
  EXPECT_EQ(rgba(9, 0)[3], 0);
  EXPECT_EQ(rgba(5, 1), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(rgba(7, 2), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(rgba(4, 1), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(rgba(5, 3), (std::vector<int>{0, 0, 0, 255}));
  png_destroy_read_struct(&png, &info, nullptr);

  for (auto [x, y, w, h] : {std::array<int, 4>{631, 0, 10, 4}, {0, 477, 10, 4}, {-1, 0, 10, 4},
                            {0, 0, 0, 4}})
    EXPECT_FALSE(machine_ecrire_png_zone(chemin, x, y, w, h, -1)) << x << " " << y << " " << w;
}

int lire(std::vector<std::string> args, Options& o) {
  args.insert(args.begin(), "boulier");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  return lire_options((int)argv.size(), argv.data(), o);
}

TEST(Options, ValeursLues) {
  Options o;
  const DossierTemporaire cliches;
  ASSERT_EQ(lire({"--adapter=cga", "--scale=3", "--speed=2.5", "--seed=7", "--mute", "--headless",
                  "--trace=-", "--shots=" + cliches.chemin, "--fullscreen", "--volume=80"},
                 o),
            -1);
  EXPECT_EQ(o.adapter, Adaptateur::cga);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.speed, 2.5);
  EXPECT_TRUE(o.has_seed);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.mute && o.headless && o.fullscreen);
  EXPECT_EQ(o.volume, 80);
  EXPECT_EQ(o.keys, "-");  // headless without --keys reads standard input
  EXPECT_EQ(o.trace, "-");
  Options defaut;
  ASSERT_EQ(lire({}, defaut), -1);
  EXPECT_EQ(defaut.adapter, Adaptateur::vga);
  EXPECT_EQ(defaut.speed, 1.0);
  EXPECT_EQ(defaut.keys, "");
  EXPECT_EQ(defaut.volume, 50);
  Options muet;
  ASSERT_EQ(lire({"--volume=0"}, muet), -1);
  EXPECT_EQ(muet.volume, 0);
}

TEST(Options, MauvaiseOptionRendDeux) {
  for (const char* mauvaise : {"--adapter=xga", "--scale=0", "--scale=x", "--speed=-1", "--speed=",
                               "--seed=abc", "--mute=1", "--frobnicate", "fichier",
                               "--volume=101", "--volume=-1", "--volume=", "--volume=fort",
                               "--keys=/nonexistent/keys", "--keys=-"}) {
    Options o;
    EXPECT_EQ(lire({mauvaise}, o), 2) << mauvaise;
  }
  Options o;
  EXPECT_EQ(lire({"--help"}, o), 0);
  EXPECT_EQ(lire({"--version"}, o), 0);
}

TEST(Programme, SansEcranLeDemarrageEchoue) {
  std::string sortie;
  int statut = executer("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + programme() +
                            " --mute 2>/dev/null",
                        sortie);
  EXPECT_EQ(statut, 1);
  EXPECT_EQ(sortie.rfind("ERREUR DU SYSTEME GRAPHIQUE:  ", 0), 0u) << sortie;
  // The cause, in words, on the error output.
  std::string erreurs;
  executer("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + programme() + " --mute 2>&1 >/dev/null",
           erreurs);
  EXPECT_NE(erreurs.find("boulier: pas de fenêtre : "), std::string::npos) << erreurs;
}

TEST(Programme, MauvaiseOptionSurLaLigneDeCommande) {
  std::string sortie;
  EXPECT_EQ(executer(programme() + " --adapter=hercules 2>&1", sortie), 2);
  EXPECT_NE(sortie.find("--adapter"), std::string::npos);
  EXPECT_NE(sortie.find("usage"), std::string::npos);
}

// A script that can be read only once (standard input, a named pipe) is
// typed in full: nothing of it is spent on checking it before the run.
TEST(Programme, ScriptSurLEntreeStandardOuUnTube) {
  const DossierTemporaire dossier;
  const std::string tube = dossier / "tube";
  ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
  struct Cas {
    const char* nom;
    std::string lancement;
  } cas[] = {
      {"entrée standard", "printf '<Esc> 4 1\\n' | " + programme() + " --keys=-"},
      {"tube nommé", "(printf '<Esc> 4 1\\n' >" + tube + " &) ; " + programme() + " --keys=" + tube},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::string sortie;
    const std::string trace = dossier / "t.jsonl";
    EXPECT_EQ(executer(c.lancement + " --headless --speed=0 --trace=" + trace, sortie), 0);
    const std::vector<std::string> l = lignes(trace);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(champ(l.back(), "ev"), "end");
    std::vector<std::string> codes;
    for (const std::string& e : l)
      if (champ(e, "ev") == "key") codes.push_back(champ(e, "code"));
    EXPECT_EQ(codes, (std::vector<std::string>{"27", "52", "49"}));
  }
}

// The output helper itself: a failure at close (a few bytes wait in the
// buffer until then) and a short write both count, and one file is told once.
TEST(Sorties, FichierSortieDitSonEchecUneFois) {
  plat::sortie_oublier();
  testing::internal::CaptureStderr();
  {
    plat::FichierSortie court;
    ASSERT_TRUE(court.ouvrir("/dev/full"));
    EXPECT_TRUE(court.ecrire("court"));
    EXPECT_FALSE(court.fermer());
    plat::FichierSortie long_;
    ASSERT_TRUE(long_.ouvrir("/dev/full"));
    EXPECT_FALSE(long_.ecrire(std::string(1 << 16, 'x')));
    EXPECT_TRUE(long_.en_echec());
    EXPECT_FALSE(long_.ecrire("plus rien"));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "boulier: écriture impossible : /dev/full (disque plein)\n");
  EXPECT_EQ(plat::sortie_statut(0), 1);
  EXPECT_EQ(plat::sortie_statut(2), 2);
  plat::sortie_oublier();
  EXPECT_EQ(plat::sortie_statut(0), 0);
}

std::string lire_tout_le_fichier(const std::string& chemin) {
  std::ifstream f(chemin);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Outputs that cannot hold what the program writes. Shown at start: refused
// before the run, with the usage, status 2. Met during the run: told once
// per file (once per folder of screenshots), the run goes to its end, and
// the program ends with status 1.
TEST(Sorties, UnEchecNeFinitJamaisEnSucces) {
  const DossierTemporaire temporaire;
  const std::string d = temporaire.chemin;
  std::ofstream(d + "/fichier") << "x";
  std::string pleines = d + "/pleines";  // its screenshots land on a full disk
  ASSERT_EQ(mkdir(pleines.c_str(), 0777), 0);
  for (const char* nom : {"/shot-0001.png", "/shot-0002.png"})
    ASSERT_EQ(symlink("/dev/full", (pleines + nom).c_str()), 0);
  const std::string absent = " (un dossier du chemin n'existe pas)";
  const struct {
    std::string options;
    int statut;
    std::string message;  // the first line on stderr
    std::string preuve;   // a file the run writes at its very end
  } cas[] = {
      {"--trace=" + d + "/absent/t.jsonl", 2,
       "boulier: journal impossible à écrire : " + d + "/absent/t.jsonl" + absent, ""},
      {"--trace=" + d + "/fichier/t.jsonl", 2,
       "boulier: journal impossible à écrire : " + d +
           "/fichier/t.jsonl (un élément du chemin n'est pas un dossier)",
       ""},
      {"--trace=" + d, 2, "boulier: journal impossible à écrire : " + d + " (c'est un dossier)", ""},
      {"--trace=/dev/full --shots=" + d + "/vues", 1,
       "boulier: écriture impossible : /dev/full (disque plein)", d + "/vues/shot-0002.png"},
      {"--trace=- --shots=" + d + "/vues2 >/dev/full", 1,
       "boulier: écriture impossible : sortie standard (disque plein)", d + "/vues2/shot-0002.png"},
      {"--shots=" + d + "/absent/images", 2,
       "boulier: dossier d'images inutilisable : " + d + "/absent/images" + absent, ""},
      {"--shots=" + d + "/fichier", 2,
       "boulier: dossier d'images inutilisable : " + d + "/fichier (ce n'est pas un dossier)",
       ""},
      {"--shots=/dev/full", 2,
       "boulier: dossier d'images inutilisable : /dev/full (ce n'est pas un dossier)", ""},
      {"--shots=" + pleines + " --trace=" + d + "/t.jsonl", 1,
       "boulier: écriture impossible : " + pleines + "/shot-0001.png (disque plein)", d + "/t.jsonl"},
      // The keys read are an input, but a script that cannot be read to its
      // end must not pass for whole either.
      {"--trace=" + d + "/lue.jsonl <" + d, 1, "boulier: lecture impossible : entrée standard (c'est un dossier)",
       d + "/lue.jsonl"},
  };
  for (const auto& c : cas) {
    std::string sortie, erreurs = d + "/erreurs";
    int statut = executer("printf '<Esc>\\n' | " + programme() + " --headless --speed=0 " +
                              c.options + " 2>" + erreurs,
                          sortie);
    std::vector<std::string> l = lignes(erreurs);
    EXPECT_EQ(statut, c.statut) << c.options;
    ASSERT_FALSE(l.empty()) << c.options;
    EXPECT_EQ(l[0], c.message) << c.options;
    if (c.statut == 2) {
      EXPECT_NE(lire_tout_le_fichier(erreurs).find("usage : boulier"), std::string::npos) << c.options;
    } else {
      EXPECT_EQ(l.size(), 1u) << c.options;  // once, however many writes failed
      EXPECT_EQ(access(c.preuve.c_str(), F_OK), 0) << c.options << " : la suite n'a pas eu lieu";
    }
  }
  // The trace that could be written says how the run ended.
  std::vector<std::string> trace = lignes(d + "/t.jsonl");
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(champ(trace.back(), "ev"), "end");
  EXPECT_EQ(champ(trace.back(), "reason"), "write-error");
}

// The learners' records are outputs too: a database that cannot be opened,
// a report or a list that cannot be written is told in French with its
// cause, and never ends in status 0. The run itself goes on without
// records, and a report already there is kept when its rewrite fails.
TEST(Sorties, LesResultatsQuiNePeuventSEcrireNeFinissentPasEnSucces) {
  const DossierTemporaire temporaire;
  const std::string d = temporaire.chemin, base = " --base=" + d + "/r.sqlite";
  const std::string absent = d + "/absent/r.sqlite";
  const struct {
    std::string options;
    int statut;
    std::string message;  // the whole of stderr, "" for none
    bool rapport_plein;   // the report is rewritten on a full disk
  } cas[] = {
      {base + " --eleve=Ana --headless --speed=0 --keys=" + d + "/k.txt", 0, "", false},
      {base + " --rapport=" + d + "/r.html", 0, "", false},
      {" --base=" + absent + " --eleve=Ana --headless --speed=0 --keys=" + d + "/k.txt --trace=" + d +
           "/t.jsonl",
       1,
       "boulier: impossible d'ouvrir la base " + absent +
           " : un dossier du chemin n'existe pas ; le programme continue sans enregistrer les résultats.",
       false},
      {" --base=" + d + " --eleves", 1, "boulier: impossible d'ouvrir la base " + d + " : c'est un dossier",
       false},
      // A database not made yet: every command says so, none makes it.
      {" --base=" + d + "/aucune.sqlite --eleves", 1, "boulier: la base " + d + "/aucune.sqlite n'existe pas",
       false},
      {" --base=" + d + "/aucune.sqlite --rapport=" + d + "/r.csv", 1,
       "boulier: la base " + d + "/aucune.sqlite n'existe pas", false},
      {base + " --rapport=" + d + "/r.html", 1,
       "boulier: écriture du rapport " + d + "/r.html impossible : disque plein", true},
      {base + " --rapport=" + d + "/absent/r.csv", 1,
       "boulier: écriture du rapport " + d + "/absent/r.csv impossible : un dossier du chemin n'existe pas",
       false},
      {base + " --eleves >/dev/full", 1, "boulier: écriture impossible : sortie standard (disque plein)",
       false},
  };
  std::ofstream(d + "/k.txt") << "<Esc>\n";
  std::string rapport;
  for (const auto& c : cas) {
    if (c.rapport_plein) {
      rapport = lire_tout_le_fichier(d + "/r.html");  // written by the case before
      ASSERT_EQ(symlink("/dev/full", (d + "/r.html.partiel").c_str()), 0);
    }
    std::string sortie;
    const int statut =
        executer("SDL_VIDEODRIVER=dummy " + programme() + c.options + " 2>" + d + "/erreurs", sortie);
    EXPECT_EQ(statut, c.statut) << c.options;
    const std::vector<std::string> l = lignes(d + "/erreurs");
    EXPECT_EQ(l.empty() ? "" : l[0], c.message) << c.options;
    EXPECT_LE(l.size(), 1u) << c.options;
  }
  EXPECT_EQ(champ(lignes(d + "/t.jsonl").back(), "ev"), "end") << "the run went on without records";
  EXPECT_NE(access((d + "/aucune.sqlite").c_str(), F_OK), 0) << "a command makes no database";
  EXPECT_NE(rapport.find("Ana"), std::string::npos);
  EXPECT_EQ(lire_tout_le_fichier(d + "/r.html"), rapport) << "the report already there is kept";
  EXPECT_NE(access((d + "/r.html.partiel").c_str(), F_OK), 0) << "nothing half-written is left";
}

}  // namespace
