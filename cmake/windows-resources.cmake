# SPDX-License-Identifier: GPL-3.0-or-later
# trainer_windows_resources(target NAME name DESCRIPTION_RU text DESCRIPTION_EN text [MANIFEST]):
# the program's icon and its version information (in Russian and English,
# read by Explorer's Properties and by installers) compiled into a Windows
# executable by windres; MANIFEST adds the application manifest of the small
# programs (run as the user who starts them, the common controls of the
# system's look). The icon is TRAINER_ICON, drawn by icongen (target
# windows_icon) unless given.
include_guard(GLOBAL)
enable_language(RC)
if(NOT TRAINER_ICON)
  set(TRAINER_ICON ${CMAKE_BINARY_DIR}/windows/${TRAINER_PACKAGE}.ico)
endif()
set(TRAINER_WINDOWS_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)

function(trainer_windows_resources target)
  cmake_parse_arguments(R "MANIFEST" "NAME;DESCRIPTION_RU;DESCRIPTION_EN" "" ${ARGN})
  set(TRAINER_RC_NAME ${R_NAME})
  set(TRAINER_RC_DESCRIPTION_RU ${R_DESCRIPTION_RU})
  set(TRAINER_RC_DESCRIPTION_EN ${R_DESCRIPTION_EN})
  set(TRAINER_RC_VERSION ${PROJECT_VERSION})
  string(REPLACE "." "," TRAINER_RC_VERSION_WORDS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(TRAINER_RC_ICON ${TRAINER_ICON})
  set(TRAINER_RC_MANIFEST "")
  if(R_MANIFEST)
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${R_NAME}.manifest)
    configure_file(${TRAINER_WINDOWS_TEMPLATES}/program.manifest.in ${manifest} @ONLY)
    set(TRAINER_RC_MANIFEST "1 24 \"${manifest}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${R_NAME}.rc)
  configure_file(${TRAINER_WINDOWS_TEMPLATES}/resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TRAINER_ICON};${manifest}")
  if(TARGET windows_icon)
    add_dependencies(${target} windows_icon)
  endif()
endfunction()
