# Installing and the Debian package: the programs under bin, the shipped data under
# share/toytrain, the menu entry, the icons in the hicolor theme, the AppStream metainfo, the
# manual pages. `cmake --build --preset default --target package` makes build/default/toytrain_*.deb.
include(GNUInstallDirs)

set(TOYTRAIN_VERSION 1.0.0)
set(TOYTRAIN_RELEASE_DATE 2027-01-01)
set(TOYTRAIN_APP_ID org.toytrain.ToyTrain)
set(TOYTRAIN_HOMEPAGE "https://toytrain.example.org" CACHE STRING
    "The app's web page; the AppStream screenshots are docs/screenshots/ published under <homepage>/screenshots/")
set(TOYTRAIN_MAINTAINER "The Toy Train developers <toytrain@example.org>")
set(TOYTRAIN_PACKAGING_SOURCE ${PROJECT_SOURCE_DIR}/packaging)
set(TOYTRAIN_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

find_program(TOYTRAIN_RSVG_CONVERT rsvg-convert)
find_program(TOYTRAIN_GZIP gzip)
if(NOT TARGET toytrain-app OR NOT TOYTRAIN_RSVG_CONVERT OR NOT TOYTRAIN_GZIP)
  message(STATUS "The app, rsvg-convert (librsvg2-bin) or gzip is missing: no install rules or package.")
  return()
endif()

# The shipped data, read at run time from <prefix>/share/toytrain (platform/AssetFolder.h).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/app/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/toytrain
        PATTERN README.md EXCLUDE)

