#include "formula/formula_program.h"

#include <cmath>
#include <limits>

namespace vt::formula {

// A stack machine whose top value lives in a register. Arithmetic and comparisons come in three
// forms: on the two top values, with a constant as the right operand (…C), and with a slot as
// the right operand (…S); the last two save an instruction for the commonest shapes ("x - 0.3",
// "4*Ball.vy", "F > 30").
enum class FormulaProgram::Op : std::uint8_t {
    Push,
    Load,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    AddC,
    SubtractC,
    MultiplyC,
    DivideC,
    PowerC,
    AddS,
    SubtractS,
    MultiplyS,
    DivideS,
    PowerS,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Equal,
    LessC,
    GreaterC,
    LessEqualC,
    GreaterEqualC,
    EqualC,
    LessS,
    GreaterS,
    LessEqualS,
    GreaterEqualS,
    EqualS,
    Not,
    AndTest, // after the first operand: 0 or NaN settles "and" and jumps past the second
    OrTest,  // after the first operand: non-zero or NaN settles "or" and jumps past the second
    Truth,   // after the second operand: 1, 0 or NaN
    Sin,
    Cos,
    Tan,
    Asin,
    Acos,
    Atan,
    Atan2,
    Sqrt,
    Abs,
    Exp,
    Ln,
    Log,
    Floor,
    Ceil,
    Round,
    Sign,
    Min,
    Max,
    Step,
    If,
};

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Values a program holds at once without touching the heap; deeper programs (long chains of
// powers or brackets nested to the right) use a vector.
constexpr std::uint32_t inline_stack = 32;

// Reads nothing: the parts of a formula computed in advance read no name.
class NoNames : public FormulaReader {
public:
    double value(std::uint32_t) const override { return nan; }
};

class NoBinding : public FormulaBinder {
public:
    std::optional<std::uint32_t> bind(const FormulaVariable&) override { return std::nullopt; }
};

} // namespace

bool approximately_equal(double a, double b) {
    if (a == b) {
        return true;
    }
    // An infinity is near nothing but itself (the tolerance would grow without bound).
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return false;
    }
    const double larger = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= 0.001 * (larger >= 1 ? larger : 1.0);
}

FormulaProgram::FormulaProgram(const Formula& formula, FormulaBinder& binder)
    : FormulaProgram(formula, formula.root(), binder) {}

FormulaProgram::FormulaProgram(const Formula& formula, NodeIndex root, FormulaBinder& binder) {
    compile(formula, root, binder, true);
}

