# SPDX-License-Identifier: GPL-3.0-or-later
# trainer_windows_resources(target NAME name DESCRIPTION_RU text DESCRIPTION_EN text [MANIFEST]):
# the program's icon and its version information (in Russian and English,
# read by Explorer's Properties and by installers) compiled into a Windows
# executable by windres; MANIFEST adds the application manifest of the small
# programs (run as the user who starts them, the common controls of the
# system's look). The icon is TRAINER_ICON where given, else the one
# packaging/windows draws with icongen (target windows_icon). The project
# enables the RC language (windres) on Windows.
include_guard(GLOBAL)

function(trainer_windows_resources target)
  cmake_parse_arguments(R "MANIFEST" "NAME;DESCRIPTION_RU;DESCRIPTION_EN" "" ${ARGN})
  set(templates ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/windows)
  set(drawn FALSE)
  if(NOT TRAINER_ICON)
    set(TRAINER_ICON ${CMAKE_BINARY_DIR}/windows/${TRAINER_PACKAGE}.ico)
    set(drawn TRUE)
  endif()
  set(TRAINER_RC_NAME ${R_NAME})
  set(TRAINER_RC_DESCRIPTION_RU ${R_DESCRIPTION_RU})
  set(TRAINER_RC_DESCRIPTION_EN ${R_DESCRIPTION_EN})
  set(TRAINER_RC_VERSION ${PROJECT_VERSION})
  string(REPLACE "." "," TRAINER_RC_VERSION_WORDS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(TRAINER_RC_ICON ${TRAINER_ICON})
  set(TRAINER_RC_MANIFEST "")
  set(manifest "")
  if(R_MANIFEST)
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${R_NAME}.manifest)
    configure_file(${templates}/program.manifest.in ${manifest} @ONLY)
    set(TRAINER_RC_MANIFEST "1 24 \"${manifest}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${R_NAME}.rc)
  configure_file(${templates}/resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TRAINER_ICON};${manifest}")
  # The icon's target (packaging/windows) may come later than the caller.
  if(drawn)
    add_dependencies(${target} windows_icon)
  endif()
endfunction()
