// Reads and writes one document many times with the native engine and prints the throughput.
// Usage: bench_document FILE   (bench/document.mjs runs it beside the wasm measurement)

#include "document/scene_io.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_document FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    auto first = vt::doc::read_scene(text);
    if (!first) {
        std::fprintf(stderr, "bench_document: %s\n", first.error().message.c_str());
        return 1;
    }
    using clock = std::chrono::steady_clock;
    int rounds = 0;
    std::size_t written = 0;
    auto start = clock::now();
    double elapsed = 0;
    // At least 20 rounds and half a second, so that one slow round does not decide the figure.
    while (rounds < 20 || elapsed < 0.5) {
        auto scene = vt::doc::read_scene(text);
        written += vt::doc::write_scene(*scene).size();
        ++rounds;
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    }
    double mb = static_cast<double>(text.size()) * rounds / 1e6;
    std::printf("%.3f %d %zu\n", mb / elapsed, rounds, written / static_cast<std::size_t>(rounds));
    return 0;
}
