# Test programs of this area.
varnek_test(test_charts charts/test_charts.cpp)
