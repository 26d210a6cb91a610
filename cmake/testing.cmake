# One test binary per module: vortana_add_test(document_test SOURCES a_test.cpp LIBS target).
#
# A test binary's files are compiled a few at a time as one unit (a unity build): each of them
# includes GoogleTest and most of its layer's headers, and reading those once per batch instead
# of once per file is most of what a test binary costs to build. So the test files of one binary
# do not define the same name at file scope (each keeps its helpers in its own namespace or
# names them apart); the compiler says so when two do.
function(vortana_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    vortana_target(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
