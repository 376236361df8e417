# Builds the host program of the README, as it is written there, against an installed package
# through pkg-config only, then runs it on the consumer's definition files.
# Usage: cmake -DREADME=FILE -DPREFIX=DIR -DLIBDIR=lib -DWORK=DIR -DCXX=COMPILER
#              "-DCXX_FLAGS=..." -DDATA=DIR -P ReadmeHost.cmake
file(READ ${README} readme)
string(FIND "${readme}" "## How a host uses the library" section)
string(SUBSTRING "${readme}" ${section} -1 readme)
string(FIND "${readme}" "```cpp\n" start)
string(SUBSTRING "${readme}" ${start} -1 readme)
string(FIND "${readme}" "\n```\n" end)
math(EXPR length "${end} - 6")
string(SUBSTRING "${readme}" 7 ${length} program)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/host.cpp "${program}")

set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
function(pkg_config query variable)
  execute_process(COMMAND pkg-config ${query} VisQualityManagement OUTPUT_VARIABLE answer
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${answer}" PARENT_SCOPE)
endfunction()
pkg_config(--cflags cflags)
pkg_config(--libs libs)
pkg_config(--variable=libdir libdir)
file(REAL_PATH "${libdir}" found)
file(REAL_PATH "${PREFIX}/${LIBDIR}" wanted)
if(NOT found STREQUAL wanted)
  message(FATAL_ERROR "pkg-config names the library folder ${found}, not ${wanted}")
endif()
separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS} ${cflags} ${libs}")
execute_process(COMMAND ${CXX} -std=c++17 ${WORK}/host.cpp ${flags}
                        -Wl,-rpath,${libdir} -o ${WORK}/host
                COMMAND_ERROR_IS_FATAL ANY)
set(ENV{ZULGraphicPath} ${DATA})
execute_process(COMMAND ${WORK}/host OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out STREQUAL "High is defined\n")
  message(FATAL_ERROR "the README's host program gave ${status}: ${out}${err}")
endif()
