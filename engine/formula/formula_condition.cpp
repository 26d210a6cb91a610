/*
 * Turns condition text into something that can be tested at a moment of the run. read_condition
 * hands back the parsed tree, while MeterCondition splits the tree and compiles its pieces once,
 * then evaluates them on each analyse call.
 */
#include "formula/formula_condition.h"

namespace vt::formula {

std::optional<Formula> read_condition(std::string_view text) {
    FormulaResult parsed = parse_formula(text);
    if (!parsed) {
        return std::nullopt;
    }
    return std::move(parsed).value();
}

MeterCondition::MeterCondition(std::string_view text, FormulaBinder& binder) {
    const FormulaResult parsed = parse_formula(text);
    if (!parsed) {
        // The shape stays Unreadable, so analyse gives no reading.
        return;
    }
    const Formula& f = parsed.value();
    NodeIndex main = f.root();
    const Node& root = f.node(main);
    // Only an "and" at the root with a comparison on its right is split: "t > 6 and Box.vx = 0"
    // gives the guard t > 6, whereas "t > 6 and 1" is compiled whole.
    if (root.kind == NodeKind::Logic && root.logic_op() == LogicOp::And &&
        f.node(root.children[1]).kind == NodeKind::Compare) {
        guard_ = FormulaProgram(f, root.children[0], binder);
        main = root.children[1];
    }
    const Node& comparison = f.node(main);
    if (comparison.kind == NodeKind::Compare) {
        shape_ = Shape::Comparison;
        op_ = comparison.compare_op();
        left_ = FormulaProgram(f, comparison.children[0], binder);
        right_ = FormulaProgram(f, comparison.children[1], binder);
    } else {
        shape_ = Shape::Other;
        whole_ = FormulaProgram(f, binder);
    }
}

std::optional<FormulaCondition> MeterCondition::analyse(const FormulaReader& reader) const {
    FormulaCondition c;
    switch (shape_) {
    case Shape::Unreadable:
        return std::nullopt;
    case Shape::Other: {
        const double value = whole_.evaluate(reader);
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        c.holds = value != 0;
        return c;
    }
    case Shape::Comparison:
        break;
    }
    bool guard = true;
    if (!guard_.empty()) {
        const double value = guard_.evaluate(reader);
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        guard = value != 0;
    }
    const double a = left_.evaluate(reader);
    const double b = right_.evaluate(reader);
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return std::nullopt;
    }
    c.gap = a - b;
    // The floor of 1 keeps the equality tolerance from shrinking to nothing when both sides are
    // near zero.
    c.size = std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
    c.is_equality = op_ == CompareOp::Equal;
    c.can_cross = guard;
    bool met = false;
    switch (op_) {
    case CompareOp::Less:
        met = a < b;
        break;
    case CompareOp::Greater:
        met = a > b;
        break;
    case CompareOp::LessEqual:
        met = a <= b;
        break;
    case CompareOp::GreaterEqual:
        met = a >= b;
        break;
    case CompareOp::Equal:
        // Equality is relative to the size: 7 against 7.005 differs by 0.005, within 0.001 ×
        // 7.005, so it is met.
        met = std::fabs(a - b) <= 0.001 * c.size;
        break;
    }
    // A false guard stops the condition from holding, but the gap is still reported.
    c.holds = met && guard;
    return c;
}

} // namespace vt::formula
