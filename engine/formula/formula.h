#pragma once

// A formula of the scene's one expression language, parsed once into a tree.
//
// The tree is a flat array in which every node follows its children and every subtree occupies
// one contiguous run ending at its root. Nothing walks it recursively, so a formula of any length
// is safe to copy, compile and destroy; the parser bounds nesting so that it is safe to build.

#include "formula/formula_error.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::formula {

/// The deepest nesting of brackets, signs, "not"s and powers the parser accepts; deeper text is
/// `Unexpected` at the token that goes too deep. A level takes under 256 bytes of the engine
/// module's stack (the deepest formula parses within 64 KiB of its 4 MiB), so hostile text
/// cannot overflow it.
inline constexpr int max_nesting = 256;

/// What a node is.
enum class NodeKind : std::uint8_t {
    Number,   ///< a literal or a named constant (`number`)
    Variable, ///< a name looked up at evaluation (`variable`)
    Negate,   ///< its one child with the sign changed
    Binary,   ///< arithmetic on two children (`binary_op`)
    Compare,  ///< 1 or 0 from comparing two children (`compare_op`)
    Logic,    ///< "and", "or" (two children) or "not" (one)
    Call,     ///< a function of its children (`function`)
};

enum class BinaryOp : std::uint8_t { Add, Subtract, Multiply, Divide, Power };

enum class CompareOp : std::uint8_t { Less, Greater, LessEqual, GreaterEqual, Equal };

enum class LogicOp : std::uint8_t { And, Or, Not };

/// The functions of the language; `function_arity` gives the number of values each takes.
enum class Function : std::uint8_t {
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

/// The function called `name` ("sin", "atan2", "if"), if the language has one.
std::optional<Function> function_named(std::string_view name);

/// How many values `f` takes: 1, 2 (atan2, min, max) or 3 (if).
int function_arity(Function f);

/// Index of a node in its formula.
using NodeIndex = std::uint32_t;

/// One node of a tree; children come before their parent.
struct Node {
    NodeKind kind = NodeKind::Number;
    std::uint8_t op = 0;    ///< the BinaryOp, CompareOp, LogicOp or Function, by kind
    std::uint8_t count = 0; ///< the number of children (of a Variable: 0)
    NodeIndex start = 0;    ///< the first node of this node's subtree (itself for a leaf)
    std::array<NodeIndex, 3> children{}; ///< of a Variable: children[0] indexes `variables()`
    double number = 0;                   ///< of a Number: its value

    BinaryOp binary_op() const { return static_cast<BinaryOp>(op); }

    CompareOp compare_op() const { return static_cast<CompareOp>(op); }

    LogicOp logic_op() const { return static_cast<LogicOp>(op); }

    Function function() const { return static_cast<Function>(op); }

    bool operator==(const Node&) const = default;
};

/// A name a formula reads: `Ball.vx` has body "Ball" and name "vx"; `t` has no body. Quantities of
/// a body are stored under their own names ("θ" and "theta" as "angle", "ω" as "omega"). A
/// circuit part's quantity is read the same way: `[Bulb 1].I` has body "Bulb 1" and name "I";
/// `reads_part` tells the two apart.
struct FormulaVariable {
    std::optional<std::string> body;
    std::string name;

    bool operator==(const FormulaVariable&) const = default;
};

/// Whether `v` reads a quantity of a circuit part ("V", "I" or "P" after a name) rather than of a
/// body.
bool reads_part(const FormulaVariable& v);

/// Bare names before body quantities, then by body and name in byte order.
bool operator<(const FormulaVariable& a, const FormulaVariable& b);

class FormulaResult;

/// A parsed formula: the text as written and its tree.
class Formula {
public:
    /// The text as written.
    const std::string& source() const { return source_; }

    /// All nodes, children before parents; the root is the last.
    std::span<const Node> nodes() const { return nodes_; }

    NodeIndex root() const { return static_cast<NodeIndex>(nodes_.size() - 1); }

    const Node& node(NodeIndex i) const { return nodes_[i]; }

    /// The variable a Variable node reads.
    const FormulaVariable& variable(const Node& n) const {
        assert(n.kind == NodeKind::Variable);
        return variables_[n.children[0]];
    }

    /// Every variable occurrence, in the order the text names them (repeats included).
    std::span<const FormulaVariable> occurrences() const { return variables_; }

    /// Where an occurrence stands in `source()`, in bytes: for a body quantity, where the body's
    /// name starts.
    std::size_t occurrence_offset(std::size_t i) const { return offsets_[i]; }

    /// Where an occurrence's quantity stands in `source()`, in bytes (after the "."); for a bare
    /// name, where the name starts.
    std::size_t quantity_offset(std::size_t i) const { return quantity_offsets_[i]; }

private:
    friend class FormulaParser;

    Formula() = default; // only the parser makes formulas, so every one has a root

    std::string source_;
    std::vector<Node> nodes_;
    std::vector<FormulaVariable> variables_;
    std::vector<std::size_t> offsets_;
    std::vector<std::size_t> quantity_offsets_;
};

/// A `Formula` or the `FormulaError` that stopped it. Reading the formula of a failure asserts.
class [[nodiscard]] FormulaResult {
public:
    FormulaResult(Formula formula) : formula_(std::move(formula)) {}

    FormulaResult(FormulaError error) : error_(std::move(error)) {}

    bool ok() const { return formula_.has_value(); }

    explicit operator bool() const { return ok(); }

    const Formula& value() const& {
        assert(ok());
        return *formula_;
    }

    Formula&& value() && {
        assert(ok());
        return std::move(*formula_);
    }

    const Formula& operator*() const& { return value(); }

    const Formula* operator->() const { return &value(); }

    const FormulaError& error() const {
        assert(!ok());
        return error_;
    }

private:
    std::optional<Formula> formula_;
    FormulaError error_;
};

/// Parses `text`. Needs no scene: names are only read, not looked up, so "Name.V" parses whether
/// the name is a circuit part or not. Fails with Empty, Unexpected, UnknownFunction,
/// ArgumentCount or NotABodyQuantity (a quantity that neither a body nor a part has); never traps,
/// whatever the text.
FormulaResult parse_formula(std::string_view text);

/// The distinct variables `f` reads, sorted.
std::vector<FormulaVariable> variables_of(const Formula& f);

/// The distinct body names `f` mentions, sorted by bytes: the names before a quantity of a body,
/// not those before a part's "V", "I" or "P".
std::vector<std::string> body_names_of(const Formula& f);

/// The distinct circuit part names `f` mentions (before "V", "I" or "P"), sorted by bytes.
std::vector<std::string> part_names_of(const Formula& f);

} // namespace vt::formula
