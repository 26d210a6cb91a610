// Byte copies and fills of the module, done with WebAssembly's bulk-memory instructions.
//
// Debian's wasi-libc is built for plain wasm32, so its memcpy, memmove and memset move one word
// at a time in a loop; they were a tenth of the time of opening and writing a document. Compiled
// with -mbulk-memory, these definitions become single memory.copy and memory.fill instructions,
// and the linker takes them in place of the library's (an archive member is only pulled in for a
// symbol nobody else defines). memory.copy is defined for overlapping ranges, so it serves
// memmove too. Remove this file once the packaged wasi-libc is built with bulk memory.

#include <cstddef>

#if defined(__wasm__) && defined(__wasm_bulk_memory__)

extern "C" {

void* memcpy(void* __restrict dest, const void* __restrict src, std::size_t n) {
    __builtin_memcpy(dest, src, n);
    return dest;
}

void* memmove(void* dest, const void* src, std::size_t n) {
    __builtin_memmove(dest, src, n);
    return dest;
}

void* memset(void* dest, int c, std::size_t n) {
    __builtin_memset(dest, c, n);
    return dest;
}

} // extern "C"

#endif
