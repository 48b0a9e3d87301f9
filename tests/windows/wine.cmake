# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's programs run under Wine, in a prefix of the build's
# own (TRAINER_WINE_PREFIX, made by scripts/windows-test), through
# wine-run in the build folder: CTest's emulator for every test and every
# listing of a test's cases. Qt's and the compiler's DLLs are found on
# WINEPATH, where they are on the host.
set(TRAINER_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The Wine prefix the Windows tests run in")
set(TRAINER_WINE /usr/lib/wine/wine64 CACHE FILEPATH "Wine's 64-bit loader")

get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qt_core)
  get_target_property(qt_core Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(qt_bin ${qt_core} DIRECTORY)
set(wine_dll_dirs ${qt_bin})
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} names no ${dll}")
  endif()
  get_filename_component(dir ${found} DIRECTORY)
  list(APPEND wine_dll_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES wine_dll_dirs)
# Host folders as Wine names them (drive Z: is the root), one list.
set(TRAINER_WINE_PATH "")
foreach(dir ${wine_dll_dirs})
  get_filename_component(dir ${dir} REALPATH)
  if(TRAINER_WINE_PATH)
    string(APPEND TRAINER_WINE_PATH ";")
  endif()
  string(APPEND TRAINER_WINE_PATH "Z:${dir}")
endforeach()
get_filename_component(qt_prefix ${qt_bin} DIRECTORY)
set(TRAINER_WINE_PLUGINS "Z:${qt_prefix}/plugins")

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_run.sh.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
