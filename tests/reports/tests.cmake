varnek_test(test_excel reports/test_excel.cpp)
varnek_test(test_reports reports/test_reports.cpp)
