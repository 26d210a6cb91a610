/*
 * Puts a FormulaError into words in two steps: message_key chooses a template by the error's kind,
 * and message copies that template while it fills in the text and the count. The template is also
 * the key for translation, so a changed word here no longer matches the old key.
 */
#include "formula/formula_error.h"

#include <string_view>

namespace vt::formula {

std::string message_key(const FormulaError& error) {
    switch (error.kind) {
    case FormulaErrorKind::Empty:
        return "Write a formula";
    case FormulaErrorKind::Unexpected:
        return error.text.empty() ? "The formula ends too soon" : "Unexpected “%@”";
    case FormulaErrorKind::UnknownName:
        return "Unknown name “%@”";
    case FormulaErrorKind::UnknownFunction:
        return "Unknown function “%@”";
    case FormulaErrorKind::ArgumentCount:
        return error.count == 1 ? "%@ takes %lld value" : "%@ takes %lld values";
    case FormulaErrorKind::NotABodyQuantity:
        return "“%@” is not a quantity of a body";
    case FormulaErrorKind::UnknownBody:
        return "No body is called “%@”";
    case FormulaErrorKind::UnknownPart:
        return "No circuit part is called “%@”";
    case FormulaErrorKind::NotAPartQuantity:
        return "“%@” is not a quantity of a circuit part";
    }
    return "Write a formula";
}

std::string message(const FormulaError& error) {
    const std::string key = message_key(error);
    std::string out;
    out.reserve(key.size() + error.text.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        const std::string_view rest = std::string_view(key).substr(i);
        if (rest.starts_with("%@")) {
            // The text goes straight to the output and is not scanned again, so a "%@" inside a
            // name stays as typed.
            out += error.text;
            // The loop's own step skips the other character of the placeholder.
            i += 1;
        } else if (rest.starts_with("%lld")) {
            out += std::to_string(error.count);
            i += 3;
        } else {
            out += key[i];
        }
    }
    return out;
}

} // namespace vt::formula
