# vsl_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per module; every test runs in the C locale and the UTC time zone
# unless it pins something else itself. The Windows build's tests run under Wine, which takes the host's
# locale from LANG and LC_ALL and names the host's files in its character set: the C locale there would
# make every name beyond ASCII impossible to create, so they run in C.UTF-8 (the program itself reads
# neither variable on Windows).
if(WIN32)
  set(VSL_TEST_LOCALE "LANG=C.UTF-8;LC_ALL=C.UTF-8")
else()
  set(VSL_TEST_LOCALE "LANG=C;LC_ALL=C")
endif()
function(vsl_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vsl_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(WIN32)
    vsl_windows_test(${T_NAME})
  endif()
  gtest_discover_tests(${T_NAME}
    PROPERTIES ENVIRONMENT "${VSL_TEST_LOCALE};TZ=UTC;QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
