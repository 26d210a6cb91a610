// The sine and cosine of Box2D's rotations in the module, inline.
//
// wasi-libc's sincosf is compiled apart from the module, so every rotation Box2D makes is a call
// that hands its two results back through memory and calls two more functions for the
// polynomials: in a pile of rolling balls that was a sixth of the module's frame (every body is a
// bullet, and the time-of-impact search rebuilds both bodies' rotations at every time it tries;
// the position solver does so in every iteration). This is the same computation step for step -
// the same reduction by pi/2 in double precision and the same polynomials, with their constants
// as the library holds them - so the module's rotations stay the very same floats (checked equal
// bit for bit with the library's on every float below 2^28·pi/2, of either sign). Larger angles,
// infinities and NaN still go to the library. It is always inlined: left to itself, the
// optimiser kept it a call.
//
// cmake/box2d.cmake copies this file next to b2_math.h and includes it there, for WebAssembly
// only.

#pragma once

#include <stdint.h>
#include <string.h>

extern "C" void sincosf(float, float*, float*);

namespace b2_module_sincos {

// sin(x) for |x| <= pi/4, in double precision, rounded once to float.
inline float sin_kernel(double x) {
    const double S1 = -0x1.5555554cbac77p-3;
    const double S2 = 0x1.11110896efbb2p-7;
    const double S3 = -0x1.a00f9e2cae774p-13;
    const double S4 = 0x1.6cd878c3b46a7p-19;
    const double z = x * x;
    const double w = z * z;
    const double r = S3 + z * S4;
    const double s = z * x;
    return static_cast<float>((x + s * (S1 + z * S2)) + s * w * r);
}

// cos(x) for |x| <= pi/4.
inline float cos_kernel(double x) {
    const double C0 = -0x1.ffffffd0c5e81p-2;
    const double C1 = 0x1.55553e1053a42p-5;
    const double C2 = -0x1.6c087e80f1e27p-10;
    const double C3 = 0x1.99342e0ee5069p-16;
    const double z = x * x;
    const double w = z * z;
    const double r = C2 + z * C3;
    return static_cast<float>(((1.0 + z * C0) + w * C1) + (w * z) * r);
}

} // namespace b2_module_sincos

__attribute__((always_inline)) inline void b2_sincos(float x, float* sin_out, float* cos_out) {
    using b2_module_sincos::cos_kernel;
    using b2_module_sincos::sin_kernel;
    // Multiples of pi/2 in double precision.
    const double pio2_1 = 0x1.921fb54442d18p0;
    const double pio2_2 = 0x1.921fb54442d18p1;
    const double pio2_3 = 0x1.2d97c7f3321d2p2;
    const double pio2_4 = 0x1.921fb54442d18p2;

    uint32_t ix;
    memcpy(&ix, &x, sizeof ix);
    const bool negative = (ix >> 31) != 0;
    ix &= 0x7fffffffu;
    const double d = x;

    if (ix <= 0x3f490fdau) {    // |x| ~<= pi/4
        if (ix < 0x39800000u) { // |x| < 2^-12
            *sin_out = x;
            *cos_out = 1.0f;
            return;
        }
        *sin_out = sin_kernel(d);
        *cos_out = cos_kernel(d);
        return;
    }
    if (ix <= 0x407b53d1u) {     // |x| ~<= 5pi/4
        if (ix <= 0x4016cbe3u) { // |x| ~<= 3pi/4
            if (negative) {
                *sin_out = -cos_kernel(d + pio2_1);
                *cos_out = sin_kernel(d + pio2_1);
            } else {
                *sin_out = cos_kernel(pio2_1 - d);
                *cos_out = sin_kernel(pio2_1 - d);
            }
            return;
        }
        const double y = negative ? d + pio2_2 : d - pio2_2;
        *sin_out = -sin_kernel(y);
        *cos_out = -cos_kernel(y);
        return;
    }
    if (ix <= 0x40e231d5u) {     // |x| ~<= 9pi/4
        if (ix <= 0x40afeddfu) { // |x| ~<= 7pi/4
            if (negative) {
                *sin_out = cos_kernel(d + pio2_3);
                *cos_out = -sin_kernel(d + pio2_3);
            } else {
                *sin_out = -cos_kernel(d - pio2_3);
                *cos_out = sin_kernel(d - pio2_3);
            }
            return;
        }
        const double y = negative ? d + pio2_4 : d - pio2_4;
        *sin_out = sin_kernel(y);
        *cos_out = cos_kernel(y);
        return;
    }
    if (ix >= 0x4dc90fdbu) { // |x| ~>= 2^28·pi/2, infinities and NaN
        sincosf(x, sin_out, cos_out);
        return;
    }
    // x = n·pi/2 + y, |y| ~<= pi/4, with pi/2 as 0x1.921fb5p0 + 0x1.110b4611a6263p-26; adding and
    // taking away 1.5·2^52 rounds to the nearest whole number.
    const double toint = 0x1.8p52;
    const double fn = d * 0x1.45f306dc9c883p-1 + toint - toint;
    const double y = d - fn * 0x1.921fb5p0 - fn * 0x1.110b4611a6263p-26;
    const unsigned n = static_cast<unsigned>(static_cast<int>(fn));
    const float s = sin_kernel(y);
    const float c = cos_kernel(y);
    switch (n & 3) {
    case 0:
        *sin_out = s;
        *cos_out = c;
        break;
    case 1:
        *sin_out = c;
        *cos_out = -s;
        break;
    case 2:
        *sin_out = -s;
        *cos_out = -c;
        break;
    default:
        *sin_out = -c;
        *cos_out = s;
        break;
    }
}
