# SPDX-License-Identifier: GPL-3.0-or-later
# Runs `quervale-cli solve MODEL` and compares its output with the .report file beside MODEL.
# Usage: cmake -DCLI=quervale-cli -DMODEL=examples/name.qvf -P SolveExample.cmake
string(REGEX REPLACE "\\.qvf$" ".report" expected_file "${MODEL}")
if(NOT EXISTS "${expected_file}")
    message(FATAL_ERROR "${MODEL} has no expected report ${expected_file}")
endif()
file(READ "${expected_file}" expected)
execute_process(COMMAND "${CLI}" solve "${MODEL}"
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "quervale-cli solve ${MODEL} failed (${status}): ${errors}")
endif()
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "quervale-cli solve ${MODEL} printed\n${actual}\nbut ${expected_file} "
                        "expects\n${expected}")
endif()
