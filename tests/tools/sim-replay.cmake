# Records a battle of vellmoor-sim, replays it and fails unless the replay
# prints the recording's summary; then a damaged copy (one input changed) and
# a foreign file are refused with one line and status 1. The recording says
# the battle allowed no debug keys.
# -DSIM=<program> -DARGS=<;-list> -DWORK=<folder>
file(MAKE_DIRECTORY ${WORK})
set(_file ${WORK}/battle.replay)
execute_process(COMMAND ${SIM} ${ARGS} --record ${_file} RESULT_VARIABLE _status OUTPUT_VARIABLE _recorded ERROR_VARIABLE _err)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "the recorded run exited with ${_status}: ${_recorded}${_err}")
endif()
execute_process(COMMAND ${SIM} --content ${CONTENT} --replay ${_file} RESULT_VARIABLE _status OUTPUT_VARIABLE _replayed ERROR_VARIABLE _err)
if(NOT _status EQUAL 0 OR NOT _recorded STREQUAL _replayed)
  message(FATAL_ERROR "the replay (status ${_status}) played another battle:\n${_recorded}${_replayed}${_err}")
endif()
file(READ ${_file} _text)
# The bot's battle allowed no debug keys, as on the desktop without --debug-keys.
if(NOT _text MATCHES "\ndebug-keys 0\n")
  message(FATAL_ERROR "the recording claims debug keys the battle did not allow:\n${_text}")
endif()
string(REPLACE "key-down S" "key-down A" _damaged "${_text}")
file(WRITE ${WORK}/damaged.replay "${_damaged}")
file(WRITE ${WORK}/foreign.replay "P6\n1 1\n255\n")
foreach(_case "damaged|damaged: the checksum does not match" "foreign|not a Vellmoor replay")
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _name)
  list(GET _parts 1 _expect)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --replay ${WORK}/${_name}.replay RESULT_VARIABLE _status
                  OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _status EQUAL 1 OR NOT _err MATCHES "^vellmoor-sim: [^\n]*${_name}\\.replay: ${_expect}[^\n]*\n$" OR NOT _out STREQUAL "")
    message(FATAL_ERROR "the ${_name} file: status ${_status}, output \"${_out}\", error \"${_err}\"")
  endif()
endforeach()
message(STATUS "replayed: ${_replayed}")
