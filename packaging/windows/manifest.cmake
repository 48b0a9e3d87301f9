# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the manifest of the working directory's files (OUTPUT): for every
# name, the SHA-256 of each version shipped before (SHIPPED, in the same
# "<digest>  <name>" form) and of the file as now built (LIST: a name, a tab
# and the file, per line); sorted, each line once.
# Usage: cmake -DLIST=... -DSHIPPED=... -DOUTPUT=... -P manifest.cmake
set(entries "")
file(STRINGS ${SHIPPED} shipped_lines ENCODING UTF-8)
foreach(line IN LISTS shipped_lines)
  if(line MATCHES "^([0-9a-f]+)  (.+)$")
    list(APPEND entries "${CMAKE_MATCH_2}\t${CMAKE_MATCH_1}")
  elseif(NOT line MATCHES "^#" AND NOT line STREQUAL "")
    message(FATAL_ERROR "${SHIPPED}: not \"<SHA-256>  <name>\": ${line}")
  endif()
endforeach()
file(STRINGS ${LIST} files ENCODING UTF-8)
foreach(line IN LISTS files)
  string(REGEX MATCH "^([^\t]+)\t(.+)$" matched "${line}")
  file(SHA256 ${CMAKE_MATCH_2} digest)
  list(APPEND entries "${CMAKE_MATCH_1}\t${digest}")
endforeach()
list(SORT entries)
list(REMOVE_DUPLICATES entries)
set(text "# The working directory's files: the SHA-256 of every version shipped.\n")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "^([^\t]+)\t(.+)$" matched "${entry}")
  string(APPEND text "${CMAKE_MATCH_2}  ${CMAKE_MATCH_1}\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
