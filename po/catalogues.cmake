# The catalogues: po/boulier.pot made from the sources by xgettext (the
# target `pot`; `po-update` merges it into every CODE.po), and each language
# of po/LINGUAS compiled by msgfmt --check at build time, then written into
# the program by catalogues2cpp.
find_program(MSGFMT msgfmt REQUIRED)
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)
set(BOULIER_PO ${CMAKE_CURRENT_LIST_DIR})

file(STRINGS ${BOULIER_PO}/LINGUAS BOULIER_LANGUES REGEX "^[a-zA-Z_@]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BOULIER_PO}/LINGUAS)

add_executable(catalogues2cpp ${CMAKE_SOURCE_DIR}/tools/catalogues2cpp.cpp)
set(CATALOGUES_CPP ${CMAKE_BINARY_DIR}/generated/catalogues.cpp)
set(BOULIER_MO "")
set(BOULIER_MO_ARGS "")
foreach(code ${BOULIER_LANGUES})
  set(mo ${CMAKE_BINARY_DIR}/po/${code}.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
    COMMAND ${MSGFMT} --check --no-hash -o ${mo} ${BOULIER_PO}/${code}.po
    DEPENDS ${BOULIER_PO}/${code}.po
    COMMENT "Compiling the catalogue ${code}.po")
  list(APPEND BOULIER_MO ${mo})
  list(APPEND BOULIER_MO_ARGS ${code}=${mo})
endforeach()
add_custom_command(
  OUTPUT ${CATALOGUES_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND catalogues2cpp ${CATALOGUES_CPP} ${BOULIER_MO_ARGS}
  DEPENDS catalogues2cpp ${BOULIER_MO}
  COMMENT "Building the catalogues into the program")

add_custom_target(pot
  COMMAND sh ${BOULIER_PO}/extraire.sh ${CMAKE_SOURCE_DIR} ${BOULIER_PO}/boulier.pot
  COMMENT "Extracting the texts into po/boulier.pot")
add_custom_target(po-update DEPENDS pot)
foreach(code ${BOULIER_LANGUES})
  add_custom_command(TARGET po-update POST_BUILD
    COMMAND ${MSGMERGE} --quiet --update --backup=none --add-location=file ${BOULIER_PO}/${code}.po ${BOULIER_PO}/boulier.pot)
endforeach()
