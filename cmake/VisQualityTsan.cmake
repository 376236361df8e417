# The ThreadSanitizer configuration: the library and the host stand-ins built with
# -fsanitize=thread, and the test of the process-wide one-time values, run by scripts/tsan.sh:
#   cmake -S . -B build/tsan -DVQM_TSAN=ON -DVQM_BUILD_TESTS=OFF
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# GCC warns that ThreadSanitizer does not see atomic_thread_fence (<memory> uses one, and so does
# the quality record before it writes pairs it no longer shares): what the fence orders could be
# reported as a race, a false one. The warning is no error in this configuration.
target_compile_options(vqm_build_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer -g
                       -Wno-tsan)
target_link_options(vqm_build_flags INTERFACE -fsanitize=thread)

add_executable(once_only_tsan ${PROJECT_SOURCE_DIR}/tests/VisQualityOnceOnly_tsan.cpp)
target_compile_definitions(once_only_tsan PRIVATE VQM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(once_only_tsan PRIVATE ${VQM_LIBRARY_FLOORS} GTest::gtest
                      GTest::gtest_main Threads::Threads vqm_build_flags)

# The release of tools objects during the settings repository's notification on another thread.
add_executable(release_tsan ${PROJECT_SOURCE_DIR}/tools/VisQualityToolsRelease_test.cpp)
target_include_directories(release_tsan PRIVATE ${PROJECT_SOURCE_DIR}/tools)
target_compile_definitions(release_tsan PRIVATE VQM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(release_tsan PRIVATE ${VQM_LIBRARY_FLOORS} GTest::gtest
                      GTest::gtest_main Threads::Threads vqm_build_flags)
