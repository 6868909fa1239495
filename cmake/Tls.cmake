# Encrypted, verified connections to the database servers.
#
# CAFE_DB_TLS (default ON): the program connects only over TLS and verifies the server's
# certificate against one authority; the account SQL requires TLS of the program's account.
# A school never builds with it OFF.
#
# CAFE_DB_CA: the PEM file of that authority. Left at its default, the checkout makes its own
# once, at configure time, in the build folder (ca.pem, with its key ca.key beside it), and the
# private servers of scripts/dbserver and scripts/dbcluster and the test fixtures sign their
# certificates with it. A school gives its own authority's PEM file.
#
# The program run from the build folder reads CAFE_DB_CA itself; the installed program reads the
# copy installed with it, <prefix>/share/ulucafe/ca.pem.
option(CAFE_DB_TLS "Connect to the database over TLS and verify the server's certificate" ON)
set(CAFE_DB_CA_DEFAULT "${CMAKE_BINARY_DIR}/tls/ca.pem")
set(CAFE_DB_CA "${CAFE_DB_CA_DEFAULT}" CACHE FILEPATH
    "PEM file of the authority that signs the database servers' certificates")
include(GNUInstallDirs)
set(CAFE_DB_CA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/ulucafe")

# The authority's key, where the private servers and the test fixtures find it for signing:
# beside the PEM file, named after it (ca.pem -> ca.key).
string(REGEX REPLACE "\\.pem$" "" cafe_ca_stem "${CAFE_DB_CA}")
set(CAFE_DB_CA_KEY "${cafe_ca_stem}.key")

if(CAFE_DB_TLS)
    set(CAFE_DB_REQUIRE "SSL")
    if(CAFE_DB_CA STREQUAL CAFE_DB_CA_DEFAULT AND NOT EXISTS "${CAFE_DB_CA}")
        find_program(CAFE_OPENSSL openssl REQUIRED)
        file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/tls")
        string(MD5 cafe_build_id "${CMAKE_BINARY_DIR}")
        string(SUBSTRING "${cafe_build_id}" 0 8 cafe_build_id)
        # An elliptic-curve key: quick to make, and a quicker handshake than RSA.
        execute_process(
            COMMAND ${CAFE_OPENSSL} req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1
                    -nodes -days 3650 -subj "/O=ulucafe/CN=ulucafe checkout authority ${cafe_build_id}"
                    -addext "basicConstraints=critical,CA:TRUE"
                    -addext "keyUsage=critical,keyCertSign,cRLSign"
                    -keyout "${CAFE_DB_CA_KEY}" -out "${CAFE_DB_CA}"
            RESULT_VARIABLE cafe_rc OUTPUT_QUIET ERROR_VARIABLE cafe_err)
        if(NOT cafe_rc EQUAL 0)
            file(REMOVE "${CAFE_DB_CA}" "${CAFE_DB_CA_KEY}")
            message(FATAL_ERROR "Cannot make the checkout's certificate authority: ${cafe_err}")
        endif()
        file(CHMOD "${CAFE_DB_CA_KEY}" PERMISSIONS OWNER_READ OWNER_WRITE)
        message(STATUS "Made the checkout's certificate authority: ${CAFE_DB_CA}")
    endif()
    if(NOT EXISTS "${CAFE_DB_CA}")
        message(FATAL_ERROR "CAFE_DB_CA: ${CAFE_DB_CA} does not exist")
    endif()
    install(FILES "${CAFE_DB_CA}" DESTINATION "${CAFE_DB_CA_INSTALL_DIR}" RENAME ca.pem)
else()
    set(CAFE_DB_REQUIRE "NONE")
endif()

# The program's side: whether it uses TLS, and where it finds the authority.
file(RELATIVE_PATH cafe_ca_from_bin "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/ulucafe/ca.pem")
set(CAFE_DB_TLS_ON 0)
if(CAFE_DB_TLS)
    set(CAFE_DB_TLS_ON 1)
endif()
set(CAFE_DB_CA_FROM_BIN "${cafe_ca_from_bin}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/tls_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/tls_settings.h @ONLY)
