/*
 * Reads the text of a formula into nodes by recursive descent, then hands back either the Formula
 * or one FormulaError. lex turns the bytes from a given offset into a Token without changing the
 * parser, and the parse functions look at current_ and move it on as they build nodes_. Operands
 * are stored before the node that uses them, so the root is the last node. Names are kept as
 * occurrences and left for the scene to settle; the functions at the end collect them, sorted and
 * without repeats.
 */
#include "formula/formula.h"
#include "formula/formula_quantity.h"
#include "formula/formula_text.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vt::formula {

namespace {

struct FunctionEntry {
    std::string_view name;
    Function function;
    // From 1 to 3 in the table: parse_call reads the first argument's node and has room for three.
    int arity;
};

constexpr FunctionEntry function_table[] = {
    {"sin", Function::Sin, 1},     {"cos", Function::Cos, 1},   {"tan", Function::Tan, 1},
    {"asin", Function::Asin, 1},   {"acos", Function::Acos, 1}, {"atan", Function::Atan, 1},
    {"atan2", Function::Atan2, 2}, {"sqrt", Function::Sqrt, 1}, {"abs", Function::Abs, 1},
    {"exp", Function::Exp, 1},     {"ln", Function::Ln, 1},     {"log", Function::Log, 1},
    {"floor", Function::Floor, 1}, {"ceil", Function::Ceil, 1}, {"round", Function::Round, 1},
    {"sign", Function::Sign, 1},   {"min", Function::Min, 2},   {"max", Function::Max, 2},
    {"step", Function::Step, 1},   {"if", Function::If, 3},
};

enum class Tok : std::uint8_t {
    End,
    Number,
    BadNumber,
    Name,      // unbracketed, not a keyword
    Bracketed, // "[...]"; the name is [inner_begin, inner_end)
    Unclosed,  // "[" without its "]"
    Invalid,   // a byte that is not UTF-8
    Open,
    Close,
    Comma,
    Semicolon,
    Plus,
    Minus,
    Times,
    Divide,
    Caret,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Equal,
    And,
    Or,
    Not,
    Other,
};

// begin and end are byte offsets into the text, and end is where the next lex starts. The inner
// range is set for words and for "[...]", number for number tokens.
struct Token {
    Tok kind = Tok::End;
    std::size_t begin = 0; // after any white space before it
    std::size_t end = 0;
    std::size_t inner_begin = 0;
    std::size_t inner_end = 0;
    double number = 0;
};

// Compares bytes, so case and accent count: "And" is an ordinary name, and each accepted Greek
// spelling is listed.
Tok keyword(std::string_view word) {
    if (word == "and" || word == "και" || word == "καί") {
        return Tok::And;
    }
    if (word == "or" || word == "ή") {
        return Tok::Or;
    }
    if (word == "not" || word == "όχι" || word == "οχι") {
        return Tok::Not;
    }
    return Tok::Name;
}

// The value of a number token (digits and "." characters, then optionally an exponent), or
// nothing when it does not read as a decimal number. Built without the locale's decimal point:
// the digits go to strtod as an integer with an exponent, which every locale reads the same way.
std::optional<double> decimal_value(std::string_view text) {
    // lex passes an "e" on only when a digit follows it, directly or after a sign, so the exponent
    // below is complete. Without one, e is npos and the mantissa is the whole text.
    std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    std::string digits;
    std::int64_t fraction = 0;
    bool point = false;
    for (char c : mantissa) {
        if (c == '.') {
            if (point) {
                return std::nullopt;
            }
            point = true;
        } else {
            if (point) {
                // Counts zeros after the point as well, though leading zeros are dropped from
                // digits: "0.05" gives digits "5" and fraction 2, hence 5e-2.
                ++fraction;
            }
            if (!digits.empty() || c != '0') {
                digits += c;
            }
        }
    }
    if (mantissa.size() == (point ? 1u : 0u)) {
        return std::nullopt; // "." alone has no digit
    }
    // Exponents far beyond any double saturate; the value is then 0 or infinite anyway.
    constexpr std::int64_t saturated = 1'000'000'000;
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        bool negative = false;
        std::size_t i = e + 1;
        if (text[i] == '+' || text[i] == '-') {
            negative = text[i] == '-';
            ++i;
        }
        for (; i < text.size(); ++i) {
            // Capped at each step, so a long row of digits cannot overflow the integer.
            exponent = std::min(saturated, exponent * 10 + (text[i] - '0'));
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    // All digits were zero, so the exponent does not matter; the steps below need a digit that is
    // not zero.
    if (digits.empty()) {
        return 0.0;
    }
    // Moves trailing zeros into the exponent: "1200" becomes digits "12" and exponent 2.
    std::size_t kept = digits.find_last_not_of('0') + 1;
    exponent += static_cast<std::int64_t>(digits.size() - kept) - fraction;
    digits.resize(kept);
    // The value is 0.digits times ten to this power: for "1200" 2 + 2 = 4, and 0.12 × 10^4. Above
    // 330 it is beyond the largest double, near 1.8e308, and below -400 it is under the smallest,
    // near 4.9e-324, so strtod is not needed.
    const std::int64_t order = static_cast<std::int64_t>(digits.size()) + exponent;
    if (order > 330) {
        return std::numeric_limits<double>::infinity();
    }
    if (order < -400) {
        return 0.0;
    }
    digits += 'e';
    digits += std::to_string(exponent);
    return std::strtod(digits.c_str(), nullptr);
}

} // namespace

std::optional<Function> function_named(std::string_view name) {
    for (const FunctionEntry& entry : function_table) {
        if (entry.name == name) {
            return entry.function;
        }
    }
    return std::nullopt;
}

int function_arity(Function f) {
    for (const FunctionEntry& entry : function_table) {
        if (entry.function == f) {
            return entry.arity;
        }
    }
    return 1;
}

// Goes by the spelling of the quantity alone, without a scene: "Ghost.V" reads a part even if none
// has that name.
bool reads_part(const FormulaVariable& v) {
    return v.body && part_quantity_named(v.name);
}

// Bare names come before names with a body, then order is by body and by name, in bytes.
// variables_of depends on it to bring equal entries together and to give errors a fixed order.
bool operator<(const FormulaVariable& a, const FormulaVariable& b) {
    if (a.body.has_value() != b.body.has_value()) {
        return !a.body.has_value();
    }
    if (a.body && *a.body != *b.body) {
        return *a.body < *b.body;
    }
    return a.name < b.name;
}

// Recursive descent, one function per level of binding from the loosest ("or") to the tightest
// (a primary). No exceptions: a failure is recorded once and every level returns at once.
class FormulaParser {
public:
    // Keeps a view, so the text must live until run returns; run copies it into the formula.
    explicit FormulaParser(std::string_view text) : text_(text) {}

