# Clipper 6.4.2 (polygon union, difference and intersection on integer coordinates), compiled into
# both builds from Debian's libpolyclipping source package, which scripts/setup unpacks into .deps/.
#
# Clipper reports errors by throwing, and the engine builds without exceptions, so the two files
# are copied into the build tree and changed there:
#   - its try blocks become plain blocks and its catch blocks are never entered;
#   - a throw becomes a call of vortana_clipper_failed(), which aborts. Its throws are a
#     coordinate out of range (editing/polygon_clip hands it none beyond clip_reach_m, so it
#     cannot happen), open paths (never given) and three internal consistency checks, which are
#     bugs of Clipper's own: an assertion, not a refusal;
#   - the exception class's throw() specifiers, which C++20 removed, become noexcept.
set(CLIPPER_SOURCE_DIR "${PROJECT_SOURCE_DIR}/.deps/polyclipping-6.4.2/cpp")
if(NOT EXISTS "${CLIPPER_SOURCE_DIR}/clipper.cpp")
    message(FATAL_ERROR "Clipper 6.4.2 is missing from ${CLIPPER_SOURCE_DIR}: run scripts/setup")
endif()

set(CLIPPER_COPY_DIR "${CMAKE_BINARY_DIR}/clipper")
file(MAKE_DIRECTORY "${CLIPPER_COPY_DIR}/clipper")

# Replaces every `from` in `text` by `to`, failing unless it occurs exactly `count` times.
function(clipper_replace text_var from to count)
    string(FIND "${${text_var}}" "${from}" first)
    set(text "${${text_var}}")
    set(found 0)
    while(NOT first EQUAL -1)
        math(EXPR found "${found} + 1")
        string(LENGTH "${from}" length)
        math(EXPR after "${first} + ${length}")
        string(SUBSTRING "${text}" ${after} -1 text)
        string(FIND "${text}" "${from}" first)
    endwhile()
    if(NOT found EQUAL ${count})
        message(FATAL_ERROR "Clipper: '${from}' found ${found} times, expected ${count}")
    endif()
    string(REPLACE "${from}" "${to}" replaced "${${text_var}}")
    set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

file(READ "${CLIPPER_SOURCE_DIR}/clipper.hpp" CLIPPER_HPP)
clipper_replace(CLIPPER_HPP "throw()" "noexcept" 2)
file(WRITE "${CLIPPER_COPY_DIR}/clipper/clipper.hpp" "${CLIPPER_HPP}")

file(READ "${CLIPPER_SOURCE_DIR}/clipper.cpp" CLIPPER_CPP)
clipper_replace(CLIPPER_CPP "try\n  {" "{" 1)
clipper_replace(CLIPPER_CPP "try {" "{" 2)
clipper_replace(CLIPPER_CPP "catch(...)" "if (false)" 3)
clipper_replace(CLIPPER_CPP "throw;" ";" 1)
clipper_replace(CLIPPER_CPP "throw clipperException(" "vortana_clipper_failed(" 7)
clipper_replace(CLIPPER_CPP "namespace ClipperLib {"
    "namespace ClipperLib {\n\n[[noreturn]] static void vortana_clipper_failed(const char*) { std::abort(); }" 1)
string(FIND "${CLIPPER_CPP}" "throw" CLIPPER_THROW_LEFT)
if(NOT CLIPPER_THROW_LEFT EQUAL -1)
    message(FATAL_ERROR "Clipper still throws after the changes in cmake/clipper.cmake")
endif()
file(WRITE "${CLIPPER_COPY_DIR}/clipper.cpp" "${CLIPPER_CPP}")

add_library(clipper STATIC "${CLIPPER_COPY_DIR}/clipper.cpp")
target_include_directories(clipper SYSTEM PUBLIC "${CLIPPER_COPY_DIR}")
target_include_directories(clipper PRIVATE "${CLIPPER_COPY_DIR}/clipper")
target_compile_options(clipper PRIVATE -w)
