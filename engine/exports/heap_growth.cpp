// The module's break, grown in large steps.
//
// wasi-libc's sbrk grows linear memory by exactly what malloc asks for, and a running scene asks
// for a little more with every recorded frame: a 400-body run grew its memory once a frame, and
// every memory.grow makes the host replace the memory's buffer object, which cost a quarter of the
// frame in sbrk and the host's garbage collector. This sbrk takes memory from the host in steps
// of a quarter of what the module holds (at least 1 MiB, at most 16 MiB) and hands it out to
// malloc as before; the linker takes it in place of the library's, as with the byte copies.
// malloc never gives memory back (wasi-libc's sbrk refuses to shrink), so neither does this.

#include <cstddef>
#include <cstdint>

#if defined(__wasm__)

namespace {

constexpr std::uintptr_t page = 65536;
constexpr std::uintptr_t least_step = std::uintptr_t{1} << 20;
constexpr std::uintptr_t most_step = std::uintptr_t{16} << 20;

// The end of what malloc has been given; 0 until the first call.
std::uintptr_t heap_break = 0;

std::uintptr_t memory_end() {
    return __builtin_wasm_memory_size(0) * page;
}

bool grow_by(std::uintptr_t bytes) {
    return __builtin_wasm_memory_grow(0, bytes / page) != SIZE_MAX;
}

} // namespace

extern "C" void* sbrk(std::intptr_t increment) {
    if (heap_break == 0) {
        heap_break = memory_end();
    }
    if (increment == 0) {
        return reinterpret_cast<void*>(heap_break);
    }
    const auto wanted = static_cast<std::uintptr_t>(increment);
    if (increment < 0 || wanted % page != 0) {
        return reinterpret_cast<void*>(-1);
    }
    const std::uintptr_t end = memory_end();
    if (end - heap_break < wanted) {
        const std::uintptr_t needed = wanted - (end - heap_break);
        std::uintptr_t step = end / 4;
        step = step < least_step ? least_step : step > most_step ? most_step : step;
        step = step < needed ? needed : (step + page - 1) / page * page;
        // Near the host's limit the larger step may be refused where the exact need is not.
        if (!grow_by(step) && !grow_by(needed)) {
            // malloc reports the failure (ENOMEM) itself.
            return reinterpret_cast<void*>(-1);
        }
    }
    const std::uintptr_t old = heap_break;
    heap_break += wanted;
    return reinterpret_cast<void*>(old);
}

#endif