    // Call it once: it moves the formula or the error out of the parser.
    FormulaResult run();

private:
    // Returned after a failure in place of a node, so callers must test failed_ before they use an
    // index with nodes_.
    static constexpr NodeIndex failed = std::numeric_limits<NodeIndex>::max();

    // Counts one level of nesting for as long as it lives.
    class Nest {
    public:
        explicit Nest(int& depth) : depth_(depth) { ++depth_; }

        ~Nest() { --depth_; }

        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        int& depth_;
    };

    std::size_t skip_space(std::size_t at) const;
    std::size_t scan_word(std::size_t at) const;
    bool body_dot_after(std::size_t at, bool need_name) const;
    Token lex(std::size_t at) const;
    Token lex_bracketed(std::size_t at) const;

    void advance() { current_ = lex(current_.end); }

    NodeIndex parse_or();
    NodeIndex parse_and();
    NodeIndex parse_not();
    NodeIndex parse_comparison();
    NodeIndex parse_additive();
    NodeIndex parse_multiplicative();
    NodeIndex parse_unary();
    NodeIndex parse_power();
    NodeIndex parse_primary();
    NodeIndex parse_name();
    NodeIndex parse_call(const Token& name, std::size_t open);
    NodeIndex parse_variable(std::size_t name_begin, std::string name, std::size_t after);

