# Boots a tool on a broken content folder and expects it to stop with status 1
# and the one start-up line naming the file and key.
#   cmake -DTOOL=... -DCONTENT=... -DEXPECT=<regex> -P startup-error-exit.cmake
execute_process(COMMAND "${TOOL}" --content "${CONTENT}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected exit status 1, got ${status}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "the error output does not match ${EXPECT}")
endif()
