# The Windows downloads (cmake/windows-packaging.cmake) as their users get
# them: the portable .zip unpacked, and the .msi installed, started, upgraded
# and removed in the Wine session. The scripts live beside the packaging, in
# packaging/windows/tests.
#
# This file is read before the packaging targets exist, so their files are
# named through the targets' TRELVO_PACKAGE_FILE property, which generator
# expressions read once the whole project is configured. A target that was
# not made (no wixl, say) gives an empty name, and its tests fail saying so.

set(package_tests ${PROJECT_SOURCE_DIR}/packaging/windows/tests)
function(package_property variable target property)
  set(${variable} "$<$<TARGET_EXISTS:${target}>:$<TARGET_PROPERTY:${target},${property}>>" PARENT_SCOPE)
endfunction()
package_property(package_zip trelvo_windows_zip TRELVO_PACKAGE_FILE)
package_property(package_msi trelvo_windows_msi TRELVO_PACKAGE_FILE)
package_property(package_msi_version trelvo_windows_msi TRELVO_MSI_VERSION)

# Unpacked: just the program and its read-me; the program needs no DLL that
# Windows lacks; the read-me opens right in Notepad.
add_test(NAME windows_zip_contents
  COMMAND bash ${package_tests}/check_zip.sh
          ${package_zip} $<TARGET_FILE:trelvo-counter> ${PROJECT_VERSION} ${CMAKE_OBJDUMP})

# What Wine cannot show: per user, no elevation, 64-bit, the same UpgradeCode.
add_test(NAME windows_msi_database
  COMMAND bash ${package_tests}/check_msi_database.sh ${package_msi} ${package_msi_version})

# Installed silently, the program and its Start-menu shortcut in place, the
# installed program started until its window shows and closed with exit code
# 0, uninstalled without a trace.
trelvo_add_wine_test(NAME windows_msi_install_run_uninstall DESKTOP TIMEOUT 400
  COMMAND bash ${package_tests}/msi_under_wine.sh lifecycle
          ${package_msi} $<TARGET_FILE:trelvo-counter> ${PROJECT_SOURCE_DIR}/assets/program-icon.ico)

# Each newer install (a rebuild of the same version, then a later version)
# replaces the one before; an older one refuses to go over a newer one.
trelvo_add_wine_test(NAME windows_msi_upgrade TIMEOUT 600
  COMMAND bash ${package_tests}/msi_under_wine.sh upgrade
          ${package_msi} ${PROJECT_SOURCE_DIR}/packaging/windows/trelvo-counter.wxs
          $<TARGET_FILE:trelvo-counter> ${PROJECT_SOURCE_DIR}/assets/program-icon.ico ${package_msi_version})

# Both install the same product into the one prefix, and Windows Installer
# runs one installation at a time.
set_property(TEST windows_msi_install_run_uninstall windows_msi_upgrade
  APPEND PROPERTY RESOURCE_LOCK trelvo_wine_installer)
