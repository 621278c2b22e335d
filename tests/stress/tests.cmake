# The stress program (several workstations at once; scripts/stress runs it on the demo database)
# and its short run in the test suite: a few seconds of eight workstations on a fresh database.
add_executable(varnek-stress stress/stress.cpp $<TARGET_OBJECTS:varnek_teststamp>)
target_link_libraries(varnek-stress PRIVATE varnek_testsupport)

varnek_test(test_stress stress/test_stress.cpp)
add_dependencies(test_stress varnek-stress)
target_compile_definitions(test_stress PRIVATE VARNEK_STRESS_PROGRAM="$<TARGET_FILE:varnek-stress>")
set_tests_properties(test_stress PROPERTIES LABELS stress TIMEOUT 120)
