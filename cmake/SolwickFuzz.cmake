# solwick_fuzz(<name> SOURCES ... [LIBS ...] [SEEDS <folder>])
# A libFuzzer harness for a reader of outside bytes. Harnesses are built only
# in a build configured with clang and -DSOLWICK_FUZZ=ON (scripts/test makes
# one in build-fuzz/); `fuzz_all` builds them all into <build>/fuzz/, and
# <build>/fuzz/<name>.seeds names the harness's seed folder.
if(SOLWICK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SOLWICK_FUZZ needs clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzz_all)
endif()

function(solwick_fuzz name)
  if(NOT SOLWICK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.seeds "${F_SEEDS}")
  add_dependencies(fuzz_all ${name})
endfunction()