    NodeIndex leaf(Node n);
    NodeIndex parent(NodeKind kind, std::uint8_t op, NodeIndex a);
    NodeIndex parent(NodeKind kind, std::uint8_t op, NodeIndex a, NodeIndex b);

    NodeIndex fail(FormulaErrorKind kind, std::string text, std::size_t offset, int count = 0);
    NodeIndex fail_unexpected(const Token& token);

    std::string_view slice(std::size_t begin, std::size_t end) const {
        return text_.substr(begin, end - begin);
    }

    std::string_view text_;
    Token current_;
    Formula formula_;
    // Levels open at this moment: a long sum opens and closes one per term, so its length does not
    // count against max_nesting.
    int depth_ = 0;
    bool failed_ = false;
    FormulaError error_;
    // In bytes; run turns it into the character position of the error.
    std::size_t error_offset_ = 0;
};

std::size_t FormulaParser::skip_space(std::size_t at) const {
    while (at < text_.size()) {
        const TextChar c = read_char(text_, at);
        if (!c.valid || !is_space(c.code)) {
            break;
        }
        at = c.end;
    }
    return at;
}

// Takes characters that may continue a name and leaves it to the caller whether the first may
// start one. So the "1" of "Circle 1" is a word here. Returns `at` itself when nothing fits.
std::size_t FormulaParser::scan_word(std::size_t at) const {
    while (at < text_.size()) {
        const TextChar c = read_char(text_, at);
        if (!c.valid || !continues_name(c.code)) {
            break;
        }
        at = c.end;
    }
    return at;
}

// Whether a "." that makes the name before it a body comes next: not the start of a number
// ("x .5"), and, when `need_name`, followed by a quantity name.
bool FormulaParser::body_dot_after(std::size_t at, bool need_name) const {
    const std::size_t dot = skip_space(at);
    if (dot >= text_.size() || text_[dot] != '.') {
        return false;
    }
    if (!need_name) {
        // A dot at the very end counts, so that "Ball." is reported as ending too soon and not as
        // a stray dot.
        return dot + 1 >= text_.size() || !is_digit(static_cast<unsigned char>(text_[dot + 1]));
    }
    const TextChar next = read_char(text_, skip_space(dot + 1));
    return next.begin < next.end && next.valid && starts_name(next.code);
}

// Depends on the offset alone and leaves current_ as it is, so the parser can look ahead or start
// again from a chosen place.
Token FormulaParser::lex(std::size_t at) const {
    Token t;
    t.begin = skip_space(at);
    t.end = t.begin;
    if (t.begin >= text_.size()) {
        return t;
    }
    const TextChar c = read_char(text_, t.begin);
    t.end = c.end;
    if (!c.valid) {
        t.kind = Tok::Invalid;
        return t;
    }
    if (is_digit(c.code) || c.code == U'.') {
        std::size_t end = t.begin;
        // Takes digits and dots greedily, so "1.2.3" is one bad token and the error quotes it
        // whole.
        while (end < text_.size() &&
               (is_digit(static_cast<unsigned char>(text_[end])) || text_[end] == '.')) {
            ++end;
        }
        // An "e" belongs to the number when digits follow: "2e3" and "2e-3" are numbers, while
        // "2e" is the number 2 and then the name e.
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            std::size_t digits = end + 1;
            if (digits < text_.size() && (text_[digits] == '+' || text_[digits] == '-')) {
                ++digits;
            }
            if (digits < text_.size() && is_digit(static_cast<unsigned char>(text_[digits]))) {
                end = digits;
                while (end < text_.size() && is_digit(static_cast<unsigned char>(text_[end]))) {
                    ++end;
                }
            }
        }
        t.end = end;
        const std::optional<double> value = decimal_value(slice(t.begin, t.end));
        t.kind = value ? Tok::Number : Tok::BadNumber;
        t.number = value.value_or(0.0);
        return t;
    }
    if (starts_name(c.code)) {
        t.end = scan_word(t.begin);
        t.inner_begin = t.begin;
        t.inner_end = t.end;
        t.kind = keyword(slice(t.begin, t.end));
        return t;
    }
    const auto next_is = [&](char second) {
        return c.end < text_.size() && text_[c.end] == second;
    };
    switch (c.code) {
    case U'[':
        return lex_bracketed(t.begin);
    case U'(':
        t.kind = Tok::Open;
        break;
    case U')':
        t.kind = Tok::Close;
        break;
    case U',':
        t.kind = Tok::Comma;
        break;
    case U';':
        t.kind = Tok::Semicolon;
        break;
    case U'+':
        t.kind = Tok::Plus;
        break;
    case U'-':
    case U'−':
        t.kind = Tok::Minus;
        break;
    case U'*':
    case U'×':
    case U'·':
        t.kind = Tok::Times;
        break;
    case U'/':
    case U'÷':
        t.kind = Tok::Divide;
        break;
    case U'^':
        t.kind = Tok::Caret;
        break;
    case U'≤':
        t.kind = Tok::LessEqual;
        break;
    case U'≥':
        t.kind = Tok::GreaterEqual;
        break;
    case U'<':
    case U'>':
        if (next_is('=')) {
            t.kind = c.code == U'<' ? Tok::LessEqual : Tok::GreaterEqual;
            ++t.end;
        } else {
            t.kind = c.code == U'<' ? Tok::Less : Tok::Greater;
        }
        break;
    // One "=" and two mean the same, as a formula has no assignment.
    case U'=':
        t.kind = Tok::Equal;
        if (next_is('=')) {
            ++t.end;
        }
        break;
    case U'&':
    case U'|':
        if (next_is(static_cast<char>(c.code))) {
            t.kind = c.code == U'&' ? Tok::And : Tok::Or;
            ++t.end;
        } else {
            t.kind = Tok::Other;
        }
        break;
    case U'∧':
        t.kind = Tok::And;
        break;
    case U'∨':
        t.kind = Tok::Or;
        break;
    // There is no "!=": in "a != b" the "!" is left over after a and is reported as unexpected.
    case U'!':
    case U'¬':
        t.kind = Tok::Not;
        break;
    default:
        t.kind = Tok::Other;
        break;
    }
    return t;
}

