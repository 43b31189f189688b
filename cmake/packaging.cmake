# The Debian package (`make package`, or `cpack` in the build directory).
#
# Its Depends are what dpkg-shlibdeps finds in the binary, plus what the
# program opens at run time where dpkg-shlibdeps cannot look:
#   qt6-qpa-plugins          the xcb platform plugin; Qt loads it as a plugin
#   libcanberra0             the count beep; opened on the first beep, not linked.
#                            A Depends, not a Recommends: the beep is how a
#                            person on the stairs hears that a tap counted, and
#                            its fallback, the X bell, is silent on most desktops
#   sound-theme-freedesktop  the "bell" sound that the beep plays
#   fonts-ipafont-gothic     the Japanese captions
#   fonts-liberation2        the stand-in for the Latin design font
# libcanberra-pulse is a Recommends: it lets the beep go through the sound
# server that a desktop runs (PulseAudio or PipeWire), but it would pull a
# sound server onto a machine that plays through ALSA alone.
# qt6-translations-l10n is a Recommends: Qt's own texts (the save dialog's
# 保存 and キャンセル, a message box's buttons) in the desktop's language; Qt's
# English stands in without it.
include(GNUInstallDirs)

set(TRELVO_PACKAGE_NAME trelvo-counter)
set(TRELVO_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${TRELVO_PACKAGE_NAME})
set(TRELVO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The changelog names the version it packages; keep the two together.
file(STRINGS ${TRELVO_PACKAGING_DIR}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^${TRELVO_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
  message(WARNING "packaging/changelog does not start with version ${PROJECT_VERSION}")
endif()

# Debian wants the manual pages and the changelog gzip-compressed at the
# highest level and without a time stamp, so that a rebuild is identical.
# The Japanese manual page, ja/trelvo-counter.1, is what man shows under a
# Japanese locale.
set(trelvo_gzipped)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging/ja)
foreach(source trelvo-counter.1 ja/trelvo-counter.1 changelog)
  set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/packaging/${source}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND gzip -9 -n -c ${TRELVO_PACKAGING_DIR}/${source} > ${gzipped}
    DEPENDS ${TRELVO_PACKAGING_DIR}/${source}
    COMMENT "Compressing packaging/${source}"
    VERBATIM)
  list(APPEND trelvo_gzipped ${gzipped})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${trelvo_gzipped})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/trelvo-counter.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/ja/trelvo-counter.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${TRELVO_PACKAGING_DIR}/copyright
        DESTINATION ${TRELVO_PACKAGE_DOCDIR})
# A native package: the program and its packaging come from the same hands,
# so its changelog is changelog.gz, not changelog.Debian.gz.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${TRELVO_PACKAGE_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TRELVO_PACKAGE_NAME})
set(CPACK_PACKAGE_CONTACT "Trelvo counter maintainers <maintainers@users.noreply.c-seed-75fe4053.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop counter for stair-stepping workouts")
set(CPACK_PACKAGE_DESCRIPTION
"Trelvo counts the repetitions of a stair-stepping workout. Press the start
button, then tap the space bar after each trip up and down the stairs; the
window beeps and shows the count, when the workout began, the time of the
last count, the elapsed time, the average per repetition and a running clock.
The window stays on top, warns when it loses the keyboard focus and does not
count one repetition twice.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libcanberra0, sound-theme-freedesktop, fonts-ipafont-gothic, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, qt6-translations-l10n")

include(CPack)
