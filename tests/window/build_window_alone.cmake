# Compiles the windows' code (ui/*.cpp) and the forms layer's own
# sources (ui/forms/*.cpp) with the plain C++ compiler and no platform's
# include path, and checks that neither they nor the headers of ui/forms
# reach for Qt or windows.h: each platform's layer lives beside them.
file(GLOB sources "${UI}/*.cpp" "${UI}/forms/*.cpp")
file(GLOB headers "${UI}/*.h" "${UI}/forms/*.h")
foreach(source IN LISTS sources)
  execute_process(
    COMMAND "${CXX}" -std=c++20 -fsyntax-only -Wall -Wextra -Wno-missing-field-initializers -Werror -H
            -I "${UI}" -I "${WORKOUT}" "${source}"
    RESULT_VARIABLE compiled
    ERROR_VARIABLE included)
  if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "${source} does not compile without a platform:\n${included}")
  endif()
  # -H lists every header the compiler opened, one per line.
  string(REGEX MATCHALL "[^\n]*(/[Qq]t[^/\n]*/|windows\\.h)[^\n]*" platform_headers "${included}")
  if(platform_headers)
    message(FATAL_ERROR "${source} includes a platform's headers: ${platform_headers}")
  endif()
endforeach()
foreach(file IN LISTS sources headers)
  file(STRINGS "${file}" platform_includes REGEX "#[ \t]*include[ \t]*[<\"]([Qq]|windows\\.h|Windows\\.h)")
  if(platform_includes)
    message(FATAL_ERROR "${file} includes a platform's header: ${platform_includes}")
  endif()
endforeach()
list(LENGTH sources count)
message(STATUS "${count} sources compile without a platform")
