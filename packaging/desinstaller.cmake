# Removes what an installation put in place, listed in its manifest (the
# install_manifest.txt CMake writes in the build folder), then the folders of
# the program's own name it leaves empty (the doc folder, with its examples),
# deepest first. The shared folders of the prefix (bin, share/applications,
# ...) stay.
#
#   cmake -DMANIFESTE=build/install_manifest.txt -P desinstaller.cmake
cmake_minimum_required(VERSION 3.16)

if(NOT EXISTS "${MANIFESTE}")
  message(FATAL_ERROR "${MANIFESTE} manque : rien n'a été installé depuis ce dossier de construction")
endif()
file(STRINGS "${MANIFESTE}" fichiers)
set(dossiers "")
foreach(f ${fichiers})
  if(EXISTS "${f}" OR IS_SYMLINK "${f}")
    message(STATUS "Retiré : ${f}")
    file(REMOVE "${f}")
    if(EXISTS "${f}")
      message(FATAL_ERROR "${f} n'a pu être retiré")
    endif()
  endif()
  # A folder of the program's name, or one right inside it (doc/boulier/examples).
  get_filename_component(d "${f}" DIRECTORY)
  get_filename_component(parent "${d}" DIRECTORY)
  get_filename_component(nom "${d}" NAME)
  get_filename_component(nom_parent "${parent}" NAME)
  if(nom STREQUAL "boulier")
    list(APPEND dossiers "${d}")
  elseif(nom_parent STREQUAL "boulier")
    list(APPEND dossiers "${d}" "${parent}")
  endif()
endforeach()
list(REMOVE_DUPLICATES dossiers)
list(SORT dossiers)
list(REVERSE dossiers)  # a folder after the folders inside it
foreach(d ${dossiers})
  file(GLOB reste "${d}/*")
  if(IS_DIRECTORY "${d}" AND reste STREQUAL "")
    file(REMOVE_RECURSE "${d}")
  endif()
endforeach()