// "[" runs to the next "]", over any character; white space at the two ends is not part of the
// name. Text that is not UTF-8 inside is reported where it stands.
Token FormulaParser::lex_bracketed(std::size_t at) const {
    Token t;
    t.begin = at;
    std::size_t i = at + 1;
    // A UTF-8 character has no byte equal to "]" but "]" itself, and i moves by whole characters,
    // so a byte comparison is enough.
    while (i < text_.size() && text_[i] != ']') {
        const TextChar c = read_char(text_, i);
        if (!c.valid) {
            t.kind = Tok::Invalid;
            t.begin = c.begin;
            t.end = c.end;
            return t;
        }
        i = c.end;
    }
    if (i >= text_.size()) {
        t.kind = Tok::Unclosed;
        t.end = text_.size();
        return t;
    }
    t.kind = Tok::Bracketed;
    t.end = i + 1;
    // Stops at the "]" at the latest, so for "[  ]" both inner ends are equal; parse_name refuses
    // that empty name.
    t.inner_begin = skip_space(at + 1);
    t.inner_end = i;
    while (t.inner_end > t.inner_begin) {
        // Step back over one character: find the start of the last one before inner_end.
        std::size_t back = t.inner_end - 1;
        while (back > t.inner_begin && (static_cast<unsigned char>(text_[back]) & 0xC0) == 0x80) {
            --back;
        }
        const TextChar c = read_char(text_, back);
        if (c.end != t.inner_end || !is_space(c.code)) {
            break;
        }
        t.inner_end = back;
    }
    return t;
}

// A leaf is its own whole subtree, so start is its own index.
NodeIndex FormulaParser::leaf(Node n) {
    n.start = static_cast<NodeIndex>(formula_.nodes_.size());
    formula_.nodes_.push_back(n);
    return n.start;
}

