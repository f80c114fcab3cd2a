# Installs the build into a fresh PREFIX as a user would (cmake --install) and
# starts the installed suite: every file of the layout is there, the desktop
# entry is valid and starts the installed launcher, the installed planner
# calculates the installed example headless with no store of the user's, and it
# starts a sister program laid out beside it (STANDIN as the load editor).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed (${status})\n${out}\n${err}")
endif()

set(share ${PREFIX}/share/cargovane)
foreach(file IN ITEMS bin/loadplanner lib/libscenecore32.so lib/libloadcalc.so
    share/cargovane/registry.ini share/cargovane/data/ErrMes.dat
    share/cargovane/site/zqsetup.ini share/cargovane/site/system/zqlang1.lan
    share/cargovane/site/system/CargoVane1.NPT share/cargovane/site/system/DPCan.NSF
    share/cargovane/site/system/DPBot.NSF share/cargovane/site/system/UsLoad.ZQP
    share/cargovane/site/examples/example.NIF share/cargovane/site/examples/example.NLF
    bin/launchgate share/cargovane/site/system/products.dib share/cargovane/site/system/truck213_s1.dib
    share/cargovane/site/system/truck213_s2.dib
    share/applications/launchgate.desktop share/icons/hicolor/scalable/apps/launchgate.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the installation lacks ${file}")
  endif()
endforeach()
file(READ ${share}/registry.ini store)
if(NOT store MATCHES "AppPath=${share}/site\n")
  message(FATAL_ERROR "the machine-wide store does not name the installed site:\n${store}")
endif()

if(EXISTS ${PREFIX}/share/applications/loadplanner.desktop)
  message(FATAL_ERROR "the planner has a menu entry of its own; the launcher starts it")
endif()
set(entry ${PREFIX}/share/applications/launchgate.desktop)
execute_process(COMMAND desktop-file-validate ${entry} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${entry} (${status}):\n${out}${err}")
endif()
file(STRINGS ${entry} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${PREFIX}/bin/launchgate\"")
  message(FATAL_ERROR "the desktop entry does not start the installed launcher: ${exec}")
endif()

# The installed example, headless, as a new user: no store of the user's.
set(PROGRAM ${PREFIX}/bin/loadplanner)
set(SITE ${share}/site)
set(NIF ${SITE}/examples/example.NIF)
set(CONFIG ${PREFIX}-home)
set(EXPECT loaded)
include(${CMAKE_CURRENT_LIST_DIR}/batchrun.cmake)

# A batch file asking for the load editor: the planner starts the program named
# loadedit32 beside itself on the calculation file and the site's set-up file.
file(COPY_FILE ${STANDIN} ${PREFIX}/bin/loadedit32)
file(READ ${NIF} batch)
string(REGEX REPLACE "(\\[Truck Restrictions\\][^[]*Field #3=)[0-9]+" "\\13" batch "${batch}")
file(WRITE ${PREFIX}-home/editor.NIF "${batch}")
set(ENV{CV_STANDIN_LOG} ${PREFIX}-home/loadedit32.log)
execute_process(COMMAND ${PROGRAM} "200\"abc\"${PREFIX}-home/editor.NIF\"/NIF"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT EXISTS ${PREFIX}-home/loadedit32.log)
  message(FATAL_ERROR "the load editor beside the planner was not started (${status})\n${out}\n${err}")
endif()
file(STRINGS ${PREFIX}-home/loadedit32.log started)
list(GET started 0 program)
list(GET started 1 argument)
if(NOT program STREQUAL "${PREFIX}/bin/loadedit32" OR NOT argument MATCHES "edtruck\\.c01\"${SITE}/zqsetup\\.ini$")
  message(FATAL_ERROR "the load editor was started as:\n${started}")
endif()
