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
             usr/share/mime/packages/quervale.xml usr/share/doc/quervale/README.md)
    if(NOT EXISTS "${root}/${file}")
        message(FATAL_ERROR "the package has no /${file}")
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
