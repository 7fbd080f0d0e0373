# Runs PROGRAM with ARGS ("|"-separated) in DIR and fails unless it exits with EXPECTED_EXIT and,
# when given, prints exactly the contents of EXPECTED_OUTPUT and something matching ERROR_REGEX
# on its error stream.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args} WORKING_DIRECTORY ${DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "exit ${rc}, expected ${EXPECTED_EXIT}\n${out}${err}")
endif()
if(DEFINED EXPECTED_OUTPUT)
  file(READ ${EXPECTED_OUTPUT} expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "output:\n${out}\nexpected:\n${expected}")
  endif()
endif()
if(DEFINED ERROR_REGEX AND NOT err MATCHES "${ERROR_REGEX}")
  message(FATAL_ERROR "error stream does not match ${ERROR_REGEX}:\n${err}")
endif()
