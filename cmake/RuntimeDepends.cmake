# What the app needs at run time that dpkg-shlibdeps cannot see in its program: the QML modules
# its QML imports (QtQuick, .Window, .Controls with the templates its Basic style is made of,
# .Shapes; WorkerScript, which QtQuick loads), the Wayland platform plugin and its xdg-shell
# integration (a phone shell; X11 and offscreen come with libqt6gui6, which shlibdeps finds, and
# Debian's qt6-qpa-plugins holds only VNC and TUIO, which the app does not use) and the SVG image
# plugin its pictures are drawn with. The names are the same on every architecture; a cross
# build's package (cmake/aarch64-linux-gnu.cmake sets CPACK_DEBIAN_PACKAGE_ARCHITECTURE) depends
# on the arm64 ones. packaging/check-depends holds the list to what the app loads.
set(TOYTRAIN_RUNTIME_DEPENDS
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-shapes
  qt6-wayland libqt6svg6
  # The fonts its texts are drawn in, Japanese included.
  fonts-dejavu-core fonts-noto-cjk fonts-sil-andika)
# The real radio's stack; the app drives the simulated engine without it.
set(TOYTRAIN_RUNTIME_RECOMMENDS bluez)
# The same, as the Depends and Recommends fields take them.
string(JOIN ", " TOYTRAIN_RUNTIME_DEPENDS_FIELD ${TOYTRAIN_RUNTIME_DEPENDS})
string(JOIN ", " TOYTRAIN_RUNTIME_RECOMMENDS_FIELD ${TOYTRAIN_RUNTIME_RECOMMENDS})
