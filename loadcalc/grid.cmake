# The floor grid and its where-load strategy: part of the component's core library.
target_sources(loadcalc_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/grid/typestackpool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/grid/dynamicgrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/grid/gridareas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/grid/dynamicgridwhereloadstrategy.cpp
)

cv_add_test(loadcalc_grid_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/grid/dynamicgrid_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/grid/gridareas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/grid/gridstrategyfakes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/grid/dynamicgridwhereloadstrategy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/grid/gridloading_test.cpp
  LIBS loadcalc_core)
target_include_directories(loadcalc_grid_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src)

if(benchmark_FOUND)
  add_executable(loadcalc_grid_bench
    ${CMAKE_CURRENT_LIST_DIR}/tests/grid/dynamicgrid_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/grid/gridstrategyfakes.cpp)
  target_include_directories(loadcalc_grid_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src)
  target_link_libraries(loadcalc_grid_bench PRIVATE loadcalc_core benchmark::benchmark)
  add_test(NAME loadcalc_grid_bench COMMAND loadcalc_grid_bench --benchmark_min_time=0.2)
  set_tests_properties(loadcalc_grid_bench PROPERTIES LABELS bench)
endif()
