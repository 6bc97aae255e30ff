# Cross build for arm64 Linux (Debian-based phones) with Debian's cross compiler and the arm64
# libraries installed beside the amd64 ones (scripts/install-deps-arm64). Qt's host tools (moc,
# rcc, qmlcachegen) are the amd64 ones; arm64 programs run through qemu, started explicitly.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Tests, gtest's discovery and every script that starts one of the built programs go through
# the emulator, with the arm64 libraries found below / (/usr/lib/aarch64-linux-gnu).
find_program(TOYTRAIN_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOYTRAIN_QEMU_AARCH64};-L;/)

# Libraries and headers from the arm64 multiarch folders of the one system root; programs
# (the Qt host tools among them) from the host.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The Debian package's architecture (cmake/Packaging.cmake reads it when packaging).
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)

# GCC's note that passing some structs changed in GCC 10.1 (-Wpsabi) concerns only code mixed
# with objects built by GCC 9 or older; none is.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
