# Installs into a scratch prefix and checks what a desktop needs to find and
# show the program: the binary, a valid desktop entry and the hicolor icon;
# and its manual page in English and in Japanese, as man shows them.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path bin/trelvo-counter
             share/applications/trelvo-counter.desktop
             share/icons/hicolor/128x128/apps/trelvo-counter.png
             share/man/man1/trelvo-counter.1.gz
             share/man/ja/man1/trelvo-counter.1.gz)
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

# Each manual page reads with man on an 80-column terminal: groff has nothing
# to warn of (a Japanese line it cannot break, an unknown request), and the
# page shows its own headings, in its own language.
find_program(MAN man REQUIRED)
foreach(page "man1|NAME|count the repetitions of a stair-stepping workout"
             "ja/man1|名前|階段昇降の回数を数えます")
  string(REPLACE "|" ";" page "${page}")
  list(GET page 0 folder)
  list(GET page 1 heading)
  list(GET page 2 summary)
  set(file "${PREFIX}/share/man/${folder}/trelvo-counter.1.gz")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          "${MAN}" --warnings -E UTF-8 -l -Tutf8 -Z "${file}"
                  RESULT_VARIABLE formatted OUTPUT_QUIET ERROR_VARIABLE warnings)
  if(NOT formatted EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff warns of ${folder}/trelvo-counter.1:\n${warnings}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          "${MAN}" -P cat -l "${file}"
                  RESULT_VARIABLE shown OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  if(NOT shown EQUAL 0 OR NOT text MATCHES "\n${heading}\n +trelvo-counter - ${summary}\n")
    message(FATAL_ERROR "man does not show ${folder}/trelvo-counter.1 as a manual page:\n${errors}${text}")
  endif()
endforeach()
