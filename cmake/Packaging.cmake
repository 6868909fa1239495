# What a school installs: the settings of scripts/dbsetup, the install rules (cmake --install)
# and the Debian package (cpack -G DEB from the build folder).

include(GNUInstallDirs)

# --- the settings of scripts/dbsetup ------------------------------------------------------------

# The server's hash of the account's password (mysql_native_password: "*" and the SHA1 of its
# SHA1 digest, in capitals), so that dbsetup can create the account without the password being
# in any file.
function(cafe_password_hash out password)
    string(SHA1 digest "${password}")
    string(TOUPPER "${digest}" digest)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E echo_append "${digest}"
        COMMAND basenc --base16 -d
        COMMAND sha1sum
        OUTPUT_VARIABLE second
        RESULTS_VARIABLE results)
    foreach(rc IN LISTS results)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "Cannot hash the account's password (basenc/sha1sum failed)")
        endif()
    endforeach()
    string(SUBSTRING "${second}" 0 40 second)
    string(TOUPPER "*${second}" hash)
    set(${out} "${hash}" PARENT_SCOPE)
endfunction()

cafe_password_hash(CAFE_DB_PASSWORD_HASH "${CAFE_DB_PASSWORD}")
# The account must use TLS when the program does.
if(CAFE_DB_TLS)
    set(cafe_tls 1)
else()
    set(cafe_tls 0)
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/dbsetup.conf CONTENT [[
# Settings of scripts/dbsetup, written by CMake from the installation's cache variables.
# The account's password is not here: only the server's hash of it.
account=@CAFE_DB_USER@
password_hash=@CAFE_DB_PASSWORD_HASH@
host_pattern=@CAFE_DB_HOST_PATTERN@
tls=@cafe_tls@
program_version=@PROJECT_VERSION@
]] @ONLY)

# --- cmake --install --------------------------------------------------------------------------

install(TARGETS ulucafe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS scripts/dbsetup DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ulucafe-dbsetup)
install(FILES packaging/ulucafe.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/ulucafe.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# dbsetup finds these beside it, in ../share/ulucafe
install(FILES
        database/account.sql.in
        database/cafe-routines.sql
        database/cashless-routines.sql
        database/cashless-uses.txt
        database/demo.sql
        ${CMAKE_BINARY_DIR}/generated/dbsetup.conf
    DESTINATION ${CMAKE_INSTALL_DATADIR}/ulucafe)
install(DIRECTORY database/migrations DESTINATION ${CMAKE_INSTALL_DATADIR}/ulucafe
    FILES_MATCHING PATTERN "*.sql")

# --- cpack -G DEB -------------------------------------------------------------------------------

set(CAFE_PACKAGE_MAINTAINER "CAFE SINDARA <admin@localhost>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ulucafe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Program kasir kantin CAFE SINDARA")
set(CPACK_PACKAGE_DESCRIPTION "Penjualan dengan struk, daftar dan laporan order, katalog menu, \
transfer lembaga dan pengguna kantin pondok, di atas server MariaDB sekolah. ulucafe-dbsetup \
menyiapkan dan memperbarui database-nya.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CAFE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the program links (Qt Core, Gui, Widgets and Sql, libmariadb, libxlsxwriter,
# libcups, and Qt PrintSupport once a window prints through it) come from dpkg-shlibdeps; what
# it loads at run time and no linker sees is named here: the QMYSQL driver (which brings the
# libmariadb3 it loads) and the X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-mysql, qt6-qpa-plugins")
# ulucafe-dbsetup runs the mariadb clients; a workstation does not need them
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "mariadb-client")
include(CPack)