NodeIndex FormulaParser::parent(NodeKind kind, std::uint8_t op, NodeIndex a) {
    Node n;
    n.kind = kind;
    n.op = op;
    n.count = 1;
    n.start = formula_.nodes_[a].start;
    n.children[0] = a;
    formula_.nodes_.push_back(n);
    return static_cast<NodeIndex>(formula_.nodes_.size() - 1);
}

// Both operands are already stored, a before b, so the subtree fills nodes_ from a's start up to
// the new node without gaps. "1 + 2 * 3" gives the numbers at 0, 1 and 2, the product at 3 with
// start 1, and the sum at 4 with start 0.
NodeIndex FormulaParser::parent(NodeKind kind, std::uint8_t op, NodeIndex a, NodeIndex b) {
    Node n;
    n.kind = kind;
    n.op = op;
    n.count = 2;
    n.start = formula_.nodes_[a].start;
    n.children[0] = a;
    n.children[1] = b;
    formula_.nodes_.push_back(n);
    return static_cast<NodeIndex>(formula_.nodes_.size() - 1);
}

NodeIndex FormulaParser::fail(FormulaErrorKind kind, std::string text, std::size_t offset,
                              int count) {
    // Keeps the first failure; a later call while the levels return cannot replace it.
    if (!failed_) {
        failed_ = true;
        error_.kind = kind;
        error_.text = std::move(text);
        error_.count = count;
        error_offset_ = offset;
    }
    return failed;
}

NodeIndex FormulaParser::fail_unexpected(const Token& token) {
    switch (token.kind) {
    case Tok::End:
    case Tok::Unclosed: // a "]" is missing: the text ended before it
        return fail(FormulaErrorKind::Unexpected, {}, text_.size());
    case Tok::Invalid:
        return fail(FormulaErrorKind::Unexpected, "\uFFFD", token.begin);
    default:
        return fail(FormulaErrorKind::Unexpected, std::string(slice(token.begin, token.end)),
                    token.begin);
    }
}

FormulaResult FormulaParser::run() {
    formula_.source_ = std::string(text_);
    if (skip_space(0) >= text_.size()) {
        return FormulaError{FormulaErrorKind::Empty, {}, 0, 0};
    }
    current_ = lex(0);
    // The returned index is not needed: the root is the last node stored.
    parse_or();
    if (!failed_ && current_.kind != Tok::End) {
        // Only white space may follow the formula; the message quotes the first character left.
        const TextChar c = read_char(text_, current_.begin);
        fail(FormulaErrorKind::Unexpected,
             c.valid ? std::string(slice(c.begin, c.end)) : std::string("\uFFFD"), c.begin);
    }
    if (failed_) {
        error_.position = count_chars(text_, error_offset_);
        return std::move(error_);
    }
    return std::move(formula_);
}

// Groups to the left, "a or b or c" as (a or b) or c, and takes whole "and" chains as operands, so
// "a or b and c" is a or (b and c).
NodeIndex FormulaParser::parse_or() {
    NodeIndex left = parse_and();
    while (!failed_ && current_.kind == Tok::Or) {
        advance();
        const NodeIndex right = parse_and();
        if (failed_) {
            return failed;
        }
        left = parent(NodeKind::Logic, static_cast<std::uint8_t>(LogicOp::Or), left, right);
    }
    return left;
}

NodeIndex FormulaParser::parse_and() {
    NodeIndex left = parse_not();
    while (!failed_ && current_.kind == Tok::And) {
        advance();
        const NodeIndex right = parse_not();
        if (failed_) {
            return failed;
        }
        left = parent(NodeKind::Logic, static_cast<std::uint8_t>(LogicOp::And), left, right);
    }
    return left;
}

