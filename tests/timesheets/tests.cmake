# Test programs of this area.
varnek_test(test_monthsheet timesheets/test_monthsheet.cpp)
varnek_test(test_groupsheets timesheets/test_groupsheets.cpp)
varnek_test(test_monthwork timesheets/test_monthwork.cpp)
varnek_test(test_hourssheet timesheets/test_hourssheet.cpp)
varnek_test(test_auxworks timesheets/test_auxworks.cpp)
varnek_test(test_piecework timesheets/test_piecework.cpp)
varnek_test(test_statements timesheets/test_statements.cpp)
