# format-check fails when a tracked C++ file differs from clang-format's form; format rewrites them.
find_program(CLANG_FORMAT NAMES clang-format-14 clang-format)
if(CLANG_FORMAT)
    add_custom_target(format-check
        COMMAND git ls-files "*.cpp" "*.h" | xargs ${CLANG_FORMAT} --dry-run -Werror
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        COMMENT "Checking the C++ format")
    add_custom_target(format
        COMMAND git ls-files "*.cpp" "*.h" | xargs ${CLANG_FORMAT} -i
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        COMMENT "Formatting the C++ sources")
endif()
