# Compares the ABI of a built library with its baseline abi/<SONAME>.abi (scripts/abi-baseline.sh
# writes it). An incompatible change fails: it needs a new major version, hence a new SONAME, and
# a baseline of its own. An addition passes, with the report and a note to renew the baseline. Exits with 77 (skipped) when abidiff is missing or the library has no debug
# information, from which alone the library's types can be read.
# Run as: cmake -DLIBRARY=file -DSONAME=name -DBASELINES=dir -DABIDIFF=abidiff -DREADELF=readelf
#               -P CheckAbi.cmake
function(skip reason)
  message("skipped: ${reason}")
  cmake_language(EXIT 77)
endfunction()

if(NOT ABIDIFF)
  skip("abidiff not found (Debian package abigail-tools; scripts/deps.sh installs it)")
endif()
execute_process(COMMAND ${READELF} -S --wide ${LIBRARY} OUTPUT_VARIABLE sections
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT sections MATCHES "\\.debug_info")
  skip("${LIBRARY} has no debug information (build type Debug or RelWithDebInfo has)")
endif()
set(baseline ${BASELINES}/${SONAME}.abi)
if(NOT EXISTS ${baseline})
  message(FATAL_ERROR "no ABI baseline ${baseline} for ${SONAME}: write it with "
    "scripts/abi-baseline.sh (after raising the major version for an incompatible change)")
endif()

execute_process(COMMAND ${ABIDIFF} ${baseline} ${LIBRARY} OUTPUT_VARIABLE report
                ERROR_VARIABLE report RESULT_VARIABLE status)
# abidiff's status is a bit set: 1 error, 2 usage error, 4 ABI change, 8 incompatible change.
# It gives 4, not 8, for a changed size or layout of a type that interfaces use, which breaks a
# host as surely: only additions (of functions and variables) count as compatible here.
math(EXPR failed "${status} & 3")
math(EXPR incompatible "${status} & 8")
string(REGEX MATCHALL "[1-9][0-9]* (Removed|Changed)" altered "${report}")
if(NOT failed EQUAL 0)
  message(FATAL_ERROR "abidiff failed (${status}) on ${baseline}:\n${report}")
elseif(NOT incompatible EQUAL 0 OR altered OR report MATCHES "SONAME changed")
  message(FATAL_ERROR "${LIBRARY} is incompatible with ${baseline}: raise the major version "
    "(project() in CMakeLists.txt, the version nodes of cmake/*.map) and write the new "
    "version's baseline with scripts/abi-baseline.sh\n${report}")
elseif(NOT status EQUAL 0)
  message("${LIBRARY} adds to ${baseline}, compatibly; renew the baseline with "
    "scripts/abi-baseline.sh\n${report}")
endif()
