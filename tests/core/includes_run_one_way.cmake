# The core's folders include one way: each from itself and from the folders
# below it, never from one that uses it, and every include of the core names
# its folder ("log/workout_log.h"), so that one reading tells where a file
# reaches. A folder missing from the list below is a fault too: a new one
# says where it stands.
#
#   cmake -DSOURCE=<workout folder> -P includes_run_one_way.cmake
cmake_policy(SET CMP0057 NEW)

# Each folder, and the folders it may include from besides itself.
set(below_background "")
set(below_counting "")
set(below_files "")
set(below_log background counting files)
set(below_settings background counting files log)
set(below_record background counting files log settings)
set(folders background counting files log settings record)

file(GLOB_RECURSE sources RELATIVE "${SOURCE}" "${SOURCE}/*.h" "${SOURCE}/*.cpp")
set(found "")
set(checked 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(folder STREQUAL source)
    string(APPEND found "\n  ${source}: a file outside the core's folders")
    continue()
  endif()
  if(NOT folder IN_LIST folders)
    string(APPEND found "\n  ${source}: the folder ${folder} has no place in includes_run_one_way.cmake")
    continue()
  endif()
  file(STRINGS "${SOURCE}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    math(EXPR checked "${checked} + 1")
    string(REGEX MATCH "^[^/]+" target "${included}")
    if(target STREQUAL included)
      string(APPEND found "\n  ${source}: \"${included}\" does not name its folder")
    elseif(NOT target STREQUAL folder AND NOT target IN_LIST below_${folder})
      string(APPEND found "\n  ${source}: ${folder}/ includes \"${included}\" from ${target}/")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the core's includes do not run one way:${found}")
endif()
list(LENGTH sources count)
if(count EQUAL 0 OR checked EQUAL 0)
  message(FATAL_ERROR "no file of the core under ${SOURCE}: nothing was checked")
endif()
message(STATUS "${count} files of the core, ${checked} includes, all one way")
