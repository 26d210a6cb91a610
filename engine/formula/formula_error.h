#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vt::formula {

/// Why a formula could not be read or does not fit its scene.
enum class FormulaErrorKind {
    Empty,            ///< the text is empty or all white space
    Unexpected,       ///< a token that does not fit where it stands; no token: the text ended
    UnknownName,      ///< a bare name the place of use cannot read
    UnknownFunction,  ///< a call of a function the language does not have
    ArgumentCount,    ///< a call with the wrong number of values
    NotABodyQuantity, ///< "Body.name" where the name is not a quantity of a body
    UnknownBody,      ///< "Body.quantity" where no body of the scene has that name
    UnknownPart,      ///< "Part.V" where neither a part nor a body of the scene has that name
    NotAPartQuantity, ///< "Part.x" where the name is a circuit part's and no body's
};

/// A failure to parse or check a formula: its kind and what it is about.
struct FormulaError {
    FormulaErrorKind kind = FormulaErrorKind::Empty;
    std::string text;         ///< the token, name, function or body the message names
    std::size_t position = 0; ///< where it stands, in characters from the start of the formula
    std::int64_t count = 0;   ///< for ArgumentCount: the number of values the function takes

    bool operator==(const FormulaError&) const = default;
};

/// The message's key in the translation table, with "%@" for `text` and "%lld" for `count`:
/// "Unexpected “%@”", "%@ takes %lld values" (with "value" when the count is 1).
std::string message_key(const FormulaError& error);

/// The English message with the text and count put in: "Unknown name “k”", "sin takes 1 value",
/// "The formula ends too soon".
std::string message(const FormulaError& error);

} // namespace vt::formula
