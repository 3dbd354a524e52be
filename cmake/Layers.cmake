# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/: each is a static library that shows its own folder and nothing else. A
# file includes "model/Truss.h" only when its target links quervale_model, so an include that
# goes the wrong way between layers fails to build.
#
#   quervale_layer(NAME SOURCES a.cpp b.cpp [PUBLIC_LINKS ...] [PRIVATE_LINKS ...])
#
# PUBLIC_LINKS are the layers and libraries the layer's headers include; PRIVATE_LINKS those
# that only its sources include.
function(quervale_layer name)
    cmake_parse_arguments(LAYER "" "" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
    add_library(quervale_${name} STATIC ${LAYER_SOURCES})
    # <build>/layers/<name>/<folder> points at this folder, so the include root holds one layer.
    set(root ${PROJECT_BINARY_DIR}/layers/${name})
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(quervale_${name} PUBLIC ${root})
    target_link_libraries(quervale_${name} PUBLIC ${LAYER_PUBLIC_LINKS}
                          PRIVATE quervale_warnings ${LAYER_PRIVATE_LINKS})
endfunction()
