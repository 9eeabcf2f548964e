# Third-party libraries (Debian packages, installed by scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ICU 72 REQUIRED COMPONENTS uc i18n data)
pkg_check_modules(PCRE2_16 REQUIRED IMPORTED_TARGET libpcre2-16)
find_package(pugixml REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(ZLIB REQUIRED)

# The windows (ui/ only): Qt 6 Widgets, Qt Test for their tests, and
# QScintilla for the editors, which has no CMake package of its own.
find_package(Qt6 6.2 REQUIRED COMPONENTS Widgets Test)
find_library(QSCINTILLA_LIBRARY NAMES qscintilla2_qt6 REQUIRED)
find_path(QSCINTILLA_INCLUDE_DIR Qsci/qsciscintilla.h PATH_SUFFIXES qt6
          HINTS ${Qt6Widgets_INCLUDE_DIRS} REQUIRED)
add_library(morvane_qscintilla INTERFACE)
target_link_libraries(morvane_qscintilla INTERFACE "${QSCINTILLA_LIBRARY}" Qt6::Widgets)
target_include_directories(morvane_qscintilla SYSTEM INTERFACE "${QSCINTILLA_INCLUDE_DIR}")
