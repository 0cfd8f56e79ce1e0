# Writes a file the build makes from what vantrel-cli prints from its own tables: the
# manual's option tables, the manual pages, the shell completions, the MIME types of
# the desktop entry. Run by the build:
#   cmake -DCLI=path/vantrel-cli -DARGS="options --man vantrel" -DOUTPUT=file
#         [-DTEMPLATE=file.in -DPLACEHOLDER=@NAME@]  the printed text put in place of
#                                                    PLACEHOLDER in the template
#         [-DGZIP=path/gzip]                         also OUTPUT.gz, packed without a
#                                                    time stamp, for man and the package
#         -P cli_output.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${CLI}" ${args}
                OUTPUT_VARIABLE text
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "vantrel-cli ${ARGS} failed (${result})")
endif()
if(TEMPLATE)
  file(READ "${TEMPLATE}" content)
  string(STRIP "${text}" text)
  string(REPLACE "${PLACEHOLDER}" "${text}" text "${content}")
endif()
file(WRITE "${OUTPUT}" "${text}")
if(GZIP)
  execute_process(COMMAND "${GZIP}" -9 -n -c "${OUTPUT}"
                  OUTPUT_FILE "${OUTPUT}.gz"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${OUTPUT} failed (${result})")
  endif()
endif()
