# The simulator on content whose skeleton table lacks the hero: the battle
# cannot be made, and the line says which file and key.
#   cmake -DSIM=... -DCONTENT=... -DWORK=... -P sim-broken-hero.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}/content")
file(READ "${WORK}/content/configs/skel-param.plist" table)
string(REPLACE "<string>swordman</string>" "<string>swordman-renamed</string>" table "${table}")
file(WRITE "${WORK}/content/configs/skel-param.plist" "${table}")
execute_process(COMMAND "${SIM}" --content "${WORK}/content" --zone 1 --stage 1 --hero swordman
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK}")
message("status ${status}: ${out}${err}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected exit status 1")
endif()
