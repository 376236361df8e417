# Fails when a .cpp file of the folders of the default build is listed in no target. The files of
# the ThreadSanitizer configuration (*_tsan.cpp) have their own build, as bench/ and fuzz/ do.
# The sources of tests/floors are compiled by that test on purpose outside any target.
# Run as: cmake -DROOT=source-dir -DLISTED=file -P CheckSourcesListed.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LISTED} listed)
set(unlisted)
foreach(dir IN ITEMS host model definition tools editor tests cli)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.cpp)
  foreach(file IN LISTS files)
    if(file MATCHES "/node_modules/|/tests/floors/|_tsan\\.cpp$")
      continue()
    endif()
    if(NOT file IN_LIST listed)
      list(APPEND unlisted ${file})
    endif()
  endforeach()
endforeach()
if(unlisted)
  list(JOIN unlisted "\n  " text)
  message(FATAL_ERROR "sources in no target: list each in the CMakeLists.txt of its folder\n  ${text}")
endif()
