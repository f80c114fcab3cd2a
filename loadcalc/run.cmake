# The run of one problem: engine, write-back, axle weights. Part of the
# component's core library.
target_sources(loadcalc_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/axleweights.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/writeback.cpp
)
