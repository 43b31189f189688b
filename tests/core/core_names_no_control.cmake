# The workout core speaks of the workout, never of the window that shows it:
# no file under workout/ names one of the windows' controls. The window maps
# what the core shows (the count, the start time, ...) to its controls.
#
#   cmake -DSOURCE=<workout folder> -P core_names_no_control.cmake
file(GLOB_RECURSE files "${SOURCE}/*.h" "${SOURCE}/*.cpp")
set(control_names "btn_|textBox|label_|label[0-9]|radioButton|pictureBox|listView|timer1|chart1")
set(found "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "${control_names}")
  foreach(line IN LISTS lines)
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the workout core names the window's controls:${found}")
endif()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no file of the core under ${SOURCE}: nothing was checked")
endif()
message(STATUS "${count} files of the core name no control")
