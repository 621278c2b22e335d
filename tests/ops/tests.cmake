# The administrator's scripts, run as the administrator runs them, on the tests' cluster: upgrades of
# databases made by earlier versions and of an installation's database as it stands; backup and
# restore of a worked month; the role wall in plain SQL on the program's sessions.
foreach(script upgrade backup-restore roles)
  add_test(NAME ops_${script} COMMAND ${CMAKE_SOURCE_DIR}/tests/ops/${script}.sh $<TARGET_FILE:varnek-erp>)
  set_tests_properties(ops_${script} PROPERTIES
    FIXTURES_REQUIRED pg
    TIMEOUT 300
    ENVIRONMENT "VARNEK_TEST_PGHOST=${TEST_PG_DIR};LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen")
endforeach()
