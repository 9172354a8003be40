# Installing like a desktop program: the program, its desktop entry, the icon in the hicolor
# sizes, the AppStream metainfo, the manual pages and the copyright; CPack builds a Debian package
# of the same.
include(GNUInstallDirs)

# A character generator serves a game, so the package is in Debian's section games, whose
# programs live in /usr/games (/usr/local/games for a local install); both are on a Debian user's
# PATH, so the desktop entry starts the program by its bare name.
set(DUSKARN_INSTALL_GAMESDIR games)

# The release the build makes: the changelog's newest entry. Its date goes into the metainfo and
# the manual pages, and its version must be the one being built, or the package would describe
# another release.
set(changelog_file ${CMAKE_CURRENT_SOURCE_DIR}/package/changelog.in)
file(READ ${changelog_file} changelog)
if(NOT changelog MATCHES "^duskarn \\(([^)]+)\\)")
  message(FATAL_ERROR "${changelog_file}: the first line names no version")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${changelog_file}: the newest entry is for ${CMAKE_MATCH_1}, "
                      "the project is ${PROJECT_VERSION}")
endif()
if(NOT changelog MATCHES "\n -- [^\n]*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "${changelog_file}: the newest entry has no date")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
set(DUSKARN_RELEASE_DATE ${year}-${month}-${day})

# The desktop knows the entry, the metainfo and the icon by the application id.
configure_file(duskarn.desktop.in ${DUSKARN_APP_ID}.desktop @ONLY)
configure_file(duskarn.metainfo.xml.in ${DUSKARN_APP_ID}.metainfo.xml @ONLY)

# Manual pages, English and Hungarian, compressed as Debian wants them: the most, and without the
# time stamp gzip would otherwise put in (it would make every build a different package).
set(manual_pages)
foreach(language IN ITEMS en hu)
  set(suffix "")
  set(folder man6)
  if(NOT language STREQUAL "en")
    set(suffix .${language})
    set(folder ${language}/man6)
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${folder}/duskarn.6)
  configure_file(man/duskarn${suffix}.6.in ${page} @ONLY)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND gzip -9 -n -f -k ${page}
    DEPENDS ${page}
    COMMENT "Compressing the ${language} manual page"
    VERBATIM)
  list(APPEND manual_pages ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder})
endforeach()
add_custom_target(duskarn_manual ALL DEPENDS ${manual_pages})

# Qt's project setup points the installed program at its own folder for libraries; it needs
# only the system's.
set_target_properties(duskarn PROPERTIES INSTALL_RPATH "")
install(TARGETS duskarn RUNTIME DESTINATION ${DUSKARN_INSTALL_GAMESDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${DUSKARN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${DUSKARN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS DUSKARN_DESKTOP_ICON_SIZES)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/duskarn-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${DUSKARN_APP_ID}.png)
endforeach()
install(FILES ${DUSKARN_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${DUSKARN_APP_ID}.svg)
# Debian points to its own copy of the licence text rather than shipping another.
install(FILES package/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME duskarn)
set(CPACK_PACKAGE_VENDOR "Duskarn Karaktergenerátor developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Karaktergenerátor egy asztali szerepjátékhoz")
# Lines as they appear in the package's description: apt shows them as they are, and they must
# fit an 80-column terminal.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Egyetlen ablak mutat egy kész kezdő karaktert egy asztali szerepjátékhoz:\n"
  "hét faj közül lehet választani, pontokat mozgatni a hét elsődleges\n"
  "képesség között, a tizenkilenc képzettségből legfeljebb hármat megjelölni,\n"
  "és a huszonnyolc jellemvonásból legfeljebb kettőt választani.\n"
  "\n"
  "Minden választás azonnal újraszámolja a tizennégy származtatott értéket és\n"
  "a képzettségeket, és mutatja vagy elrejti a még megengedett választásokat.\n"
  "Az ablak billentyűzettel is kezelhető, és minden felirata magyar.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries (the X platform plugin comes with Qt GUI) are found by dpkg-shlibdeps; the rest
# the window needs at run time: Qt's Hungarian texts and the font the layout is measured in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2")

# The package names the person who answers for it; only the packager knows who that is. Building
# and testing need no maintainer; cpack stops without one (package/check_maintainer.cmake).
set(DUSKARN_PACKAGE_MAINTAINER "" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${DUSKARN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DUSKARN_PACKAGE_MAINTAINER}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/package/check_maintainer.cmake)
# Once the files are staged: the changelog signed by the maintainer, and the program's last
# unneeded sections stripped.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/package/finish_package.cmake)
set(CPACK_DUSKARN_CHANGELOG ${changelog_file})
set(CPACK_DUSKARN_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_DUSKARN_PROGRAM ${DUSKARN_INSTALL_GAMESDIR}/duskarn)
set(CPACK_DUSKARN_STRIP ${CMAKE_STRIP})
include(CPack)
