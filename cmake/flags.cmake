# Compiler settings shared by every target of ours.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

# -fno-exceptions: the wasm toolchain has none, so the native build must not rely on them either.
# -ffp-contract=off: neither compiler may fuse multiply-adds, which would make native and wasm
# runs of the same scene drift apart.
add_compile_options(-fno-exceptions -ffp-contract=off)

# The module: float-to-int conversions that saturate rather than trap (so none needs range checks
# around it; every engine the page runs on has them, as it has bulk memory), and every object as
# LLVM bitcode, optimised once more as a whole when the module is linked, which inlines across
# the engine's layers and into Box2D (the toolchain's llvm-ar and llvm-ranlib index bitcode).
# The float results stay the same: WebAssembly has no fused multiply-add to contract into.
if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    add_compile_options(-mnontrapping-fptoint -flto)
    add_link_options(-flto -Wl,--lto-O3)
endif()

option(VORTANA_WERROR "Treat warnings as errors" OFF)
option(SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(VORTANA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow)
if(VORTANA_WERROR)
    list(APPEND VORTANA_WARNINGS -Werror)
endif()

if(SANITIZE)
    # -O1 after the build type's -O3: what the sanitizers' own documentation advises, exact
    # reports, and half the compile time of -O3 under the sanitizers (g++ 12, measured on the
    # library's largest file: 53 s at -O3, 26 s at -O1).
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer -O1)
    add_link_options(-fsanitize=address,undefined)
    # clang reports RapidJSON's stack adding an offset to its null start before the first push;
    # that one check recovers, so that cmake/ubsan.supp can pass RapidJSON over while every
    # other report still stops the test (UBSAN_OPTIONS, set for the tests in testing.cmake).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-fsanitize-recover=pointer-overflow)
    endif()
endif()

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

# Marks a target as ours: warnings on.
function(vortana_target target)
    target_compile_options(${target} PRIVATE ${VORTANA_WARNINGS})
endfunction()

# Precompiled headers: the standard library's common headers (and, for the tests, GoogleTest) are
# parsed once per target instead of once per file. On by default in the module's tree and the
# sanitizer tree, which compile the whole engine from scratch: a quarter to a third less
# processor time each, and the same module to the byte.
set(vortana_pch_default ${SANITIZE})
if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    set(vortana_pch_default ON)
endif()
option(VORTANA_PCH "Precompile the common headers of each target" ${vortana_pch_default})
set(VORTANA_STD_PCH <algorithm> <array> <cmath> <cstdint> <map> <memory> <optional> <span>
    <string> <string_view> <utility> <variant> <vector>)
