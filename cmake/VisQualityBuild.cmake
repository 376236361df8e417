# Common compile settings and the test helper of the project's targets. The language standard is
# each target's own requirement (target_compile_features); the code is standard C++, without the
# compiler's extensions, and exports only what it marks.
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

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

# vqm_add_tests(NAME LIBS ... SOURCES ...): one GoogleTest executable, discovered by ctest.
function(vqm_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VQM_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                        vqm_build_flags)
  target_compile_definitions(${name} PRIVATE
    VQM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# vqm_install_headers([HOST] FILE...): headers of the current folder that the package installs:
# the quality library's under include/VisQualityManagement/, the host stand-ins' (HOST) under
# include/VisQualityHost/ (cmake/VisQualityInstall.cmake). The other headers stay private.
function(vqm_install_headers)
  cmake_parse_arguments(ARG "HOST" "" "" ${ARGN})
  set(files ${ARG_UNPARSED_ARGUMENTS})
  list(TRANSFORM files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  if(ARG_HOST)
    set_property(GLOBAL APPEND PROPERTY VQM_INSTALLED_HOST_HEADERS ${files})
  else()
    set_property(GLOBAL APPEND PROPERTY VQM_INSTALLED_HEADERS ${files})
  endif()
endfunction()
