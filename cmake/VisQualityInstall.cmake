# Install rules: the two libraries, their public headers flat under include/VisQualityManagement/, the
# CMake package, a pkg-config file and the bundled examples.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VQM_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VisQualityManagement)

# The plugin finds the host library beside it once installed.
set_target_properties(VisQualityManagement PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS VisQualityHost VisQualityManagement EXPORT VisQualityManagementTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} ${CMAKE_INSTALL_INCLUDEDIR}/VisQualityManagement)

# The headers a host includes, as <VisQualityManagement/X.h> or as <X.h>: both folders are on
# the installed targets' include path.
get_property(headers GLOBAL PROPERTY VQM_INSTALLED_HEADERS)
install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/VisQualityManagement)

install(EXPORT VisQualityManagementTargets NAMESPACE VisQualityManagement::
  DESTINATION ${VQM_PACKAGE_DIR})
configure_package_config_file(cmake/VisQualityManagementConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VisQualityManagementConfig.cmake INSTALL_DESTINATION ${VQM_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VisQualityManagementConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VisQualityManagementConfig.cmake
  ${PROJECT_BINARY_DIR}/VisQualityManagementConfigVersion.cmake DESTINATION ${VQM_PACKAGE_DIR})

# The pkg-config file names its paths from its own folder, so that any prefix works.
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(VQM_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" pc_to_prefix ${pc_to_prefix})
  set(VQM_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
endif()
configure_file(cmake/VisQualityManagement.pc.in ${PROJECT_BINARY_DIR}/VisQualityManagement.pc
  @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/VisQualityManagement.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(EXISTS ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/VisQualityManagement)
endif()

# The package is tested as a consumer sees it: install into a prefix inside the build tree, then
# build and run a separate project that finds it there.
if(VQM_BUILD_TESTS)
  set(consumer_dir ${PROJECT_BINARY_DIR}/consumer)
  set(consumer_options -DCMAKE_PREFIX_PATH=${consumer_dir}/prefix -DCMAKE_BUILD_TYPE=Debug)
  if(VQM_SANITIZE)
    list(APPEND consumer_options "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize=vptr"
         "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
  endif()
  # A fresh prefix each time, so that no file of an earlier install is taken for one of this.
  add_test(NAME package.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${consumer_dir}/prefix)
  set_tests_properties(package.clean PROPERTIES FIXTURES_SETUP clean_prefix)
  add_test(NAME package.install
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${consumer_dir}/prefix)
  set_tests_properties(package.install PROPERTIES FIXTURES_SETUP installed_package
    FIXTURES_REQUIRED clean_prefix)
  add_test(NAME package.consumer
    COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test ${PROJECT_SOURCE_DIR}/cmake/consumer
            ${consumer_dir}/build --build-generator ${CMAKE_GENERATOR}
            --build-options ${consumer_options}
            --test-command ${CMAKE_CTEST_COMMAND} --output-on-failure)
  set_tests_properties(package.consumer PROPERTIES FIXTURES_REQUIRED installed_package)
  set(snippet_flags "")
  if(VQM_SANITIZE)
    set(snippet_flags "-fsanitize=address,undefined -fno-sanitize=vptr")
  endif()
  add_test(NAME package.readme_host
    COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md -DPREFIX=${consumer_dir}/prefix
            -DLIBDIR=${CMAKE_INSTALL_LIBDIR} -DWORK=${consumer_dir}/readme_host
            -DCXX=${CMAKE_CXX_COMPILER} -DCXX_FLAGS=${snippet_flags}
            -DDATA=${PROJECT_SOURCE_DIR}/cmake/consumer/data
            -P ${PROJECT_SOURCE_DIR}/cmake/ReadmeHost.cmake)
  set_tests_properties(package.readme_host PROPERTIES FIXTURES_REQUIRED installed_package)
endif()
