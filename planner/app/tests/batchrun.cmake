# Runs loadplanner headless on a batch file and checks how it ends: EXPECT "loaded"
# wants exit status 0, a line for vehicle 1 and no message on the error stream;
# EXPECT "failed" wants status 1 and the message named by MESSAGE.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{CARGOVANE_REGISTRY} ${STAGE}/registry.ini)
execute_process(COMMAND ${PROGRAM} "200\"abc\"${NIF}\"/NIF"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[^\n]*(propagateSizeHints|XDG_RUNTIME_DIR)[^\n]*\n?" "" err "${err}")
if(EXPECT STREQUAL "loaded")
  if(NOT status EQUAL 0 OR NOT out MATCHES "Vehicle 1 \\(Box40.LSC\\): [1-9][0-9]* items" OR err MATCHES "loadplanner: ")
    message(FATAL_ERROR "status ${status}\nout:\n${out}\nerr:\n${err}")
  endif()
  if(NOT EXISTS ${STAGE}/site/private/abc/CargoVan.C001)
    message(FATAL_ERROR "no result file in the private folder\n${out}")
  endif()
else()
  if(NOT status EQUAL 1 OR NOT err MATCHES "${MESSAGE}" OR out MATCHES "Vehicle 1")
    message(FATAL_ERROR "status ${status}\nout:\n${out}\nerr:\n${err}")
  endif()
endif()
