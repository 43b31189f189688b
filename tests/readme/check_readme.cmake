# The read-mes as a newcomer meets them. README.md and README.ja.md each open
# with the two commands for a fresh Debian/Ubuntu machine, `make run` and
# `make test`, as their first block of commands; README.md leads to the
# Japanese one before its first section; and every file either links to or
# shows is there.
#
#   cmake -DSOURCE=<the source folder> -P check_readme.cmake
set(failures "")

foreach(name README.md README.ja.md)
  if(NOT EXISTS "${SOURCE}/${name}")
    string(APPEND failures "\n  no ${name}")
    continue()
  endif()
  file(READ "${SOURCE}/${name}" text)
  # Brackets and semicolons would be taken for CMake's own list syntax.
  string(REPLACE "[" "<" text "${text}")
  string(REPLACE "]" ">" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  # The first block of commands: the first run of lines indented by four spaces.
  set(block "")
  set(in_block FALSE)
  set(before "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^    [^ ]")
      set(in_block TRUE)
      string(REGEX REPLACE "^    ([^#]*[^# ]) *(#.*)?$" "\\1" command "${line}")
      list(APPEND block "${command}")
    elseif(in_block)
      break()
    else()
      string(APPEND before "${line}\n")
    endif()
  endforeach()
  if(NOT block STREQUAL "make run;make test")
    string(APPEND failures "\n  ${name} does not open with `make run` and `make test`: [${block}]")
  endif()
  if(before MATCHES "\n## ")
    string(APPEND failures "\n  ${name} has a section before its first commands")
  endif()
endforeach()

file(READ "${SOURCE}/README.md" english)
string(FIND "${english}" "\n## " first_section)
string(SUBSTRING "${english}" 0 ${first_section} head)
if(NOT head MATCHES "\\]\\(README\\.ja\\.md\\)")
  string(APPEND failures "\n  README.md does not link README.ja.md before its first section")
endif()

# Links and pictures to files of the tree: [text](path) and ![text](path).
foreach(name README.md README.ja.md)
  if(NOT EXISTS "${SOURCE}/${name}")
    continue()
  endif()
  file(READ "${SOURCE}/${name}" text)
  string(REPLACE "[" "<" text "${text}")
  string(REPLACE "]" ">" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REGEX MATCHALL ">\\([^):# ]+\\)" targets "${text}")
  foreach(target IN LISTS targets)
    string(REGEX REPLACE "^>\\((.*)\\)$" "\\1" path "${target}")
    if(NOT EXISTS "${SOURCE}/${path}")
      string(APPEND failures "\n  ${name} points to ${path}, which is not there")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "the read-mes:${failures}")
endif()
