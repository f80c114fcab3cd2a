# Runs loadplanner headless on a batch file and checks how it ends: EXPECT "loaded"
# wants exit status 0, a line for vehicle 1, no other line on the error stream
# and the result files in the user's private folder of SITE; EXPECT "failed"
# wants status 1 and the message named by MESSAGE. The program finds its site
# through the machine-wide store beside its bin/: the run has a configuration
# folder of its own (CONFIG, emptied first) and no CARGOVANE_REGISTRY.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{CARGOVANE_REGISTRY} "")
file(REMOVE_RECURSE ${CONFIG})
file(MAKE_DIRECTORY ${CONFIG})
set(ENV{HOME} ${CONFIG})
set(ENV{XDG_CONFIG_HOME} ${CONFIG})
file(REMOVE ${SITE}/private/abc/CargoVan.C001)
execute_process(COMMAND ${PROGRAM} "200\"abc\"${NIF}\"/NIF"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT STREQUAL "loaded")
  if(NOT status EQUAL 0 OR NOT out MATCHES "Vehicle 1 \\(Box40.LSC\\): [1-9][0-9]* items" OR NOT err STREQUAL "")
    message(FATAL_ERROR "status ${status}\nout:\n${out}\nerr:\n${err}")
  endif()
  if(NOT EXISTS ${SITE}/private/abc/CargoVan.C001)
    message(FATAL_ERROR "no result file in the private folder\n${out}")
  endif()
else()
  if(NOT status EQUAL 1 OR NOT err MATCHES "${MESSAGE}" OR out MATCHES "Vehicle 1")
    message(FATAL_ERROR "status ${status}\nout:\n${out}\nerr:\n${err}")
  endif()
endif()
