# Runs vellmoor-sim with --trace from each seed in turn and fails when the
# trace's kill lines are fewer or more than the kills of the summary. It stops
# at the first seed whose battle felled two enemies in one frame (the case a
# trace of one kill line a frame missed) and fails when none of them did.
# -DSIM=<program> -DARGS=<;-list> -DSEEDS=<;-list>
foreach(_seed ${SEEDS})
  execute_process(COMMAND ${SIM} ${ARGS} --seed ${_seed} --trace RESULT_VARIABLE _status OUTPUT_VARIABLE _out
                  ERROR_VARIABLE _err)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "seed ${_seed}: exit status ${_status}: ${_out}${_err}")
  endif()
  string(REGEX MATCHALL "trace t=[0-9.]+ kill [0-9]+ " _lines "${_out}")
  list(LENGTH _lines _count)
  if(NOT _out MATCHES "outcome [a-z]+, [0-9.]+ s, [0-9]+ frames, ([0-9]+) kills")
    message(FATAL_ERROR "seed ${_seed}: no summary line: ${_out}")
  endif()
  set(_kills ${CMAKE_MATCH_1})
  if(NOT _count EQUAL _kills)
    message(FATAL_ERROR "seed ${_seed}: ${_count} kill lines for ${_kills} kills:\n${_out}")
  endif()
  set(_previous "")
  foreach(_line ${_lines})
    string(REGEX REPLACE " kill.*" "" _time "${_line}")
    if(_time STREQUAL _previous)
      message(STATUS "every kill traced; seed ${_seed}: two kills at ${_time}, ${_kills} kills, ${_count} lines")
      return()
    endif()
    set(_previous "${_time}")
  endforeach()
endforeach()
message(FATAL_ERROR "no seed of ${SEEDS} felled two enemies in one frame")
