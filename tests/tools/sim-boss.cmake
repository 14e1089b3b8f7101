# Plays a boss stage with vellmoor-sim and fails unless some seed wins it with
# every state of the boss named in the trace: SEED first, then the seeds of
# SPARE in turn (so that a change of balance elsewhere moves the winning seed
# instead of failing the check; the output says which seed won).
# -DSIM=<program> -DARGS=<;-list without --seed> -DSEED=<n> -DSPARE=<;-list>
# -DSTATES=<;-list of state names>
set(_tried "")
foreach(_seed ${SEED} ${SPARE})
  execute_process(COMMAND ${SIM} ${ARGS} --seed ${_seed} RESULT_VARIABLE _status OUTPUT_VARIABLE _out
                  ERROR_VARIABLE _err)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "seed ${_seed}: exit status ${_status}: ${_err}")
  endif()
  string(REGEX MATCH "outcome [^\n]*" _line "${_out}")
  set(_missing "")
  foreach(_state ${STATES})
    if(NOT _out MATCHES " boss ${_state} ")
      list(APPEND _missing ${_state})
    endif()
  endforeach()
  if(_out MATCHES "outcome won, " AND NOT _missing)
    message(STATUS "every boss state seen; seed ${_seed}: ${_line}")
    return()
  endif()
  if(_missing)
    string(APPEND _tried "  seed ${_seed}: ${_line}; never named: ${_missing}\n")
  else()
    string(APPEND _tried "  seed ${_seed}: ${_line}\n")
  endif()
endforeach()
message(FATAL_ERROR "no seed wins the boss stage with every boss state in the trace:\n${_tried}")
