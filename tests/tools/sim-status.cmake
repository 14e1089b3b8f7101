# Runs vellmoor-sim and fails unless it exits with the expected status.
# -DSIM=<program> -DARGS=<;-list> -DSTATUS=<number>
execute_process(COMMAND ${SIM} ${ARGS} RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _status EQUAL ${STATUS})
  message(FATAL_ERROR "exit status ${_status}, expected ${STATUS}: ${_out}${_err}")
endif()
message(STATUS "status ${_status}: ${_out}${_err}")
