# The hostile-input tests of definition/ have "vqm lint" read their files as well, as the authors
# of definition files would: they run the tool built here.
if(TARGET definition_test AND TARGET vqm)
  add_dependencies(definition_test vqm)
  target_compile_definitions(definition_test PRIVATE VQM_EXECUTABLE="$<TARGET_FILE:vqm>")
endif()
