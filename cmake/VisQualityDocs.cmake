# The API reference, made by Doxygen from the installed headers of the quality library: target
# docs, written to docs/html of the build folder, from where cmake --install copies it (when it
# was built) to share/doc/VisQualityManagement/html. The test docs.doxygen_warnings makes it
# once more and fails on any warning; it is skipped (77) where Doxygen is missing.
find_package(Doxygen QUIET)

get_property(headers GLOBAL PROPERTY VQM_INSTALLED_HEADERS)
list(JOIN headers " " VQM_DOXYGEN_INPUT)
set(VQM_DOXYGEN_STRIP ${PROJECT_SOURCE_DIR})
set(VQM_DOXYGEN_OUTPUT ${PROJECT_BINARY_DIR}/docs)
configure_file(cmake/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)

if(DOXYGEN_FOUND)
  add_custom_target(docs COMMAND Doxygen::doxygen ${PROJECT_BINARY_DIR}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR} COMMENT "API reference in ${VQM_DOXYGEN_OUTPUT}/html"
    SOURCES ${headers})
endif()

if(VQM_BUILD_TESTS)
  add_test(NAME docs.doxygen_warnings COMMAND ${CMAKE_COMMAND}
    -DDOXYGEN=$<IF:$<BOOL:${DOXYGEN_FOUND}>,${DOXYGEN_EXECUTABLE},>
    -DDOXYFILE=${PROJECT_BINARY_DIR}/Doxyfile -DWORK=${PROJECT_BINARY_DIR}/docs_check
    -P ${PROJECT_SOURCE_DIR}/cmake/CheckDoxygen.cmake)
  set_tests_properties(docs.doxygen_warnings PROPERTIES SKIP_RETURN_CODE 77)
endif()
