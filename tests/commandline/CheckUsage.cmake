# Runs the tool without arguments: three usage lines on stdout, exit status 255.
execute_process(COMMAND ${TOOL} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected "failed to find a file path attribute -f \nusage is : ${TOOL} -f path_to_file -p pack -v\n    -v : allow logs in release for Windows\n")
if(NOT status EQUAL 255)
  message(FATAL_ERROR "exit status ${status}, expected 255")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "usage text differs:\n${out}")
endif()
