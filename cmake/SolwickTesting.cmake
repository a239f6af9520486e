find_package(GTest REQUIRED)
include(GoogleTest)
set(SOLWICK_QT_TEST_MAIN ${CMAKE_SOURCE_DIR}/tests/support/qt_test_main.cpp)

# solwick_test(<name> MODULE <folder> SOURCES ... [LIBS ...])
# Widget tests add ${SOLWICK_QT_TEST_MAIN} to their sources: a main with one
# QApplication.
# One test program; each test carries the CTest label of its module folder
# with "/" as "_", so `ctest -L platform` runs one module's tests.
function(solwick_test name)
  cmake_parse_arguments(T "" "MODULE" "SOURCES;LIBS" ${ARGN})
  string(REPLACE "/" "_" label "${T_MODULE}")
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SOLWICK_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    SOLWICK_BIN_DIR="${SOLWICK_BIN_DIR}"
    SOLWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # One target per module builds all of its test programs (`tests_platform`).
  if(NOT TARGET tests_${label})
    add_custom_target(tests_${label})
  endif()
  add_dependencies(tests_${label} ${name})
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
