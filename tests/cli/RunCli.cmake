# Runs the program once and compares its exit status, and optionally its standard output with
# a golden file and its standard error with an expected fragment.
#   PROGRAM, ARGS (separated by |), EXPECTED_EXIT, [GOLDEN], [STDERR_CONTAINS],
#   [OUTPUT_FILE, OUTPUT_GOLDEN]
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(
    COMMAND ${PROGRAM} ${ARGS}
    RESULT_VARIABLE exit_status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT exit_status STREQUAL EXPECTED_EXIT)
    message(FATAL_ERROR "exit status ${exit_status}, expected ${EXPECTED_EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED GOLDEN)
    file(READ ${GOLDEN} expected)
    if(NOT out STREQUAL expected)
        file(WRITE ${GOLDEN}.actual "${out}")
        message(FATAL_ERROR "standard output differs from ${GOLDEN}; see ${GOLDEN}.actual")
    endif()
endif()
if(DEFINED STDERR_CONTAINS)
    string(FIND "${err}" "${STDERR_CONTAINS}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "standard error lacks '${STDERR_CONTAINS}':\n${err}")
    endif()
endif()
if(DEFINED OUTPUT_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT_FILE} ${OUTPUT_GOLDEN}
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${OUTPUT_FILE} differs from ${OUTPUT_GOLDEN}")
    endif()
endif()
if(DEFINED OUTPUT_EXISTS)
    if(NOT EXISTS ${OUTPUT_EXISTS})
        message(FATAL_ERROR "${OUTPUT_EXISTS} was not written")
    endif()
    file(READ ${OUTPUT_EXISTS} head LIMIT 8 HEX)
    if(NOT head MATCHES "^${OUTPUT_MAGIC}")
        message(FATAL_ERROR "${OUTPUT_EXISTS} starts with ${head}, not ${OUTPUT_MAGIC}")
    endif()
endif()
