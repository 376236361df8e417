# Common compile settings and the source-gathering helper of the project's targets.

add_library(vqm_build_flags INTERFACE)
target_compile_options(vqm_build_flags INTERFACE -Wall -Wextra -Wpedantic)
if(VQM_WARNINGS_AS_ERRORS)
  target_compile_options(vqm_build_flags INTERFACE -Werror)
endif()
if(VQM_SANITIZE)
  target_compile_options(vqm_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(vqm_build_flags INTERFACE -fsanitize=address,undefined)
endif()

# vqm_sources(DIR SOURCES_VAR TESTS_VAR): the .cpp files of DIR, split into library sources and
# the *_test.cpp files that sit beside them. The *_tsan.cpp files belong to the ThreadSanitizer
# configuration only (cmake/VisQualityTsan.cmake).
function(vqm_sources dir sources_var tests_var)
  file(GLOB all CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(sources)
  set(tests)
  foreach(file IN LISTS all)
    if(file MATCHES "_test\\.cpp$")
      list(APPEND tests "${file}")
    elseif(file MATCHES "_tsan\\.cpp$")
      continue()
    else()
      list(APPEND sources "${file}")
    endif()
  endforeach()
  set(${sources_var} "${sources}" PARENT_SCOPE)
  set(${tests_var} "${tests}" PARENT_SCOPE)
endfunction()

# vqm_add_tests(NAME SOURCES... LIBS ...): one GoogleTest executable, discovered by ctest.
function(vqm_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VQM_BUILD_TESTS OR NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                        vqm_build_flags)
  target_compile_definitions(${name} PRIVATE
    VQM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
