# Box2D 2.4.1, compiled into both builds with the engine's settings.
#
# scripts/setup unpacks Debian's source package into .deps/. Box2D keeps its tolerances as
# #defines in b2_common.h, and its headers include each other by relative path, so an include
# path cannot override them: the sources are copied into the build tree and the settings below
# are written into that copy. This file is the one place where the engine's Box2D settings live.
#
#   linear slop 0.001 m        scenes hold centimetre-sized bodies; Box2D's 5 mm gap is visible
#   polygon skin 0.00025 m     keeps polygons resting within a quarter millimetre of each other
#   at most 8 polygon corners  Box2D's own limit; longer outlines are split before they get here
set(BOX2D_SOURCE_DIR "${PROJECT_SOURCE_DIR}/.deps/box2d-2.4.1")
if(NOT EXISTS "${BOX2D_SOURCE_DIR}/include/box2d/b2_common.h")
    message(FATAL_ERROR "Box2D 2.4.1 is missing from ${BOX2D_SOURCE_DIR}: run scripts/setup")
endif()

set(BOX2D_COPY_DIR "${CMAKE_BINARY_DIR}/box2d")
file(COPY "${BOX2D_SOURCE_DIR}/include" "${BOX2D_SOURCE_DIR}/src" DESTINATION "${BOX2D_COPY_DIR}")

function(box2d_set_define file name value)
    file(READ "${file}" text)
    string(REGEX MATCH "#define ${name}[ \t]+[^\n]*" found "${text}")
    if(NOT found)
        message(FATAL_ERROR "Box2D setting ${name} not found in ${file}")
    endif()
    string(REPLACE "${found}" "#define ${name} ${value}" text "${text}")
    file(WRITE "${file}" "${text}")
endfunction()

box2d_set_define("${BOX2D_COPY_DIR}/include/box2d/b2_common.h" b2_linearSlop
    "(0.001f * b2_lengthUnitsPerMeter)")
box2d_set_define("${BOX2D_COPY_DIR}/include/box2d/b2_common.h" b2_polygonRadius
    "(0.00025f * b2_lengthUnitsPerMeter)")
box2d_set_define("${BOX2D_COPY_DIR}/include/box2d/b2_settings.h" b2_maxPolygonVertices "8")

# Box2D times its own phases for its profile, reading the clock several times a step and twice
# per time-of-impact query; the engine never reads that profile, and on Linux the reads were a
# sixth of a small scene's frame. Its timer without a clock (what WebAssembly builds get anyway):
file(READ "${BOX2D_COPY_DIR}/src/common/b2_timer.cpp" BOX2D_TIMER)
string(REPLACE "#elif defined(__linux__) || defined (__APPLE__)" "#elif 0" BOX2D_TIMER_QUIET
    "${BOX2D_TIMER}")
string(FIND "${BOX2D_TIMER_QUIET}" "#elif 0" BOX2D_TIMER_FOUND)
if(BOX2D_TIMER_FOUND EQUAL -1)
    message(FATAL_ERROR "Box2D's timer is not where it was expected in b2_timer.cpp")
endif()
file(WRITE "${BOX2D_COPY_DIR}/src/common/b2_timer.cpp" "${BOX2D_TIMER_QUIET}")

# Every rotation Box2D makes from an angle takes its sine and its cosine. g++ turns the pair into
# one sincosf call by itself; clang does not for WebAssembly, where sinf and cosf then each reduce
# the angle on their own (the two are a fifth of the module's frame of 100 rolling balls).
# wasi-libc's sincosf runs the same reduction and kernels as its sinf and cosf (checked equal bit
# for bit on every third float), and box2d_sincos.h is that sincosf written inline (checked equal
# bit for bit on every float it computes itself), so the module computes the very same rotations,
# reducing once and without a call into the library.
configure_file("${PROJECT_SOURCE_DIR}/cmake/box2d_sincos.h"
    "${BOX2D_COPY_DIR}/include/box2d/box2d_sincos.h" COPYONLY)
file(READ "${BOX2D_COPY_DIR}/include/box2d/b2_math.h" BOX2D_MATH)
set(BOX2D_SIN_COS "\t\ts = sinf(angle);\n\t\tc = cosf(angle);")
set(BOX2D_SIN_COS_ONCE
    "#if defined(__wasm__)\n\t\tb2_sincos(angle, &s, &c);\n#else\n${BOX2D_SIN_COS}\n#endif")