// Stands above comparison, so "not a < b" is not (a < b).
NodeIndex FormulaParser::parse_not() {
    if (current_.kind != Tok::Not) {
        return parse_comparison();
    }
    // A row of "not" calls this function again without going through parse_unary, so it is counted
    // here as well.
    const Nest nest(depth_);
    if (depth_ > max_nesting) {
        return fail_unexpected(current_);
    }
    advance();
    const NodeIndex operand = parse_not();
    if (failed_) {
        return failed;
    }
    return parent(NodeKind::Logic, static_cast<std::uint8_t>(LogicOp::Not), operand);
}

// One comparison at most: a second operator is left over and reported by the caller.
NodeIndex FormulaParser::parse_comparison() {
    // Operands are sums, without "not" or a second comparison: "1 < x < 3" stops at the second
    // "<", and "1 < x and x < 3" reads.
    const NodeIndex left = parse_additive();
    if (failed_) {
        return failed;
    }
    CompareOp op;
    switch (current_.kind) {
    case Tok::Less:
        op = CompareOp::Less;
        break;
    case Tok::Greater:
        op = CompareOp::Greater;
        break;
    case Tok::LessEqual:
        op = CompareOp::LessEqual;
        break;
    case Tok::GreaterEqual:
        op = CompareOp::GreaterEqual;
        break;
    case Tok::Equal:
        op = CompareOp::Equal;
        break;
    default:
        return left;
    }
    advance();
    const NodeIndex right = parse_additive();
    if (failed_) {
        return failed;
    }
    return parent(NodeKind::Compare, static_cast<std::uint8_t>(op), left, right);
}

// Each round makes the tree so far the left operand, so "8 - 3 - 2" is (8 - 3) - 2 = 3.
NodeIndex FormulaParser::parse_additive() {
    NodeIndex left = parse_multiplicative();
    while (!failed_ && (current_.kind == Tok::Plus || current_.kind == Tok::Minus)) {
        const BinaryOp op = current_.kind == Tok::Plus ? BinaryOp::Add : BinaryOp::Subtract;
        advance();
        const NodeIndex right = parse_multiplicative();
        if (failed_) {
            return failed;
        }
        left = parent(NodeKind::Binary, static_cast<std::uint8_t>(op), left, right);
    }
    return left;
}

NodeIndex FormulaParser::parse_multiplicative() {
    NodeIndex left = parse_unary();
    while (!failed_ && (current_.kind == Tok::Times || current_.kind == Tok::Divide)) {
        const BinaryOp op = current_.kind == Tok::Times ? BinaryOp::Multiply : BinaryOp::Divide;
        advance();
        const NodeIndex right = parse_unary();
        if (failed_) {
            return failed;
        }
        left = parent(NodeKind::Binary, static_cast<std::uint8_t>(op), left, right);
    }
    return left;
}

// Every way the grammar nests passes through here (brackets and calls reach it through their
// operands), so this is where nesting is counted.
NodeIndex FormulaParser::parse_unary() {
    const Nest nest(depth_);
    if (depth_ > max_nesting) {
        // Reported as an unexpected token, at the place where the limit was passed; it also bounds
        // the recursion, and so the stack.
        return fail_unexpected(current_);
    }
    if (current_.kind == Tok::Plus) {
        advance();
        return parse_unary();
    }
    if (current_.kind == Tok::Minus) {
        advance();
        const NodeIndex operand = parse_unary();
        if (failed_) {
            return failed;
        }
        return parent(NodeKind::Negate, 0, operand);
    }
    return parse_power();
}

// The exponent is a unary expression, so "2^-1" reads and "2^3^2" groups to the right, while a
// leading minus stays outside: "-2^2" is -(2^2).
NodeIndex FormulaParser::parse_power() {
    const NodeIndex base = parse_primary();
    if (failed_ || current_.kind != Tok::Caret) {
        return base;
    }
    advance();
    // Going back to parse_unary counts a level for each further exponent, so "2^2^2^..." is held
    // to max_nesting too.
    const NodeIndex exponent = parse_unary();
    if (failed_) {
        return failed;
    }
    return parent(NodeKind::Binary, static_cast<std::uint8_t>(BinaryOp::Power), base, exponent);
}

