# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the .deb from BUILD_DIR, unpacks it under WORK_DIR with dpkg -x and checks what a
# user would get from installing it.
function(run)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT" "COMMAND")
    execute_process(COMMAND ${arg_COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(JOIN arg_COMMAND " " shown)
        message(FATAL_ERROR "${shown} failed (${status}):\n${out}${err}")
    endif()
    if(arg_OUTPUT)
        set(${arg_OUTPUT} "${out}" PARENT_SCOPE)
    endif()
endfunction()

function(expect_equal what actual expected)
    if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "${what}: got\n${actual}\nexpected\n${expected}")
    endif()
endfunction()

foreach(tool DESKTOP_FILE_VALIDATE UPDATE_MIME_DATABASE)
    if(NOT ${tool})
        message(FATAL_ERROR "${tool} was not found: install desktop-file-utils and "
                            "shared-mime-info (scripts/deps does)")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
run(COMMAND "${CPACK}" -G DEB -B "${WORK_DIR}/package" --config "${BUILD_DIR}/CPackConfig.cmake")
file(GLOB debs "${WORK_DIR}/package/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
endif()

run(COMMAND "${DPKG_DEB}" --field "${debs}" Package Version OUTPUT fields)
expect_equal("package name and version" "${fields}"
             "Package: quervale\nVersion: ${VERSION}\n")
# The Maintainer field names whom to write to, as the build was told.
file(STRINGS "${BUILD_DIR}/CPackConfig.cmake" contact REGEX "^set\\(CPACK_PACKAGE_CONTACT ")
string(REGEX REPLACE "^set\\(CPACK_PACKAGE_CONTACT \"(.*)\"\\)$" "\\1" contact "${contact}")
run(COMMAND "${DPKG_DEB}" --field "${debs}" Maintainer OUTPUT maintainer)
expect_equal("maintainer" "${maintainer}" "${contact}\n")
if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>\n$")
    message(FATAL_ERROR "the Maintainer field has no name and address: ${maintainer}")
endif()
run(COMMAND "${DPKG_DEB}" --field "${debs}" Depends OUTPUT depends)
foreach(qt libqt6core6 libqt6gui6 libqt6widgets6)
    if(NOT depends MATCHES "(^|[ ,])${qt}( |,|$)")
        message(FATAL_ERROR "the package does not depend on ${qt}: ${depends}")
    endif()
endforeach()

set(root "${WORK_DIR}/root")
run(COMMAND "${DPKG}" -x "${debs}" "${root}")
set(share "${root}/usr/share")
foreach(file usr/bin/quervale usr/bin/quervale-cli usr/share/applications/quervale.desktop
             usr/share/icons/hicolor/scalable/apps/quervale.svg
             usr/share/icons/hicolor/scalable/mimetypes/text-x-quervale.svg
             usr/share/mime/packages/quervale.xml usr/share/doc/quervale/README.md
             usr/share/doc/quervale/copyright)
    if(NOT EXISTS "${root}/${file}")
        message(FATAL_ERROR "the package has no /${file}")
    endif()
endforeach()

# The copyright file in Debian's machine-readable format: a header, the project's own files, and
# the licences of the libraries the solver takes in, each stanza that names one defined.
file(READ "${share}/doc/quervale/copyright" copyright)
string(REGEX MATCH "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n"
       format "${copyright}")
if(NOT format)
    message(FATAL_ERROR "the copyright file does not start with the format's Format field")
endif()
foreach(field "\nUpstream-Name: Quervale\n" "\n\nFiles: \\*\nCopyright: [^\n]+\nLicense: GPL-3\\+\n"
              "SPQR" "Eigen")
    if(NOT copyright MATCHES "${field}")
        message(FATAL_ERROR "the copyright file has no ${field}:\n${copyright}")
    endif()
endforeach()
string(REGEX MATCHALL "\nLicense: [^\n]+" named "${copyright}")
foreach(licence IN LISTS named)
    string(REGEX REPLACE "^\nLicense: " "" licence "${licence}")
    string(REPLACE " and " ";" parts "${licence}")
    foreach(part IN LISTS parts)
        string(FIND "${copyright}" "\n\nLicense: ${part}\n " defined)
        if(defined EQUAL -1)
            message(FATAL_ERROR "the copyright file names ${part} but gives no text for it")
        endif()
    endforeach()
endforeach()
foreach(licence GPL-3 GPL-2 MPL-2.0)
    if(NOT copyright MATCHES "/usr/share/common-licenses/${licence}")
        message(FATAL_ERROR "the copyright file does not point at the ${licence} text")
    endif()
endforeach()

# The programs run from the unpacked tree, and tell the version of this build.
run(COMMAND "${root}/usr/bin/quervale" --version OUTPUT version)
expect_equal("quervale --version" "${version}" "quervale ${VERSION}\n")
run(COMMAND "${root}/usr/bin/quervale-cli" --version OUTPUT version)
expect_equal("quervale-cli --version" "${version}" "quervale-cli ${VERSION}\n")

file(GLOB models "${share}/doc/quervale/examples/*.qvf")
if(NOT models)
    message(FATAL_ERROR "the package has no examples")
endif()
foreach(model IN LISTS models)
    string(REGEX REPLACE "\\.qvf$" ".report" report "${model}")
    file(READ "${report}" expected)
    run(COMMAND "${root}/usr/bin/quervale-cli" solve "${model}" OUTPUT solved)
    expect_equal("installed quervale-cli solve ${model}" "${solved}" "${expected}")
endforeach()

run(COMMAND "${DESKTOP_FILE_VALIDATE}" "${share}/applications/quervale.desktop")
# A file manager opens a save file in the program: the launcher takes the file and names the type.
file(READ "${share}/applications/quervale.desktop" launcher)
string(FIND "${launcher}" "\nExec=quervale %f\n" exec)
string(FIND "${launcher}" "\nMimeType=text/x-quervale;\n" types)
if(exec EQUAL -1 OR types EQUAL -1)
    message(FATAL_ERROR "the launcher does not take a file of type text/x-quervale:\n${launcher}")
endif()
# The MIME database built from the package alone names the glob and the icon.
run(COMMAND "${UPDATE_MIME_DATABASE}" "${share}/mime")
file(READ "${share}/mime/globs2" globs)
file(READ "${share}/mime/icons" icons)
if(NOT globs MATCHES "text/x-quervale:\\*\\.qvf" OR NOT icons MATCHES "text/x-quervale:quervale")
    message(FATAL_ERROR "the MIME database does not map *.qvf to text/x-quervale with the "
                        "quervale icon:\n${globs}\n${icons}")
endif()
