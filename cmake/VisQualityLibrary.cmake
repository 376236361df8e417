# The shared library VisQualityManagement: its include path for the targets that use it, its
# version and the version script that decides its dynamic symbols.
foreach(dir IN LISTS VQM_LIBRARY_DIRS)
  target_include_directories(VisQualityManagement PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/${dir}>)
endforeach()
target_compile_features(VisQualityManagement PUBLIC cxx_std_17)
set_target_properties(VisQualityManagement PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
  LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/VisQualityManagement.map)
# Hidden visibility decides what the compiler may export; the version script keeps out what the
# standard library's templates would otherwise export along with our types.
target_link_options(VisQualityManagement PRIVATE
  -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/VisQualityManagement.map)
add_library(VisQualityManagement::VisQualityManagement ALIAS VisQualityManagement)
