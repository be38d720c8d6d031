# Checks of what an installation holds, run by CTest:
#   -DCAS=version  boulier --version and debian/changelog give the project's version
#   -DCAS=man      every option of boulier --help is in both manual pages
#   -DCAS=installation  cmake --install to a fresh prefix puts every file in
#                  place and a working program; uninstalling leaves no file
#   -DCAS=valides  the desktop entry, the metainfo and the manual pages pass
#                  their validators
cmake_minimum_required(VERSION 3.16)

function(echec message)
  message(FATAL_ERROR "${message}")
endfunction()

function(sortie_de commande variable)
  execute_process(COMMAND ${commande} ${ARGN} OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs
                  RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    echec("${commande} ${ARGN} : statut ${r}\n${sortie}${erreurs}")
  endif()
  set(${variable} "${sortie}${erreurs}" PARENT_SCOPE)
endfunction()

if(CAS STREQUAL "version")
  sortie_de(${BOULIER} v --version)
  if(NOT v STREQUAL "boulier ${VERSION}\n")
    echec("boulier --version donne « ${v} », le projet est en ${VERSION}")
  endif()
  file(STRINGS ${CHANGELOG} premiere LIMIT_COUNT 1)
  if(NOT premiere MATCHES "^boulier \\(([^)-]+)(-[^)]*)?\\) ")
    echec("${CHANGELOG} : première ligne illisible : ${premiere}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    echec("debian/changelog est en ${CMAKE_MATCH_1}, le projet (CMakeLists.txt) en ${VERSION}")
  endif()
elseif(CAS STREQUAL "man")
  sortie_de(${BOULIER} aide --language=fr --help)
  string(REGEX MATCHALL "\n  (--[a-z-]+)" options "${aide}")
  if(options STREQUAL "")
    echec("boulier --help ne donne aucune option")
  endif()
  foreach(page ${PAGES})
    file(READ ${page} texte)
    foreach(o ${options})
      string(STRIP "${o}" o)
      string(REPLACE "-" "\\-" roff "${o}")
      string(FIND "${texte}" "\\fB${roff}" i)
      if(i LESS 0)
        echec("${page} : l'option ${o} manque (la page anglaise suit le tableau d'options de docs/reference.md)")
      endif()
    endforeach()
  endforeach()
elseif(CAS STREQUAL "installation")
  # The component keeps the build's own install_manifest.txt, that of a real
  # installation, untouched: every rule is in the default component.
  file(REMOVE_RECURSE ${PREFIXE})
  sortie_de(${CMAKE_COMMAND} i --install ${CONSTRUCTION} --prefix ${PREFIXE} --component Unspecified)
  set(attendus bin/boulier share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
    share/man/man1/boulier.1 share/man/fr/man1/boulier.1 share/doc/boulier/NOTICE
    share/doc/boulier/COPYING share/doc/boulier/guide.fr.md share/doc/boulier/reference.md
    share/doc/boulier/examples/boulier.conf share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/boulier/serveur_ecole.sh share/boulier/serveur/0001_eleves_activites.sql)
  string(REPLACE "," ";" TAILLES "${TAILLES}")
  foreach(t ${TAILLES})
    list(APPEND attendus share/icons/hicolor/${t}x${t}/apps/${APP_ID}.png)
  endforeach()
  foreach(f ${attendus})
    if(NOT EXISTS ${PREFIXE}/${f})
      echec("cmake --install n'a pas mis ${f} dans ${PREFIXE}")
    endif()
  endforeach()
  sortie_de(${PREFIXE}/bin/boulier v --version)
  if(NOT v STREQUAL "boulier ${VERSION}\n")
    echec("le programme installé donne « ${v} »")
  endif()
  sortie_de(${CMAKE_COMMAND} d -DMANIFESTE=${CONSTRUCTION}/install_manifest_Unspecified.txt
    -P ${DESINSTALLER})
  file(GLOB_RECURSE restes LIST_DIRECTORIES false ${PREFIXE}/*)
  if(NOT restes STREQUAL "" OR EXISTS ${PREFIXE}/share/doc/boulier)
    echec("après la désinstallation restent : ${restes}")
  endif()
  file(REMOVE_RECURSE ${PREFIXE})
elseif(CAS STREQUAL "valides")
  sortie_de(desktop-file-validate d ${DESKTOP})
  if(NOT d STREQUAL "")
    echec("desktop-file-validate ${DESKTOP} :\n${d}")
  endif()
  sortie_de(appstreamcli a validate --no-net ${METAINFO})
  foreach(page ${PAGES})
    execute_process(COMMAND man --warnings -E UTF-8 -l -Tutf8 -Z ${page}
                    OUTPUT_QUIET ERROR_VARIABLE avis RESULT_VARIABLE r)
    if(NOT r EQUAL 0 OR NOT avis STREQUAL "")
      echec("man --warnings ${page} :\n${avis}")
    endif()
  endforeach()
else()
  echec("CAS inconnu : ${CAS}")
endif()
