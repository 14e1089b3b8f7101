# A stage file with a number the content checker refuses, laid over a copy of
# the shipped content: the checker reports it, and the game's own loader (the
# checker's start-up check and the simulator) stops start-up on the same
# "file: key: reason" line.
#   cmake -DCHECKER=... -DSIM=... -DCONTENT=... -DOVERLAY=... -DWORK=... -DLINE=<regex> -P stage-numbers-overlay.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_directory "${OVERLAY}" "${WORK}")
execute_process(COMMAND "${CHECKER}" check "${WORK}" RESULT_VARIABLE checked OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
execute_process(COMMAND "${SIM}" --content "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE simOut ERROR_VARIABLE simErr)
message("${simOut}${simErr}")
file(REMOVE_RECURSE "${WORK}")
if(checked EQUAL 0)
  message(FATAL_ERROR "the checker passed content it should refuse")
endif()
if(NOT out MATCHES "problem: ${LINE}")
  message(FATAL_ERROR "the checker does not report ${LINE}")
endif()
string(REGEX REPLACE "^([^:]*: [^:]*: )" "\\1start-up stops: " startup "${LINE}")
if(NOT out MATCHES "problem: ${startup}")
  message(FATAL_ERROR "the game's loader in the checker does not stop on ${startup}")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the simulator exited with ${status}, expected 1")
endif()
if(NOT simErr MATCHES "^vellmoor: ${LINE}")
  message(FATAL_ERROR "the simulator does not stop with ${LINE}")
endif()
