# Configures and builds workout/ as a project of its own and checks that
# nothing in it reaches for Qt.
file(REMOVE_RECURSE "${BINARY}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -DCMAKE_BUILD_TYPE=Release
                RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "workout/ does not configure on its own")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "workout/ does not build on its own")
endif()
file(GLOB_RECURSE sources "${SOURCE}/*.h" "${SOURCE}/*.cpp")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" qt_includes REGEX "#include <Q")
  if(qt_includes)
    message(FATAL_ERROR "${source} includes Qt: ${qt_includes}")
  endif()
endforeach()
