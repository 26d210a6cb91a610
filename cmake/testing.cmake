# One test binary per module: vortana_add_test(document_test SOURCES a_test.cpp LIBS target).
#
# The test files themselves compile at -O1, and at -O0 under the sanitizers (the code under test
# keeps its tree's settings): they are compiled once and run once, and most of what they cost is
# the compile. Under the sanitizers -O0 compiles a test file in some 70 % of the time -O1 takes.
function(vortana_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(SANITIZE)
        target_compile_options(${name} PRIVATE -O0)
    else()
        target_compile_options(${name} PRIVATE -O1)
    endif()
    vortana_target(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
    if(VORTANA_PCH)
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>
            ${VORTANA_STD_PCH})
    endif()
    if(SANITIZE)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
            "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=${PROJECT_SOURCE_DIR}/cmake/ubsan.supp")
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
