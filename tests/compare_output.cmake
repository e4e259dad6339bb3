# Runs PROGRAM with ARGS (a ;-list) and compares what it writes on standard
# output with the file EXPECTED, byte for byte; STATUS is the exit status it
# must end with.
execute_process(COMMAND ${PROGRAM} ${ARGS} OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the output differs from ${EXPECTED}:\n${output}")
endif()