NodeIndex FormulaParser::parse_primary() {
    switch (current_.kind) {
    case Tok::Number: {
        Node n;
        // Read before advance, which overwrites current_.
        n.number = current_.number;
        advance();
        return leaf(n);
    }
    case Tok::Open: {
        advance();
        const NodeIndex inner = parse_or();
        if (failed_) {
            return failed;
        }
        if (current_.kind != Tok::Close) {
            return fail_unexpected(current_);
        }
        // Brackets shape the tree and leave no node of their own.
        advance();
        return inner;
    }
    case Tok::Name:
    case Tok::Bracketed:
        return parse_name();
    default:
        return fail_unexpected(current_);
    }
}

// A name is a function (before "("), a body (before "." and a quantity), a constant, or a bare
// name. Unbracketed, it may run over several words when the last is followed by "." and a
// quantity ("Circle 1.v"); a keyword ends it.
NodeIndex FormulaParser::parse_name() {
    // A copy, since parse_call moves current_ on and reads the name's offset after that.
    const Token token = current_;
    if (token.kind == Tok::Name) {
        const std::size_t open = skip_space(token.end);
        // Looks past white space, so "sin (x)" is a call too; a word before "(" is not tried as a
        // variable, and "k (2)" is an unknown function.
        if (open < text_.size() && text_[open] == '(') {
            return parse_call(token, open);
        }
        if (!body_dot_after(token.end, false)) {
            std::size_t word_end = token.end;
            while (true) {
                // Each round takes one more word and asks whether a dot and a quantity follow. For
                // "Circle 1.v" the first word is Circle, the second is 1, and ".v" after it makes
                // the name "Circle 1".
                const std::size_t word = skip_space(word_end);
                if (word == word_end) {
                    break;
                }
                const std::size_t end = scan_word(word);
                if (end == word || keyword(slice(word, end)) != Tok::Name) {
                    break;
                }
                word_end = end;
                if (body_dot_after(word_end, true)) {
                    std::string name;
                    // Joins the words with one space, however they were spaced, so "Circle   1.v"
                    // still matches the body "Circle 1".
                    for (std::size_t at = token.begin; at < word_end; at = skip_space(at)) {
                        const std::size_t stop = scan_word(at);
                        if (!name.empty()) {
                            name += ' ';
                        }
                        name += slice(at, stop);
                        at = stop;
                    }
                    return parse_variable(token.begin, std::move(name), word_end);
                }
            }
        }
    }
    if (token.kind == Tok::Bracketed && token.inner_begin == token.inner_end) {
        return fail(FormulaErrorKind::Unexpected, "]", token.end - 1);
    }
    // Also reached when no run of words led to a quantity: the first word is then a name by
    // itself, and the next is left in current_ for the caller.
    return parse_variable(token.begin, std::string(slice(token.inner_begin, token.inner_end)),
                          token.end);
}

NodeIndex FormulaParser::parse_variable(std::size_t name_begin, std::string name,
                                        std::size_t after) {
    FormulaVariable variable;
    std::size_t quantity_at = name_begin;
    if (body_dot_after(after, false)) {
        // The quantity: a word, or a bracketed name; anything else does not belong after ".".
        const std::size_t at = skip_space(skip_space(after) + 1);
        const TextChar first = read_char(text_, at);
        std::size_t end = 0;
        std::string_view written;
        if (first.valid && first.begin < first.end && starts_name(first.code)) {
            // Scanned as a plain word and not with lex, so a keyword after the dot is an unknown
            // quantity and not an operator.
            end = scan_word(at);
            written = slice(at, end);
        } else {
            const Token quantity = lex(at);
            if (quantity.kind != Tok::Bracketed) {
                return fail_unexpected(quantity);
            }
            end = quantity.end;
            written = slice(quantity.inner_begin, quantity.inner_end);
        }
        // Only a circuit part has "V", "I" and "P"; the scene decides later which the name is.
        const std::optional<BodyQuantity> known = body_quantity_named(written);
        const std::optional<PartQuantity> of_part = part_quantity_named(written);
        if (!known && !of_part) {
            return fail(FormulaErrorKind::NotABodyQuantity, std::string(written), at);
        }
        variable.body = std::move(name);
        // Stores the standard spelling, "omega" for a written "ω", so variables_of sees two
        // spellings as one.
        variable.name = known ? quantity_name(*known) : quantity_name(*of_part);
        quantity_at = at;
        current_ = lex(end);
    } else {
        current_ = lex(after);
        // The constants are fixed when parsed, so a scene variable of the same name is hidden.
        if (name == "pi" || name == "π" || name == "e") {
            Node n;
            n.number = name == "e" ? 2.718281828459045235 : 3.141592653589793238;
            return leaf(n);
        }
        variable.name = std::move(name);
    }
    Node n;
    n.kind = NodeKind::Variable;
    // For a variable, children[0] is an index into variables_ and not a node. It is taken before
    // the push, and the three lists grow together, so entry i of each belongs to one occurrence; a
    // name used twice has two.
    n.children[0] = static_cast<NodeIndex>(formula_.variables_.size());
    formula_.variables_.push_back(std::move(variable));
    formula_.offsets_.push_back(name_begin);
    formula_.quantity_offsets_.push_back(quantity_at);
    return leaf(n);
}

