varnek_test(test_batch batch/test_batch.cpp)
target_compile_definitions(test_batch PRIVATE VARNEK_PROGRAM="$<TARGET_FILE:varnek-erp>")
add_dependencies(test_batch varnek-erp)