# The icon: the app's own art, as it is and drawn at the sizes menus and docks ask for.
set(TOYTRAIN_ICON_SVG ${PROJECT_SOURCE_DIR}/app/assets/art/logo/app_icon.svg)
set(TOYTRAIN_PACKAGING_FILES)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  set(png ${TOYTRAIN_PACKAGING_OUT}/icons/${size}x${size}/${TOYTRAIN_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOYTRAIN_PACKAGING_OUT}/icons/${size}x${size}
    COMMAND ${TOYTRAIN_RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio --output=${png} ${TOYTRAIN_ICON_SVG}
    DEPENDS ${TOYTRAIN_ICON_SVG}
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  list(APPEND TOYTRAIN_PACKAGING_FILES ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${TOYTRAIN_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TOYTRAIN_APP_ID}.svg)

# Manual pages and the package's change log, compressed without a time stamp.
foreach(page IN ITEMS man/toytrain-app.1 man/toytrain.1 changelog)
  get_filename_component(name ${page} NAME)
  set(gz ${TOYTRAIN_PACKAGING_OUT}/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E copy ${TOYTRAIN_PACKAGING_SOURCE}/${page} ${TOYTRAIN_PACKAGING_OUT}/${name}
    COMMAND ${TOYTRAIN_GZIP} -9 -n -f ${TOYTRAIN_PACKAGING_OUT}/${name}
    DEPENDS ${TOYTRAIN_PACKAGING_SOURCE}/${page}
    VERBATIM)
  list(APPEND TOYTRAIN_PACKAGING_FILES ${gz})
endforeach()
install(FILES ${TOYTRAIN_PACKAGING_OUT}/toytrain-app.1.gz ${TOYTRAIN_PACKAGING_OUT}/toytrain.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TOYTRAIN_PACKAGING_SOURCE}/copyright ${TOYTRAIN_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(toytrain_packaging_files ALL DEPENDS ${TOYTRAIN_PACKAGING_FILES})

# The menu entry and the AppStream metainfo with pictures from the tour.
set(TOYTRAIN_METAINFO_SCREENSHOTS "")
foreach(shot IN ITEMS
    "en/64-track-first-accessory|The simulated engine on its track, running the program the app stored for a station"
    "en/01-start-up|The main menu"
    "en/17-lever-dragged-forward-4|Driving the engine with the lever"
    "en/70-skin-for-every-toy|A sound set for every accessory on the track"
    "en/83-echo-take-half-sent|A child's voice, with an echo, on its way into the engine")
  string(REPLACE "|" ";" parts "${shot}")
  list(GET parts 0 file)
  list(GET parts 1 caption)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/screenshots/${file}.png)
    message(FATAL_ERROR "The metainfo's screenshot docs/screenshots/${file}.png is missing.")
  endif()
  # The picture's size, from its PNG header.
  file(READ ${PROJECT_SOURCE_DIR}/docs/screenshots/${file}.png header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  set(type "")
  if(TOYTRAIN_METAINFO_SCREENSHOTS STREQUAL "")
    set(type " type=\"default\"")
  endif()
  string(APPEND TOYTRAIN_METAINFO_SCREENSHOTS
    "    <screenshot${type}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"${width}\" height=\"${height}\">${TOYTRAIN_HOMEPAGE}/screenshots/${file}.png</image>\n"
    "    </screenshot>\n")
endforeach()
string(REGEX REPLACE "\n$" "" TOYTRAIN_METAINFO_SCREENSHOTS "${TOYTRAIN_METAINFO_SCREENSHOTS}")
set(PROJECT_VERSION ${TOYTRAIN_VERSION})
configure_file(${TOYTRAIN_PACKAGING_SOURCE}/${TOYTRAIN_APP_ID}.metainfo.xml.in
               ${TOYTRAIN_PACKAGING_OUT}/${TOYTRAIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TOYTRAIN_PACKAGING_SOURCE}/${TOYTRAIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TOYTRAIN_PACKAGING_OUT}/${TOYTRAIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package. The libraries come from dpkg-shlibdeps; what the programs load by name at
# run time (the QML modules, the SVG image plugin, the fonts) is listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME toytrain)
set(CPACK_PACKAGE_VERSION ${TOYTRAIN_VERSION})
set(CPACK_PACKAGE_VENDOR "The Toy Train developers")
set(CPACK_PACKAGE_CONTACT ${TOYTRAIN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drive a Bluetooth toy train engine, or a simulated one")
# The first line is the summary; CPack indents the rest and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A children's app that drives a battery-powered toy train engine over
Bluetooth Low Energy: a lever for its speed and direction, its light, the
engine's sound sets for each accessory on the track, and the child's own
voice recorded and sent into the engine. A parents' area holds a factory
reset and a content update.

Without a Bluetooth adapter the app drives a simulated engine on its track.
The package also holds the toytrain tool, which prints and parses the
engine's frames and runs the app's link code against the simulated engine.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps those in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TOYTRAIN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What shlibdeps cannot find (the QML modules, the platform and image plugins, the fonts), the same
# for a cross build's package, whose architecture its toolchain file sets.
include(${PROJECT_SOURCE_DIR}/cmake/RuntimeDepends.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TOYTRAIN_RUNTIME_DEPENDS_FIELD}")
# A real engine needs the Bluetooth daemon.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${TOYTRAIN_RUNTIME_RECOMMENDS_FIELD}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The platform's own validators on the package and its menu entry and metainfo; a sanitizer's
# build is not one to ship.
if(TOYTRAIN_BUILD_TESTS AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME Package.MenuEntryPassesDesktopFileValidate
           COMMAND desktop-file-validate ${TOYTRAIN_PACKAGING_SOURCE}/${TOYTRAIN_APP_ID}.desktop)
  add_test(NAME Package.MetainfoPassesAppstreamValidate
           COMMAND appstreamcli validate --no-net --explain ${TOYTRAIN_PACKAGING_OUT}/${TOYTRAIN_APP_ID}.metainfo.xml)
  add_test(NAME Package.ManualPagesHaveNoFormattingWarnings
           COMMAND ${TOYTRAIN_PACKAGING_SOURCE}/check-manual-pages ${TOYTRAIN_PACKAGING_SOURCE}/man)
  # The package, made once into a folder of its own, for the two checks after it.
  set(TOYTRAIN_PACKAGE_CHECKED ${PROJECT_BINARY_DIR}/packaging/checked)
  add_test(NAME Package.Made
           COMMAND ${TOYTRAIN_PACKAGING_SOURCE}/make-package ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR} ${TOYTRAIN_PACKAGE_CHECKED})
  set_tests_properties(Package.Made PROPERTIES FIXTURES_SETUP DebianPackage TIMEOUT 600 RUN_SERIAL TRUE)
  add_test(NAME Package.DebianPackagePassesLintian
           COMMAND ${TOYTRAIN_PACKAGING_SOURCE}/check-package ${TOYTRAIN_PACKAGE_CHECKED} ${TOYTRAIN_APP_ID})
  # Its Depends field against the QML modules and plugins the app loads, and against the archive
  # of the package's architecture (arm64 from the arm64 tree).
  add_test(NAME Package.DependsHoldWhatTheAppLoadsAndInstallOnItsArchitecture
           COMMAND ${TOYTRAIN_PACKAGING_SOURCE}/check-depends ${TOYTRAIN_PACKAGE_CHECKED} ${PROJECT_SOURCE_DIR})
  set_tests_properties(Package.DebianPackagePassesLintian Package.DependsHoldWhatTheAppLoadsAndInstallOnItsArchitecture
                       PROPERTIES FIXTURES_REQUIRED DebianPackage TIMEOUT 600)
endif()