// The nodes of a subtree already stand in evaluation order, children first, so the code is one
// pass over them. "and" and "or" get a test after their first operand whose jump is filled in
// when the operator itself is reached. With `fold`, each largest part that reads no name is
// evaluated here and becomes one constant.
void FormulaProgram::compile(const Formula& formula, NodeIndex root, FormulaBinder& binder,
                             bool fold) {
    static_assert(static_cast<int>(Op::Power) - static_cast<int>(Op::Add) ==
                  static_cast<int>(BinaryOp::Power));
    static_assert(static_cast<int>(Op::Equal) - static_cast<int>(Op::Less) ==
                  static_cast<int>(CompareOp::Equal));
    static_assert(static_cast<int>(Op::If) - static_cast<int>(Op::Sin) ==
                  static_cast<int>(Function::If));
    constexpr int forms = 5; // operators per group: AddC is Add + 5, AddS is Add + 10
    const NodeIndex start = formula.node(root).start;
    const std::size_t span = root - start + 1;
    constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> test_after(span, none); // node -> the "and"/"or" it opens
    std::vector<std::uint32_t> test_at(span, none);    // "and"/"or" node -> its test
    std::vector<std::uint32_t> code_at(span, 0);       // node -> where its own code starts
    std::vector<std::uint32_t> parent(span, none);
    std::vector<bool> constant(span, false);
    for (NodeIndex i = start; i <= root; ++i) {
        const Node& n = formula.node(i);
        bool reads_nothing = n.kind != NodeKind::Variable;
        for (std::uint8_t c = 0; c < n.count; ++c) {
            parent[n.children[c] - start] = i;
            reads_nothing = reads_nothing && constant[n.children[c] - start];
        }
        constant[i - start] = reads_nothing;
        if (n.kind == NodeKind::Logic && n.logic_op() != LogicOp::Not) {
            test_after[n.children[0] - start] = i;
        }
    }
    code_.reserve(span + span / 4);
    std::int64_t depth = 0;
    const auto emit = [&](Op op, int change, std::uint32_t arg = 0, double number = 0) {
        code_.push_back({op, arg, number});
        depth += change;
        if (depth > static_cast<std::int64_t>(stack_depth_)) {
            stack_depth_ = static_cast<std::uint32_t>(depth);
        }
    };
    // An operator whose right operand is a lone constant or slot takes it in. One whose left
    // operand is a lone constant takes that in when the operator allows swapping its operands
    // ("10*sin(t)", "2 < x"): the constant's push is removed and later jumps move back by one.
    const auto emit_operator = [&](const Node& n, Op first) {
        Instruction& last = code_.back();
        if (last.op == Op::Push || last.op == Op::Load) {
            const int form = last.op == Op::Push ? forms : 2 * forms;
            last.op = static_cast<Op>(static_cast<int>(first) + form + n.op);
            --depth;
            return;
        }
        const std::uint32_t left_at = code_at[formula.node(n.children[0]).start - start];
        const std::uint32_t right_at = code_at[formula.node(n.children[1]).start - start];
        const bool swappable = n.kind == NodeKind::Compare || n.binary_op() == BinaryOp::Add ||
                               n.binary_op() == BinaryOp::Multiply;
        if (swappable && right_at == left_at + 1 && code_[left_at].op == Op::Push) {
            const double left_value = code_[left_at].number;
            code_.erase(code_.begin() + left_at);
            for (std::size_t k = left_at; k < code_.size(); ++k) {
                if (code_[k].op == Op::AndTest || code_[k].op == Op::OrTest) {
                    --code_[k].arg;
                }
            }
            int op = n.op;
            if (n.kind == NodeKind::Compare) { // c < x is x > c
                constexpr CompareOp mirrored[] = {CompareOp::Greater, CompareOp::Less,
                                                  CompareOp::GreaterEqual, CompareOp::LessEqual,
                                                  CompareOp::Equal};
                op = static_cast<int>(mirrored[n.op]);
            }
            --depth;
            emit(static_cast<Op>(static_cast<int>(first) + forms + op), 0, 0, left_value);
            return;
        }
        emit(static_cast<Op>(static_cast<int>(first) + n.op), -1);
    };
    for (NodeIndex i = start; i <= root; ++i) {
        const Node& n = formula.node(i);
        code_at[i - start] = static_cast<std::uint32_t>(code_.size());
        switch (n.kind) {
        case NodeKind::Number:
            emit(Op::Push, 1, 0, n.number);
            break;
        case NodeKind::Variable:
            if (const std::optional<std::uint32_t> slot = binder.bind(formula.variable(n))) {
                emit(Op::Load, 1, *slot);
            } else {
                emit(Op::Push, 1, 0, nan);
            }
            break;
        case NodeKind::Negate:
            emit(Op::Negate, 0);
            break;
        case NodeKind::Binary:
            emit_operator(n, Op::Add);
            break;
        case NodeKind::Compare:
            emit_operator(n, Op::Less);
            break;
        case NodeKind::Logic:
            if (n.logic_op() == LogicOp::Not) {
                emit(Op::Not, 0);
            } else {
                emit(Op::Truth, 0);
                code_[test_at[i - start]].arg = static_cast<std::uint32_t>(code_.size());
            }
            break;
        case NodeKind::Call:
            emit(static_cast<Op>(static_cast<int>(Op::Sin) + n.op), 1 - n.count);
            break;
        }
        const bool whole_constant_part =
            constant[i - start] && (i == root || !constant[parent[i - start] - start]);
        if (fold && whole_constant_part && n.kind != NodeKind::Number) {
            FormulaProgram part;
            NoBinding no_binding;
            part.compile(formula, i, no_binding, false);
            const double value = part.evaluate(NoNames());
            // The part left one value, as the push that replaces it does.
            code_.resize(code_at[n.start - start]);
            code_.push_back({Op::Push, 0, value});
        }
        if (const std::uint32_t logic = test_after[i - start]; logic != none) {
            const bool is_and = formula.node(logic).logic_op() == LogicOp::And;
            test_at[logic - start] = static_cast<std::uint32_t>(code_.size());
            emit(is_and ? Op::AndTest : Op::OrTest, -1);
        }
    }
}

double FormulaProgram::evaluate(const FormulaReader& reader) const {
    if (code_.empty()) {
        return nan;
    }
    if (stack_depth_ >= inline_stack) {
        return run_deep(reader);
    }
    double stack[inline_stack];
    return run(stack, reader);
}

double FormulaProgram::run_deep(const FormulaReader& reader) const {
    std::vector<double> stack(stack_depth_ + 1);
    return run(stack.data(), reader);
}

