# Compares the dynamic symbols that a library defines with the expected list, one demangled
# symbol a line, and checks that each carries the version node NODE (the version script's node of
# the library's major version). Run as:
#   cmake -DLIBRARY=path -DEXPECTED=file -DNODE=NAME [-DNM=nm] -P CheckExports.cmake
if(NOT NM)
  set(NM nm)
endif()
execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()

# Each line is "address type name@@node"; keep the name, which may contain blanks. The node's own
# symbol (type A) names the node.
string(REPLACE "\n" ";" lines "${listing}")
set(actual)
set(unversioned)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ A ${NODE}$")
    continue()
  elseif(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)@@${NODE}$")
    list(APPEND actual "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    list(APPEND unversioned "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(unversioned)
  list(JOIN unversioned "\n  " unversioned_text)
  message(FATAL_ERROR "symbols of ${LIBRARY} without the version node ${NODE} (does the version "
    "script name the node of the major version?):\n  ${unversioned_text}")
endif()
list(REMOVE_DUPLICATES actual)
list(SORT actual)

file(STRINGS ${EXPECTED} expected)
list(FILTER expected EXCLUDE REGEX "^#")
list(SORT expected)

set(unexpected ${actual})
list(REMOVE_ITEM unexpected ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
if(unexpected OR missing)
  list(JOIN unexpected "\n  " unexpected_text)
  list(JOIN missing "\n  " missing_text)
  message(FATAL_ERROR "exported symbols differ from ${EXPECTED}\n"
    "exported but not expected:\n  ${unexpected_text}\nexpected but not exported:\n  ${missing_text}")
endif()
