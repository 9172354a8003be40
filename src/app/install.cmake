# Installing like a desktop program: the program, its desktop entry and the icon in the hicolor
# sizes; CPack builds a Debian package of the same.
include(GNUInstallDirs)

# Qt's project setup points the installed program at its own folder for libraries; it needs
# only the system's.
set_target_properties(duskarn PROPERTIES INSTALL_RPATH "")
install(TARGETS duskarn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES duskarn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS DUSKARN_ICON_SIZES)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/duskarn-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME duskarn.png)
endforeach()
install(FILES ${DUSKARN_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME duskarn)
set(CPACK_PACKAGE_VENDOR "Duskarn")
set(CPACK_PACKAGE_CONTACT "Duskarn developers <duskarn@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Karaktergenerátor egy asztali szerepjátékhoz")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Egyetlen ablak mutat egy kész kezdő karaktert: hét faj közül lehet választani, "
  "pontokat mozgatni a hét elsődleges képesség között, három képzettséget megjelölni és "
  "két jellemvonást választani. Minden választás azonnal újraszámolja a származtatott "
  "értékeket.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The libraries (the X platform plugin comes with Qt GUI) are found by dpkg-shlibdeps; the rest
# the window needs at run time: Qt's Hungarian texts and the font the layout is measured in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2")
include(CPack)
