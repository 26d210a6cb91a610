// libFuzzer target for the formula language: any bytes are parsed, checked against a small
// scene, compiled and evaluated, and read as a meter condition. Nothing may crash, and every
// message must be UTF-8 that names a place inside the text.

#include "formula/formula.h"
#include "formula/formula_condition.h"
#include "formula/formula_names.h"
#include "formula/formula_program.h"
#include "formula/formula_text.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using namespace vt::formula;

// Traps instead of using assert, so the check also stops the run in a build with NDEBUG, and
// libFuzzer reports the signal as a crash.
void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// Ends on any input: before the end of the text read_char covers at least one byte. Empty text
// passes.
bool is_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const TextChar c = read_char(text, at);
        if (!c.valid) {
            return false;
        }
        at = c.end;
    }
    return true;
}

// Binds every other name and reads values that include the awkward ones.
class Scene : public FormulaBinder, public FormulaReader {
public:
    explicit Scene(std::uint8_t seed) : seed_(seed) {}

    // The counter advances for refused names too, so answers alternate: with seed 0, slot 0 is
    // refused and slot 1 bound. It is never reset, so programs built later from the same scene
    // carry on the numbering.
    std::optional<std::uint32_t> bind(const FormulaVariable&) override {
        const std::uint32_t slot = next_++;
        if ((slot + seed_) % 2 == 0) {
            return std::nullopt;
        }
        return slot;
    }

    double value(std::uint32_t slot) const override {
        const double values[] = {0.0,
                                 1.0,
                                 -2.5,
                                 1e308,
                                 -0.0,
                                 std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 3e-320};
        return values[(slot + seed_) % 8];
    }

private:
    std::uint8_t seed_;
    std::uint32_t next_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view bodies[] = {"Ball", "Circle 1", "Σώμα"};
    const std::string_view variables[] = {"k", "m2"};
    // The length picks the place, so an input replays identically: 7 bytes give place 1.
    const NameScope scope{bodies, variables, static_cast<FormulaPlace>(size % 3)};

    const FormulaResult parsed = parse_formula(text);
    const FormulaResult checked = check_formula(text, scope);
    // Checking may reject what parses, but never the reverse.
    require(parsed.ok() || !checked.ok());
    for (const FormulaResult* r : {&parsed, &checked}) {
        if (!r->ok()) {
            const std::string m = message(r->error());
            require(!m.empty() && is_utf8(m));
            require(is_utf8(assistant_message(r->error(), scope)));
            // Positions count characters, not bytes: "θ" alone is two bytes but allows only 0 and
            // 1, where 1 is the end of the text.
            require(r->error().position <= count_chars(text, text.size()));
        }
    }
    // Only a parse failure stops here; a formula that merely fails the check is still compiled and
    // evaluated.
    if (!parsed.ok()) {
        return 0;
    }
    const Formula& f = parsed.value();
    require(f.source() == text);
    variables_of(f);
    body_names_of(f);

    // Empty input has no first byte to read.
    Scene scene(size > 0 ? data[0] : 0);
    const FormulaProgram program(f, scene);
    program.evaluate(scene);
    const Node& root = f.node(f.root());
    // Compiles each direct operand as a program of its own; a root without children skips this.
    for (std::uint8_t c = 0; c < root.count; ++c) {
        FormulaProgram(f, root.children[c], scene).evaluate(scene);
    }
    if (const std::optional<FormulaCondition> reading =
            MeterCondition(text, scene).analyse(scene)) {
        // A condition that holds and can cross must carry its gap, which the meter latch uses to
        // place the catch.
        require(!reading->holds || reading->gap.has_value() || !reading->can_cross);
        // The latch's tolerance is 1 % of this size, so it never falls below 0.01.
        require(reading->size >= 1);
    }
    return 0;
}
