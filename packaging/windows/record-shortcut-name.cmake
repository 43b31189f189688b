# Gives the record's Start-menu shortcut its Japanese name in a built .msi.
# wixl (0.101) crashes on a shortcut name outside ASCII, so the package is
# built with an ASCII name and the Shortcut table is rewritten afterwards,
# with msitools, in a UTF-8 database:
#
#     cmake -DMSI=... -DWORK=<folder> -P record-shortcut-name.cmake
cmake_minimum_required(VERSION 3.25)
find_program(MSIINFO msiinfo REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)

set(ascii_name "Trelvo Counter Record")
# A short name for file systems without long names, then the name shown.
set(shown_name "TRELVREC|Trelvo Counter 記録")

file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/_ForceCodepage.idt "\r\n\r\n65001\t_ForceCodepage\r\n")
execute_process(COMMAND ${MSIBUILD} ${MSI} -i ${WORK}/_ForceCodepage.idt COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MSIINFO} export ${MSI} Shortcut
  OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
string(FIND "${table}" "\t${ascii_name}\t" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no shortcut named \"${ascii_name}\" in ${MSI}")
endif()
string(REPLACE "\t${ascii_name}\t" "\t${shown_name}\t" table "${table}")
file(WRITE ${WORK}/Shortcut.idt "${table}")
execute_process(COMMAND ${MSIBUILD} ${MSI} -i ${WORK}/Shortcut.idt COMMAND_ERROR_IS_FATAL ANY)
