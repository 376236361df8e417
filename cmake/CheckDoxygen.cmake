# Makes the API reference of DOXYFILE into WORK and fails on any warning Doxygen gives for the
# headers; exits with 77 (skipped) when Doxygen is missing.
# Run as: cmake -DDOXYGEN=doxygen -DDOXYFILE=file -DWORK=dir -P CheckDoxygen.cmake
if(NOT DOXYGEN)
  message("skipped: doxygen not found (Debian package doxygen; scripts/deps.sh installs it)")
  cmake_language(EXIT 77)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${DOXYFILE} config)
string(APPEND config "OUTPUT_DIRECTORY = ${WORK}\nWARN_LOGFILE = ${WORK}/warnings.txt\n")
file(WRITE ${WORK}/Doxyfile "${config}")
execute_process(COMMAND ${DOXYGEN} ${WORK}/Doxyfile WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status COMMAND_ECHO NONE)
file(READ ${WORK}/warnings.txt warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "doxygen gave ${status}:\n${warnings}")
endif()