NodeIndex FormulaParser::parse_call(const Token& name, std::size_t open) {
    const std::string_view function_text = slice(name.begin, name.end);
    // Looked up before the values are read, so an unknown name is reported before errors inside
    // its brackets.
    const std::optional<Function> function = function_named(function_text);
    if (!function) {
        return fail(FormulaErrorKind::UnknownFunction, std::string(function_text), name.begin);
    }
    current_ = lex(open + 1);
    // Room for the largest arity in function_table.
    std::array<NodeIndex, 3> arguments{};
    std::size_t count = 0;
    if (current_.kind == Tok::Close) {
        advance();
    } else {
        while (true) {
            const NodeIndex argument = parse_or();
            if (failed_) {
                return failed;
            }
            // Values past the third are parsed and counted but not stored; the arity check then
            // refuses the call.
            if (count < arguments.size()) {
                arguments[count] = argument;
            }
            ++count;
            // "," and ";" mean the same; after either a value must follow, so "max(1,)" fails at
            // ")".
            if (current_.kind == Tok::Comma || current_.kind == Tok::Semicolon) {
                advance();
                continue;
            }
            if (current_.kind != Tok::Close) {
                return fail_unexpected(current_);
            }
            advance();
            break;
        }
    }
    const int arity = function_arity(*function);
    // Past this test count is at least 1 and at most 3, so arguments[0] below is a real node.
    if (count != static_cast<std::size_t>(arity)) {
        return fail(FormulaErrorKind::ArgumentCount, std::string(function_text), name.begin, arity);
    }
    Node n;
    n.kind = NodeKind::Call;
    n.op = static_cast<std::uint8_t>(*function);
    n.count = static_cast<std::uint8_t>(count);
    n.start = formula_.nodes_[arguments[0]].start;
    n.children = arguments;
    formula_.nodes_.push_back(n);
    return static_cast<NodeIndex>(formula_.nodes_.size() - 1);
}

FormulaResult parse_formula(std::string_view text) {
    return FormulaParser(text).run();
}

std::vector<FormulaVariable> variables_of(const Formula& f) {
    std::vector<FormulaVariable> out(f.occurrences().begin(), f.occurrences().end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

std::vector<std::string> names_before_quantities(const Formula& f, bool parts) {
    std::vector<std::string> out;
    for (const FormulaVariable& v : f.occurrences()) {
        // A name used with both kinds of quantity, as Ball in "Ball.V + Ball.x", is in the list
        // for parts and in the one for bodies.
        if (v.body && reads_part(v) == parts) {
            out.push_back(*v.body);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace

std::vector<std::string> body_names_of(const Formula& f) {
    return names_before_quantities(f, false);
}

std::vector<std::string> part_names_of(const Formula& f) {
    return names_before_quantities(f, true);
}

} // namespace vt::formula
