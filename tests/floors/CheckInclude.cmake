# Compiles SOURCE with the include directories INCLUDES (a list), and VQM_FLOOR_HEADER defined as
# HEADER's name, and checks the outcome: with
# EXPECT=refused the compilation must fail for want of HEADER, with EXPECT=compiled it must pass.
# Run as: cmake -DCOMPILER=c++ -DINCLUDES=a;b -DSOURCE=f.cpp -DHEADER=h -DEXPECT=refused|compiled
#               -P CheckInclude.cmake
set(flags -std=c++17 -fsyntax-only "-DVQM_FLOOR_HEADER=\"${HEADER}\"")
foreach(dir IN LISTS INCLUDES)
  if(dir)
    list(APPEND flags -I${dir})
  endif()
endforeach()
execute_process(COMMAND ${COMPILER} ${flags} ${SOURCE}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "refused")
  if(status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} compiled, though ${HEADER} is on a higher floor")
  endif()
  if(NOT output MATCHES "${HEADER}")
    message(FATAL_ERROR "${SOURCE} failed, but not for want of ${HEADER}:\n${output}")
  endif()
elseif(NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} did not compile on the floor of ${HEADER}:\n${output}")
endif()
