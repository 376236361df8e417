# Install rules: the two libraries, their public headers in a folder each (the quality library's
# under include/VisQualityManagement/, the host stand-ins' under include/VisQualityHost/), the
# CMake package with its components, a pkg-config file per library, the bundled examples, the
# licence and changelog and, once the docs target has built it, the API reference.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VQM_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VisQualityManagement)
set(VQM_INCLUDE_LIBRARY ${CMAKE_INSTALL_INCLUDEDIR}/VisQualityManagement)
set(VQM_INCLUDE_HOST ${CMAKE_INSTALL_INCLUDEDIR}/VisQualityHost)

# The plugin finds the host library beside it once installed.
set_target_properties(VisQualityManagement PROPERTIES INSTALL_RPATH "$ORIGIN")

# The library's headers alone, for a host that loads the library and so does not link it.
add_library(VisQualityHeaders INTERFACE)
target_include_directories(VisQualityHeaders INTERFACE
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}> $<INSTALL_INTERFACE:${VQM_INCLUDE_LIBRARY}>)
target_compile_features(VisQualityHeaders INTERFACE cxx_std_17)
set_target_properties(VisQualityHeaders PROPERTIES EXPORT_NAME Headers)

# Each target's headers as <Folder/X.h> or as <X.h>: both folders are on its include path.
install(TARGETS VisQualityHost EXPORT VisQualityManagementTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} ${VQM_INCLUDE_HOST})
install(TARGETS VisQualityManagement EXPORT VisQualityManagementTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} ${VQM_INCLUDE_LIBRARY})
install(TARGETS VisQualityHeaders EXPORT VisQualityManagementTargets)

get_property(headers GLOBAL PROPERTY VQM_INSTALLED_HEADERS)
install(FILES ${headers} DESTINATION ${VQM_INCLUDE_LIBRARY})
get_property(host_headers GLOBAL PROPERTY VQM_INSTALLED_HOST_HEADERS)
install(FILES ${host_headers} DESTINATION ${VQM_INCLUDE_HOST})

install(EXPORT VisQualityManagementTargets NAMESPACE VisQualityManagement::
  DESTINATION ${VQM_PACKAGE_DIR})
configure_package_config_file(cmake/VisQualityManagementConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VisQualityManagementConfig.cmake INSTALL_DESTINATION ${VQM_PACKAGE_DIR})
# A new major version is an incompatible one: its SONAME changes, and find_package refuses it
# for a host that asks for another major version.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VisQualityManagementConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VisQualityManagementConfig.cmake
  ${PROJECT_BINARY_DIR}/VisQualityManagementConfigVersion.cmake DESTINATION ${VQM_PACKAGE_DIR})

# The pkg-config files name their paths from their own folder, so that any prefix works.
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(VQM_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" pc_to_prefix ${pc_to_prefix})
  set(VQM_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
endif()
foreach(module IN ITEMS VisQualityManagement VisQualityHost)
  configure_file(cmake/${module}.pc.in ${PROJECT_BINARY_DIR}/${module}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${module}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/docs/html DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)

if(EXISTS ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/VisQualityManagement)
endif()

# The package is tested as a consumer sees it: install into a prefix inside the build tree, move
# the prefix elsewhere, then build and run separate programs that find it there.
if(VQM_BUILD_TESTS)
  set(consumer_dir ${PROJECT_BINARY_DIR}/consumer)
  set(moved_prefix ${consumer_dir}/moved)
  set(consumer_options -DCMAKE_PREFIX_PATH=${moved_prefix} -DCMAKE_BUILD_TYPE=Debug)
  set(program_flags "")
  if(VQM_SANITIZE)
    set(program_flags "-fsanitize=address,undefined -fno-sanitize=vptr")
    list(APPEND consumer_options "-DCMAKE_CXX_FLAGS=${program_flags}"
         "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
  endif()
  # A fresh prefix each time, so that no file of an earlier install is taken for one of this.
  add_test(NAME package.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${consumer_dir}/prefix)
  set_tests_properties(package.clean PROPERTIES FIXTURES_SETUP clean_prefix)
  add_test(NAME package.install
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${consumer_dir}/prefix)
  set_tests_properties(package.install PROPERTIES FIXTURES_SETUP installed_package
    FIXTURES_REQUIRED clean_prefix)
  # A second install, moved away from the prefix it was made for, for the programs below.
  add_test(NAME package.install_moved
    COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DSTAGING=${consumer_dir}/staging
            -DMOVED=${moved_prefix} -P ${PROJECT_SOURCE_DIR}/cmake/InstallMoved.cmake)
  set_tests_properties(package.install_moved PROPERTIES FIXTURES_SETUP moved_package)
  # One version everywhere in the install, and the documentation's library names of its major.
  add_test(NAME package.versions
    COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DPREFIX=${moved_prefix}
            -DLIBDIR=${CMAKE_INSTALL_LIBDIR} -DSOURCE=${PROJECT_SOURCE_DIR} -DREADELF=${CMAKE_READELF}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckVersions.cmake)
  set_tests_properties(package.versions PROPERTIES FIXTURES_REQUIRED moved_package)
  add_test(NAME package.consumer
    COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test ${PROJECT_SOURCE_DIR}/cmake/consumer
            ${consumer_dir}/build --build-generator ${CMAKE_GENERATOR}
            --build-options ${consumer_options}
            --test-command ${CMAKE_CTEST_COMMAND} --output-on-failure)
  set_tests_properties(package.consumer PROPERTIES FIXTURES_REQUIRED moved_package)
  # A component the package does not have is named in the failure, with the ones it has.
  add_test(NAME package.unknown_component
    COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/cmake/consumer
            -B ${consumer_dir}/unknown_component ${consumer_options}
            -DVQM_CONSUMER_COMPONENTS=Library$<SEMICOLON>Plugins)
  set_tests_properties(package.unknown_component PROPERTIES FIXTURES_REQUIRED moved_package
    PASS_REGULAR_EXPRESSION "VisQualityManagement has no component \"Plugins\"; its components are Library")
  # The host programs of the host integration page and the README's, as written there, against
  # the moved prefix.
  foreach(pair IN ITEMS "docs/host-integration.md;host-loads" "docs/host-integration.md;host-links"
                        "README.md;host-loads")
    list(GET pair 0 doc)
    list(GET pair 1 program)
    get_filename_component(name ${doc} NAME_WE)
    add_test(NAME package.${name}.${program}
      COMMAND ${CMAKE_COMMAND} -DDOC=${PROJECT_SOURCE_DIR}/${doc}
              -DPROGRAM=${program} -DPREFIX=${moved_prefix} -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
              -DWORK=${consumer_dir}/${name}.${program} -DCXX=${CMAKE_CXX_COMPILER}
              "-DCXX_FLAGS=-Wall -Wextra -Werror -pedantic ${program_flags}"
              -P ${PROJECT_SOURCE_DIR}/cmake/DocsHost.cmake)
    set_tests_properties(package.${name}.${program} PROPERTIES FIXTURES_REQUIRED moved_package)
  endforeach()
endif()
