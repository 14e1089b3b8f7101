# Runs vellmoor-sim twice with the same arguments and fails unless both runs
# exit 0 and print the same summary. -DSIM=<program> -DARGS=<;-list>
foreach(_run 1 2)
  execute_process(COMMAND ${SIM} ${ARGS} RESULT_VARIABLE _status OUTPUT_VARIABLE _out${_run} ERROR_VARIABLE _err)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "run ${_run} exited with ${_status}: ${_out${_run}}${_err}")
  endif()
endforeach()
if(NOT _out1 STREQUAL _out2)
  message(FATAL_ERROR "the same seed played two different battles:\n${_out1}${_out2}")
endif()
message(STATUS "reproducible: ${_out1}")