string(REPLACE "${BOX2D_SIN_COS}" "${BOX2D_SIN_COS_ONCE}" BOX2D_MATH_ONCE "${BOX2D_MATH}")
string(REPLACE "#include <math.h>"
    "#include <math.h>\n#if defined(__wasm__)\n#include \"box2d_sincos.h\"\n#endif"
    BOX2D_MATH_ONCE "${BOX2D_MATH_ONCE}")
string(REGEX MATCHALL "b2_sincos\\(angle" BOX2D_SIN_COS_FOUND "${BOX2D_MATH_ONCE}")
list(LENGTH BOX2D_SIN_COS_FOUND BOX2D_SIN_COS_COUNT)
if(NOT BOX2D_SIN_COS_COUNT EQUAL 2 OR NOT BOX2D_MATH_ONCE MATCHES "include \"box2d_sincos.h\"")
    message(FATAL_ERROR "Box2D's rotations are not where they were expected in b2_math.h")
endif()
file(WRITE "${BOX2D_COPY_DIR}/include/box2d/b2_math.h" "${BOX2D_MATH_ONCE}")

# The time-of-impact search (every body is a bullet, so it runs for most pairs each step) builds
# both bodies' transforms at the start of its interval for the distance query, and its
# separating axis builds the very same two again from the same sweeps and time; the axis takes
# the ones already built instead (the same floats, two rotations fewer per pair and round).
file(READ "${BOX2D_COPY_DIR}/src/collision/b2_time_of_impact.cpp" BOX2D_TOI)
set(BOX2D_TOI_SIGNATURE "const b2DistanceProxy* proxyB, const b2Sweep& sweepB,\n\t\tfloat t1)")
string(CONCAT BOX2D_TOI_REBUILD "\t\tb2Transform xfA, xfB;\n"
    "\t\tm_sweepA.GetTransform(&xfA, t1);\n\t\tm_sweepB.GetTransform(&xfB, t1);")
set(BOX2D_TOI_CALL "fcn.Initialize(&cache, proxyA, sweepA, proxyB, sweepB, t1);")
string(FIND "${BOX2D_TOI}" "${BOX2D_TOI_SIGNATURE}" BOX2D_TOI_AT_SIGNATURE)
string(FIND "${BOX2D_TOI}" "${BOX2D_TOI_REBUILD}" BOX2D_TOI_AT_REBUILD)
string(FIND "${BOX2D_TOI}" "${BOX2D_TOI_CALL}" BOX2D_TOI_AT_CALL)
if(BOX2D_TOI_AT_SIGNATURE EQUAL -1 OR BOX2D_TOI_AT_REBUILD EQUAL -1 OR BOX2D_TOI_AT_CALL EQUAL -1)
    message(FATAL_ERROR "Box2D's time of impact is not what was expected in b2_time_of_impact.cpp")
endif()
string(CONCAT BOX2D_TOI_SIGNATURE_BUILT "const b2DistanceProxy* proxyB, const b2Sweep& sweepB,\n"
    "\t\tfloat t1, const b2Transform& xfA, const b2Transform& xfB)")
string(REPLACE "${BOX2D_TOI_SIGNATURE}" "${BOX2D_TOI_SIGNATURE_BUILT}" BOX2D_TOI "${BOX2D_TOI}")
string(REPLACE "${BOX2D_TOI_REBUILD}" "" BOX2D_TOI "${BOX2D_TOI}")
string(REPLACE "${BOX2D_TOI_CALL}"
    "fcn.Initialize(&cache, proxyA, sweepA, proxyB, sweepB, t1, xfA, xfB);"
    BOX2D_TOI "${BOX2D_TOI}")
file(WRITE "${BOX2D_COPY_DIR}/src/collision/b2_time_of_impact.cpp" "${BOX2D_TOI}")

file(GLOB_RECURSE BOX2D_SOURCES "${BOX2D_COPY_DIR}/src/*.cpp")
add_library(box2d STATIC ${BOX2D_SOURCES})
target_include_directories(box2d SYSTEM PUBLIC "${BOX2D_COPY_DIR}/include")
target_include_directories(box2d PRIVATE "${BOX2D_COPY_DIR}/src")
target_compile_options(box2d PRIVATE -w)
