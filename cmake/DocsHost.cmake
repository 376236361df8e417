# Builds and runs a host program of the documentation as it is written there, against an
# installed package. In DOC, the program is the ```cpp block that begins with "// PROGRAM.cpp",
# the next ```sh block builds and runs it, and the ```text block after that is what it prints.
# The shell lines run in WORK with PREFIX set to the package's prefix; the compiler of the build
# line, "c++", becomes CXX with CXX_FLAGS (warnings as errors, sanitizers), and "$PREFIX/lib/"
# the package's library folder. The output must be the text block, exactly.
# Usage: cmake -DDOC=FILE -DPROGRAM=NAME -DPREFIX=DIR -DLIBDIR=lib -DWORK=DIR -DCXX=COMPILER
#              "-DCXX_FLAGS=..." -P DocsHost.cmake
file(READ ${DOC} doc)

# The text of the first block of kind after offset start, and the offset after it.
function(next_block kind start text_var end_var)
  string(SUBSTRING "${doc}" ${start} -1 rest)
  string(FIND "${rest}" "\n```${kind}\n" open)
  if(open EQUAL -1)
    message(FATAL_ERROR "${DOC}: no ```${kind} block after the program ${PROGRAM}.cpp")
  endif()
  string(LENGTH "\n```${kind}\n" open_length)
  math(EXPR body "${open} + ${open_length}")
  string(SUBSTRING "${rest}" ${body} -1 rest)
  string(FIND "${rest}" "```\n" close)
  string(SUBSTRING "${rest}" 0 ${close} text)
  math(EXPR end "${start} + ${body} + ${close} + 4")
  set(${text_var} "${text}" PARENT_SCOPE)
  set(${end_var} ${end} PARENT_SCOPE)
endfunction()

string(FIND "${doc}" "\n```cpp\n// ${PROGRAM}.cpp" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${DOC} shows no program ${PROGRAM}.cpp")
endif()
next_block(cpp ${start} program after_program)
next_block(sh ${after_program} commands after_commands)
next_block(text ${after_commands} expected after_expected)

string(REGEX REPLACE "(^|\n)c\\+\\+ " "\\1\"$CXX\" $CXX_FLAGS " commands "${commands}")
string(REPLACE "$PREFIX/lib/" "$PREFIX/${LIBDIR}/" commands "${commands}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/${PROGRAM}.cpp "${program}")
file(WRITE ${WORK}/commands.sh "set -e\n${commands}")

# The display texts follow the messages locale: the program runs in none.
foreach(variable IN ITEMS LANG LANGUAGE LC_ALL LC_MESSAGES VisQualityGPUName VisQualityGPUVendor)
  unset(ENV{${variable}})
endforeach()
set(ENV{PREFIX} ${PREFIX})
set(ENV{CXX} ${CXX})
set(ENV{CXX_FLAGS} ${CXX_FLAGS})
execute_process(COMMAND sh ${WORK}/commands.sh WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM}.cpp of ${DOC} gave ${status}:\n${out}${err}\n"
    "instead of:\n${expected}")
endif()
