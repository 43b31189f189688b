# What a Windows user downloads, built beside trelvo-counter.exe by every
# build of the Windows program (`make windows`):
#   trelvo-counter-<version>-windows-x64.zip  the program and its read-me, run
#                                             from wherever it is unpacked
#   trelvo-counter-<version>-x64.msi          a per-user installer with a
#                                             Start-menu shortcut (wixl)
# Each target records the file it makes in its TRELVO_PACKAGE_FILE property,
# for the tests, which are declared before this file is read.

set(TRELVO_WINDOWS_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging/windows)
set(TRELVO_WINDOWS_STAGE_DIR ${PROJECT_BINARY_DIR}/packaging/windows)
set(TRELVO_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/trelvo-counter-${PROJECT_VERSION}-windows-x64.zip)
set(TRELVO_WINDOWS_MSI ${PROJECT_BINARY_DIR}/trelvo-counter-${PROJECT_VERSION}-x64.msi)

# The read-me as Notepad opens it on any Windows: CRLF line ends, and a
# byte-order mark so that a Japanese Windows does not read it as Shift-JIS.
set(TRELVO_VERSION ${PROJECT_VERSION})
string(ASCII 239 187 191 utf8_byte_order_mark)
file(READ ${TRELVO_WINDOWS_PACKAGING_DIR}/README.txt readme_text)
file(CONFIGURE OUTPUT ${TRELVO_WINDOWS_STAGE_DIR}/zip/README.txt
     CONTENT "${utf8_byte_order_mark}${readme_text}"
     @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRELVO_WINDOWS_PACKAGING_DIR}/README.txt)

# The .zip holds the two files at its top, so that "Extract All" gives one
# folder named after the download.
add_custom_command(OUTPUT ${TRELVO_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:trelvo-counter> ${TRELVO_WINDOWS_STAGE_DIR}/zip/trelvo-counter.exe
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TRELVO_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${TRELVO_WINDOWS_ZIP} --format=zip trelvo-counter.exe README.txt
  WORKING_DIRECTORY ${TRELVO_WINDOWS_STAGE_DIR}/zip
  DEPENDS trelvo-counter ${TRELVO_WINDOWS_STAGE_DIR}/zip/README.txt
  COMMENT "Packing trelvo-counter-${PROJECT_VERSION}-windows-x64.zip"
  VERBATIM)
add_custom_target(trelvo_windows_zip ALL DEPENDS ${TRELVO_WINDOWS_ZIP})
set_target_properties(trelvo_windows_zip PROPERTIES TRELVO_PACKAGE_FILE ${TRELVO_WINDOWS_ZIP})

# The .msi. Windows Installer compares three version fields: 1.0 becomes 1.0.0.
find_program(TRELVO_WIXL wixl)
if(NOT TRELVO_WIXL)
  message(WARNING "wixl (Debian package wixl) not found: the .msi is not built")
  return()
endif()
set(msi_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0)
if(NOT PROJECT_VERSION_PATCH STREQUAL "")
  set(msi_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
endif()
# wixl finds its sources by relative names only, so it runs in a folder that
# holds copies of them.
file(MAKE_DIRECTORY ${TRELVO_WINDOWS_STAGE_DIR}/msi)
add_custom_command(OUTPUT ${TRELVO_WINDOWS_MSI}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:trelvo-counter> ${TRELVO_WINDOWS_STAGE_DIR}/msi/trelvo-counter.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/program-icon.ico ${TRELVO_WINDOWS_STAGE_DIR}/msi/program-icon.ico
  COMMAND ${TRELVO_WIXL} --arch x64
          --define Version=${msi_version}
          --define ProgramFile=trelvo-counter.exe
          --define IconFile=program-icon.ico
          --output ${TRELVO_WINDOWS_MSI}
          ${TRELVO_WINDOWS_PACKAGING_DIR}/trelvo-counter.wxs
  COMMAND ${CMAKE_COMMAND} -DMSI=${TRELVO_WINDOWS_MSI} -DWORK=${TRELVO_WINDOWS_STAGE_DIR}/msi/tables
          -P ${TRELVO_WINDOWS_PACKAGING_DIR}/record-shortcut-name.cmake
  WORKING_DIRECTORY ${TRELVO_WINDOWS_STAGE_DIR}/msi
  DEPENDS trelvo-counter
          ${TRELVO_WINDOWS_PACKAGING_DIR}/trelvo-counter.wxs
          ${TRELVO_WINDOWS_PACKAGING_DIR}/record-shortcut-name.cmake
          ${PROJECT_SOURCE_DIR}/assets/program-icon.ico
  COMMENT "Building trelvo-counter-${PROJECT_VERSION}-x64.msi"
  VERBATIM)
add_custom_target(trelvo_windows_msi ALL DEPENDS ${TRELVO_WINDOWS_MSI})
set_target_properties(trelvo_windows_msi PROPERTIES
  TRELVO_PACKAGE_FILE ${TRELVO_WINDOWS_MSI}
  TRELVO_MSI_VERSION ${msi_version})
