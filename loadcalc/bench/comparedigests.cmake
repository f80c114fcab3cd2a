# Runs loadcalc-bench over every instance, walls on and off, and compares the
# digest of its runs with the reference byte for byte.
#   cmake -DBENCH=... -DFOLDER=... -DCATALOGUE=... -DREFERENCE=... -DOUTPUT=... -P comparedigests.cmake
execute_process(
  COMMAND ${BENCH} ${FOLDER} --all --digest ${OUTPUT} --catalogue ${CATALOGUE}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "loadcalc-bench ended with ${status}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${REFERENCE}
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  execute_process(COMMAND diff ${REFERENCE} ${OUTPUT})
  message(FATAL_ERROR "the digests of ${OUTPUT} differ from the reference ${REFERENCE}")
endif()
