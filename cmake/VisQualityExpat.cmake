# The Expat that the build links: its version is printed at configure time and kept in the cache
# (VQM_EXPAT_VERSION), since the reader of definition files leans on its security fixes. The
# hostile-input tests call Expat themselves to compare the library found at run time with the
# headers built against.
find_package(EXPAT REQUIRED)
set(VQM_EXPAT_VERSION "${EXPAT_VERSION_STRING}" CACHE INTERNAL "The version of the Expat linked")
message(STATUS "Expat ${VQM_EXPAT_VERSION}: ${EXPAT_LIBRARIES}")
if(TARGET definition_test)
  target_link_libraries(definition_test PRIVATE EXPAT::EXPAT)
endif()
