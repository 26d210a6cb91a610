// Nanoseconds per evaluation of typical formulas, compiled once as a scene's world compiles them:
// a force formula of 20 nodes and a stop condition joined with "and". The names read through a
// reader over a flat table, which is how a world hands out body quantities.
// Usage: bench_formula

#include "formula/formula.h"
#include "formula/formula_program.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vt::formula;

// Every name gets the next slot of a table of values.
class Table : public FormulaBinder, public FormulaReader {
public:
    std::optional<std::uint32_t> bind(const FormulaVariable&) override {
        values.push_back(0.25 * static_cast<double>(values.size() + 1));
        return static_cast<std::uint32_t>(values.size() - 1);
    }

    double value(std::uint32_t slot) const override { return values[slot]; }

    std::vector<double> values;
};

// The median over 15 rounds of `count` evaluations, in ns per evaluation; the time slot (the
// first one bound) moves on every evaluation so no round repeats another's work.
double ns_per_evaluation(const FormulaProgram& program, Table& table, int count) {
    using clock = std::chrono::steady_clock;
    std::vector<double> rounds;
    volatile double sink = 0;
    for (int round = 0; round < 16; ++round) {
        double sum = 0;
        const auto start = clock::now();
        for (int i = 0; i < count; ++i) {
            table.values[0] = 1e-3 * i;
            sum += program.evaluate(table);
        }
        const double ns = std::chrono::duration<double, std::nano>(clock::now() - start).count();
        sink = sink + sum;
        if (round > 0) { // the first round warms the caches
            rounds.push_back(ns / count);
        }
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

} // namespace

int main() {
    struct Case {
        const char* label;
        const char* text;
    };

    const Case cases[] = {
        {"force formula", "10*sin(2*pi*t) + 600 + 100*(Ball.y - 0.3) - 4*Ball.vy"},
        {"condition with and", "t > 2 and Ball.vx < 0"},
        {"break condition", "F > 30"},
    };
    for (const Case& c : cases) {
        const FormulaResult f = parse_formula(c.text);
        if (!f.ok()) {
            std::fprintf(stderr, "bench_formula: %s: %s\n", c.text, message(f.error()).c_str());
            return 1;
        }
        Table table;
        const FormulaProgram program(f.value(), table);
        const double ns = ns_per_evaluation(program, table, 1'000'000);
        std::printf("%-20s %2zu nodes  %6.1f ns per evaluation  (%s)\n", c.label, f->nodes().size(),
                    ns, c.text);
    }
    return 0;
}
