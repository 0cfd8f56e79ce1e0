# Writes the manual: the template with the option tables that vantrel-cli prints from
# the settings tables. Run by the build: cmake -DCLI=... -DTEMPLATE=... -DOUTPUT=... -P
execute_process(COMMAND "${CLI}" options --html
                OUTPUT_VARIABLE tables
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "vantrel-cli options --html failed (${result})")
endif()
file(READ "${TEMPLATE}" manual)
string(REPLACE "@OPTION_TABLES@" "${tables}" manual "${manual}")
file(WRITE "${OUTPUT}" "${manual}")
