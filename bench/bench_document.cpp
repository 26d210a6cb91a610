// Opens and writes back one document many times through the native build of the engine's own
// exports (the calls the page makes) and prints the throughput.
// Usage: bench_document FILE   (bench/document.mjs runs it beside the wasm measurement)

#include "exports/exports.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_document FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    const auto address = reinterpret_cast<vt::wire::Address>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    if (lab_open_scene(address, length) != 0) {
        std::fprintf(stderr, "bench_document: the document does not open\n");
        return 1;
    }
    using clock = std::chrono::steady_clock;
    // Five rounds to warm caches, then the median of 31 timed rounds: one slow round (another
    // process, a page fault) does not move the figure.
    for (int i = 0; i < 5; ++i) {
        lab_open_scene(address, length);
        lab_scene_json();
    }
    std::vector<double> seconds;
    for (int i = 0; i < 31; ++i) {
        auto start = clock::now();
        lab_open_scene(address, length);
        lab_scene_json();
        seconds.push_back(std::chrono::duration<double>(clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%.3f\n", static_cast<double>(text.size()) / 1e6 / seconds[seconds.size() / 2]);
    return 0;
}
