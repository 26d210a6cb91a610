#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace vt::teaching {

/// The English-to-Greek table the built-in scenes are written with. Keys match exactly (case,
/// spaces, typographic quotes). Empty means English throughout.
class TranslationTable {
public:
    /// Replaces the table with the JSON object of strings in `json`. Anything else (not JSON, not
    /// an object, a value that is not a string) empties the table: a table that cannot be read
    /// counts as none.
    void set(std::string_view json);

    /// The Greek text of `english`, or `english` itself when the table has no such key.
    std::string_view look_up(std::string_view english) const;

    bool empty() const { return table_.empty(); }

private:
    std::unordered_map<std::string, std::string> table_;
};

/// A value put into a text with placeholders: a text (%@), a whole number (%lld) or a number
/// (%g, %.2f).
using MessageValue = std::variant<std::string_view, std::int64_t, double>;

/// Puts `values` into `text` in order, or by number where the text numbers its placeholders
/// ("%2$@"): %@ a text, %lld a whole number, %.2f two decimals, %g the shortest of fixed and
/// exponent form, %% a percent sign. A placeholder without a matching value, or with a value of
/// the other kind, is left as it stands.
std::string fill_placeholders(std::string_view text, std::span<const MessageValue> values);

} // namespace vt::teaching
