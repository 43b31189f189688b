# Installs into a scratch prefix and checks what a desktop needs to find and
# show the program: the binary, a valid desktop entry and the hicolor icon.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path bin/trelvo-counter
             share/applications/trelvo-counter.desktop
             share/icons/hicolor/128x128/apps/trelvo-counter.png)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# The record window is a desktop action of the entry.
file(READ "${PREFIX}/share/applications/trelvo-counter.desktop" entry)
if(NOT entry MATCHES "\n\\[Desktop Action history\\]\nName=Record\nName\\[ja\\]=記録\nExec=trelvo-counter --history")
  message(FATAL_ERROR "the desktop entry has no action for the record window:\n${entry}")
endif()
execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/trelvo-counter.desktop"
                RESULT_VARIABLE valid OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT valid EQUAL 0 OR report MATCHES "error")
  message(FATAL_ERROR "desktop entry is not valid: ${report}")
endif()
