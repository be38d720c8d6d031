# The program's sources, one list for the native build (CMakeLists.txt) and
# the page's build (web/CMakeLists.txt).
set(BOULIER_RACINE ${CMAKE_CURRENT_LIST_DIR})

# The platform, a folder per room: the portable core (drawing, fonts, zones,
# UTF-8, pace), the run machinery, the keys and the headless backend go into
# every build; the PNG writer (libpng), the window backend (SDL2, with its
# voice) and the page's backend (emscripten) each into the builds that have
# them.
file(GLOB BOULIER_PLATFORM_SRC CONFIGURE_DEPENDS
  ${BOULIER_RACINE}/platform/core/*.cpp
  ${BOULIER_RACINE}/platform/run/*.cpp
  ${BOULIER_RACINE}/platform/keys/*.cpp
  ${BOULIER_RACINE}/platform/backends/headless/*.cpp)
file(GLOB BOULIER_PNG_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/platform/core/png/*.cpp)
file(GLOB BOULIER_SDL_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/platform/backends/sdl/*.cpp)
file(GLOB BOULIER_WEB_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/platform/backends/web/*.cpp)
# The school's server (libpq), for the native build.
file(GLOB BOULIER_PG_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/platform/backends/postgresql/*.cpp)
# The template of a backend, compiled with the tests only.
file(GLOB BOULIER_MODELE_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/platform/backends/modele/*.cpp)

# The languages: the lookup in the catalogues built into the program.
file(GLOB BOULIER_LANGUE_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/langue/*.cpp)

# The reading rules: what a screen says, in French.
file(GLOB BOULIER_SPEECH_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/speech/*.cpp)

# The program's procedures, from the bottom layer to the top; each build
# brings its own entry point (shell/main.cpp, web/main_page.cpp).
file(GLOB_RECURSE BOULIER_PROG_SRC CONFIGURE_DEPENDS
  ${BOULIER_RACINE}/base/*.cpp ${BOULIER_RACINE}/abacus/*.cpp
  ${BOULIER_RACINE}/interaction/*.cpp ${BOULIER_RACINE}/activities/*.cpp)
file(GLOB BOULIER_SHELL_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/shell/*.cpp)
list(APPEND BOULIER_PROG_SRC ${BOULIER_SHELL_SRC})
list(REMOVE_ITEM BOULIER_PROG_SRC ${BOULIER_RACINE}/shell/main.cpp)
# The records and their stores, a folder each: both builds take the memory
# store; the native build keeps its records in SQLite, the page in the
# browser's IndexedDB.
file(GLOB BOULIER_RECORDS_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/records/*.cpp
  ${BOULIER_RACINE}/records/stores/memoire/*.cpp)
list(APPEND BOULIER_PROG_SRC ${BOULIER_RECORDS_SRC})
# What the records take from ICU and libcrypto, the native build's module of
# names and codes (records/noms_codes.h).
file(GLOB BOULIER_NATIF_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/records/natif/*.cpp)
file(GLOB BOULIER_SQLITE_STORE_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/records/stores/sqlite/*.cpp)
file(GLOB BOULIER_PAGE_STORE_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/records/stores/page/*.cpp)
# The school's server: its store and sender, and the program's top around
# them; the native build's only.
file(GLOB BOULIER_SERVEUR_STORE_SRC CONFIGURE_DEPENDS ${BOULIER_RACINE}/records/stores/serveur/*.cpp
  ${BOULIER_RACINE}/shell/ecole/*.cpp)

# The version, written once in the native project's CMakeLists.txt, for both
# builds: boulier --version prints it.
file(STRINGS ${BOULIER_RACINE}/CMakeLists.txt BOULIER_LIGNE_PROJET REGEX "^project\\(boulier VERSION ")
string(REGEX REPLACE "^project\\(boulier VERSION ([0-9.]+).*" "\\1" BOULIER_VERSION "${BOULIER_LIGNE_PROJET}")
if(NOT BOULIER_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "CMakeLists.txt : version du projet illisible")
endif()
set_source_files_properties(${BOULIER_RACINE}/platform/run/options.cpp PROPERTIES
  COMPILE_DEFINITIONS "BOULIER_VERSION=\"${BOULIER_VERSION}\"")
