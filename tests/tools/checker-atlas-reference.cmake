# The checker on content whose skeleton table names an atlas that is not
# there: the problem line names the table, the entry and its key.
#   cmake -DCHECKER=... -DCONTENT=... -DWORK=... -P checker-atlas-reference.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}/content")
file(READ "${WORK}/content/configs/skel-param.plist" table)
string(REPLACE "<string>swordman</string>" "<string>swordman</string><key>atlasName</key><string>no-such-atlas</string>"
       table "${table}")
file(WRITE "${WORK}/content/configs/skel-param.plist" "${table}")
execute_process(COMMAND "${CHECKER}" check "${WORK}/content" RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK}")
message("status ${status}: ${out}${err}")
