# Checks that an installed package states one version everywhere: the project's VERSION is the
# last release of the installed changelog, the file version of both installed libraries, their
# pkg-config version and the CMake package's version (which refuses another major version); the
# SONAMEs, and the documentation's names of the libraries and of their symbol version nodes, carry
# its major version.
# Run as: cmake -DVERSION=x.y.z -DPREFIX=dir -DLIBDIR=lib -DSOURCE=dir -DREADELF=readelf
#              -P CheckVersions.cmake
string(REGEX MATCH "^[0-9]+" major ${VERSION})
set(problems)

file(STRINGS ${PREFIX}/share/doc/VisQualityManagement/CHANGELOG.md releases
     REGEX "^## [0-9]+[.][0-9]+[.][0-9]+")
list(GET releases 0 last)
if(NOT last STREQUAL "## ${VERSION}")
  list(APPEND problems "the last release of the changelog is \"${last}\", not ${VERSION}")
endif()

foreach(library IN ITEMS VisQualityManagement VisQualityHost)
  set(file ${PREFIX}/${LIBDIR}/lib${library}.so.${VERSION})
  if(NOT EXISTS ${file})
    list(APPEND problems "lib${library}.so.${VERSION} is not installed")
    continue()
  endif()
  execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dynamic)
  string(REGEX MATCH "Library soname: \\[(lib[A-Za-z]+[.]so[.][0-9]+)\\]" ignored "${dynamic}")
  if(NOT CMAKE_MATCH_1 STREQUAL "lib${library}.so.${major}")
    list(APPEND problems "the SONAME of lib${library} is \"${CMAKE_MATCH_1}\"")
  endif()
  if(NOT EXISTS ${PREFIX}/${LIBDIR}/lib${library}.so.${major})
    list(APPEND problems "lib${library}.so.${major} is not installed")
  endif()
  file(STRINGS ${PREFIX}/${LIBDIR}/pkgconfig/${library}.pc pc_version REGEX "^Version:")
  if(NOT pc_version STREQUAL "Version: ${VERSION}")
    list(APPEND problems "${library}.pc says \"${pc_version}\"")
  endif()
endforeach()

# The package's version file, as find_package asks it for this version and for the next major.
set(version_file ${PREFIX}/${LIBDIR}/cmake/VisQualityManagement/VisQualityManagementConfigVersion.cmake)
set(PACKAGE_FIND_VERSION ${VERSION})
set(PACKAGE_FIND_VERSION_MAJOR ${major})
include(${version_file})
if(NOT PACKAGE_VERSION STREQUAL VERSION OR NOT PACKAGE_VERSION_COMPATIBLE)
  list(APPEND problems "the CMake package is version \"${PACKAGE_VERSION}\"")
endif()
math(EXPR next "${major} + 1")
set(PACKAGE_FIND_VERSION ${next}.0)
set(PACKAGE_FIND_VERSION_MAJOR ${next})
include(${version_file})
if(PACKAGE_VERSION_COMPATIBLE)
  list(APPEND problems "the CMake package accepts a search for version ${next}.0")
endif()

file(GLOB pages ${SOURCE}/docs/*.md)
foreach(page IN LISTS pages ITEMS ${SOURCE}/README.md)
  file(READ ${page} text)
  string(REGEX MATCHALL "lib(VisQualityManagement|VisQualityHost)[.]so[.][0-9]+|VISQUALITY(MANAGEMENT|HOST)_[0-9]+"
         names "${text}")
  foreach(name IN LISTS names)
    if(NOT name MATCHES "[._]${major}$")
      get_filename_component(page_name ${page} NAME)
      list(APPEND problems "${page_name} names ${name}")
    endif()
  endforeach()
endforeach()

if(problems)
  list(REMOVE_DUPLICATES problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "version ${VERSION}:\n  ${text}")
endif()
