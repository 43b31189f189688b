# The program's RUNPATH, as built and as installed, holds only absolute
# directories. The loader reads an empty entry as the directory the program is
# started from, and a relative one from there too: a library planted in that
# directory would be loaded, and every start pays failed opens for it.
#
#   cmake -DREADELF=... -DPROGRAM=<build-tree binary> -DBINARY=<build dir>
#         -DPREFIX=<scratch install prefix> -P check_runpath.cmake

function(check_runpath file)
  execute_process(COMMAND "${READELF}" -d "${file}"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE dynamic ERROR_VARIABLE dynamic)
  if(failed)
    message(FATAL_ERROR "readelf -d ${file} failed: ${dynamic}")
  endif()
  string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^\n]*\\[[^]\n]*\\]" entries "${dynamic}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\[([^]]*)\\]" "\\1" path "${entry}")
    string(REPLACE ":" ";" directories "${path}")
    if(path STREQUAL "")
      set(directories "<empty>")
    endif()
    foreach(directory IN LISTS directories)
      if(NOT directory MATCHES "^/")
        message(FATAL_ERROR "${file}: ${entry}\n  '${directory}' is not an absolute directory")
      endif()
    endforeach()
  endforeach()
  if(entries)
    message(STATUS "${file}: ${entries}")
  else()
    message(STATUS "${file}: no RUNPATH")
  endif()
endfunction()

check_runpath("${PROGRAM}")

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY}" --prefix "${PREFIX}"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
get_filename_component(name "${PROGRAM}" NAME)
check_runpath("${PREFIX}/bin/${name}")
file(REMOVE_RECURSE "${PREFIX}")