// `top` is the value on top; `below` points one past the values under it. A push stores the old
// top first, so the first push of a program stores a value nobody reads.
double FormulaProgram::run(double* below, const FormulaReader& reader) const {
    double top = nan;
    const Instruction* code = code_.data();
    const std::size_t size = code_.size();
    for (std::size_t pc = 0; pc < size; ++pc) {
        const Instruction& in = code[pc];
        switch (in.op) {
        case Op::Push:
            *below++ = top;
            top = in.number;
            break;
        case Op::Load:
            *below++ = top;
            top = reader.value(in.arg);
            break;
        case Op::Negate:
            top = -top;
            break;
        case Op::Add:
            top = *--below + top;
            break;
        case Op::Subtract:
            top = *--below - top;
            break;
        case Op::Multiply:
            top = *--below * top;
            break;
        case Op::Divide:
            top = *--below / top;
            break;
        case Op::Power:
            top = std::pow(*--below, top);
            break;
        case Op::AddC:
            top += in.number;
            break;
        case Op::SubtractC:
            top -= in.number;
            break;
        case Op::MultiplyC:
            top *= in.number;
            break;
        case Op::DivideC:
            top /= in.number;
            break;
        case Op::PowerC:
            top = std::pow(top, in.number);
            break;
        case Op::AddS:
            top += reader.value(in.arg);
            break;
        case Op::SubtractS:
            top -= reader.value(in.arg);
            break;
        case Op::MultiplyS:
            top *= reader.value(in.arg);
            break;
        case Op::DivideS:
            top /= reader.value(in.arg);
            break;
        case Op::PowerS:
            top = std::pow(top, reader.value(in.arg));
            break;
        case Op::Less:
            top = *--below < top ? 1.0 : 0.0;
            break;
        case Op::Greater:
            top = *--below > top ? 1.0 : 0.0;
            break;
        case Op::LessEqual:
            top = *--below <= top ? 1.0 : 0.0;
            break;
        case Op::GreaterEqual:
            top = *--below >= top ? 1.0 : 0.0;
            break;
        case Op::Equal:
            top = approximately_equal(*--below, top) ? 1.0 : 0.0;
            break;
        case Op::LessC:
            top = top < in.number ? 1.0 : 0.0;
            break;
        case Op::GreaterC:
            top = top > in.number ? 1.0 : 0.0;
            break;
        case Op::LessEqualC:
            top = top <= in.number ? 1.0 : 0.0;
            break;
        case Op::GreaterEqualC:
            top = top >= in.number ? 1.0 : 0.0;
            break;
        case Op::EqualC:
            top = approximately_equal(top, in.number) ? 1.0 : 0.0;
            break;
        case Op::LessS:
            top = top < reader.value(in.arg) ? 1.0 : 0.0;
            break;
        case Op::GreaterS:
            top = top > reader.value(in.arg) ? 1.0 : 0.0;
            break;
        case Op::LessEqualS:
            top = top <= reader.value(in.arg) ? 1.0 : 0.0;
            break;
        case Op::GreaterEqualS:
            top = top >= reader.value(in.arg) ? 1.0 : 0.0;
            break;
        case Op::EqualS:
            top = approximately_equal(top, reader.value(in.arg)) ? 1.0 : 0.0;
            break;
        case Op::Not:
            // A NaN operand gives NaN before any other rule.
            if (!std::isnan(top)) {
                top = top == 0 ? 1.0 : 0.0;
            }
            break;
        case Op::AndTest:
            // NaN settles it as NaN, 0 as 0; otherwise the second operand decides.
            if (std::isnan(top) || top == 0) {
                top = top == 0 ? 0.0 : top;
                pc = in.arg - 1;
            } else {
                top = *--below;
            }
            break;
        case Op::OrTest:
            if (std::isnan(top) || top != 0) {
                top = std::isnan(top) ? top : 1.0;
                pc = in.arg - 1;
            } else {
                top = *--below;
            }
            break;
        case Op::Truth:
            if (!std::isnan(top)) {
                top = top != 0 ? 1.0 : 0.0;
            }
            break;
        case Op::Sin:
            top = std::sin(top);
            break;
        case Op::Cos:
            top = std::cos(top);
            break;
        case Op::Tan:
            top = std::tan(top);
            break;
        case Op::Asin:
            top = std::asin(top);
            break;
        case Op::Acos:
            top = std::acos(top);
            break;
        case Op::Atan:
            top = std::atan(top);
            break;
        case Op::Atan2:
            top = std::atan2(*--below, top);
            break;
        case Op::Sqrt:
            top = std::sqrt(top);
            break;
        case Op::Abs:
            top = std::fabs(top);
            break;
        case Op::Exp:
            top = std::exp(top);
            break;
        case Op::Ln:
            top = std::log(top);
            break;
        case Op::Log:
            top = std::log10(top);
            break;
        case Op::Floor:
            top = std::floor(top);
            break;
        case Op::Ceil:
            top = std::ceil(top);
            break;
        case Op::Round:
            top = std::round(top); // halves away from zero
            break;
        case Op::Sign:
            top = top > 0 ? 1.0 : (top < 0 ? -1.0 : 0.0);
            break;
        case Op::Min: {
            const double first = *--below;
            top = top < first ? top : first;
            break;
        }
        case Op::Max: {
            const double first = *--below;
            top = top >= first ? top : first;
            break;
        }
        case Op::Step:
            top = top >= 0 ? 1.0 : 0.0;
            break;
        case Op::If: {
            // Every argument is already evaluated; any value but 0 is true, NaN included.
            const double then = *--below;
            const double test = *--below;
            top = test != 0 ? then : top;
            break;
        }
        }
    }
    return top;
}

} // namespace vt::formula
