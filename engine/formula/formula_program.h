#pragma once

// Evaluating a formula many times against a running scene.
//
// A tree is compiled once per place of use: each variable is handed to the place's binder, which
// answers with a slot (any number it can later read quickly) or with "unknown", so evaluation
// never looks a name up. The program is a short list of stack instructions, with the parts that
// read no name computed in advance; evaluating it calls the reader once per variable read and
// allocates nothing.

#include "formula/formula.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vt::formula {

/// Turns the names a formula reads into slots, once, where the formula is used.
class FormulaBinder {
public:
    virtual ~FormulaBinder() = default;

    /// The slot that will give the value of `variable`, or nothing for a name this place cannot
    /// read (it then evaluates to NaN).
    virtual std::optional<std::uint32_t> bind(const FormulaVariable& variable) = 0;
};

/// Gives the current values of slots while a program runs.
class FormulaReader {
public:
    virtual ~FormulaReader() = default;

    /// The value of `slot` now, in SI units; NaN for "no value".
    virtual double value(std::uint32_t slot) const = 0;
};

/// The approximate "=" of formulas: with M the larger of |a| and |b|, a and b agree within 0.001·M
/// when M ≥ 1 and within 0.001 otherwise. Equal infinities agree; NaN agrees with nothing.
bool approximately_equal(double a, double b);

/// A formula (or one subtree of it) compiled against one place's names.
class FormulaProgram {
public:
    /// An empty program, which evaluates to NaN.
    FormulaProgram() = default;

    /// Compiles the whole of `formula`.
    FormulaProgram(const Formula& formula, FormulaBinder& binder);

    /// Compiles the subtree of `formula` rooted at `root`.
    FormulaProgram(const Formula& formula, NodeIndex root, FormulaBinder& binder);

    /// The value now. Never fails: unknown names and undefined arithmetic give NaN.
    double evaluate(const FormulaReader& reader) const;

    bool empty() const { return code_.empty(); }

private:
    enum class Op : std::uint8_t;

    struct Instruction {
        Op op;
        std::uint32_t arg; // a slot, or where a short-circuit jumps to
        double number;
    };

    void compile(const Formula& formula, NodeIndex root, FormulaBinder& binder, bool fold);
    double run(double* stack, const FormulaReader& reader) const;
    double run_deep(const FormulaReader& reader) const;

    std::vector<Instruction> code_;
    std::uint32_t stack_depth_ = 0; // the most values the program holds at once
};

} // namespace vt::formula
