#pragma once

// The names a formula can read at its place of use, and checking a formula against a scene.

#include "formula/formula.h"
#include "formula/formula_quantity.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vt::formula {

/// What a place of use adds to the names every formula can read.
enum class FormulaPlace : std::uint8_t {
    Scene,      ///< no body of its own: a stop condition, a label
    Body,       ///< a body of its own, whose quantities bare names read (a force, a remove or
                ///< freeze condition, a meter on a body or point)
    Connection, ///< a connection's break condition: F (its force, N) and L (its length, m)
};

/// The names of the scene a formula is read against.
struct NameScope {
    std::span<const std::string_view> body_names;     ///< in document order
    std::span<const std::string_view> variable_names; ///< in document order
    FormulaPlace place = FormulaPlace::Scene;
    std::span<const std::string_view> part_names = {}; ///< the circuit's parts, then the gases
};

/// What a name reads, found in the fixed order: t and g; F and L of a connection; a scene
/// variable; a quantity of the place's own body; then Body.quantity, or Part.V, Part.I and Part.P
/// for a circuit part. Since a body has no "V", "I" or "P" and a part nothing else, a body and a
/// part of one name are both read: each by its own quantities.
struct NameTarget {
    enum class Kind : std::uint8_t {
        Unknown,  ///< not found: evaluates to NaN
        Time,     ///< t, s since the start of the run
        Gravity,  ///< g, size of the scene's gravity, m/s²
        Force,    ///< F, the force the connection carries, N
        Length,   ///< L, the connection's length, m
        Variable, ///< the scene variable at `index`
        OwnBody,  ///< `quantity` of the place's own body
        Body,     ///< `quantity` of the body at `index`
        Part,     ///< `part_quantity` of the circuit part at `index`
    };

    Kind kind = Kind::Unknown;
    std::uint32_t index = 0;
    BodyQuantity quantity = BodyQuantity::X;
    PartQuantity part_quantity = PartQuantity::Voltage;

    bool operator==(const NameTarget&) const = default;
};

/// Finds what `variable` reads in `scope`. Where names repeat, the first in document order wins.
NameTarget look_up(const FormulaVariable& variable, const NameScope& scope);

/// Parses `text` and checks it against `scope`. First, in the order written, every "V", "I" or
/// "P" must follow the name of a circuit part: else NotABodyQuantity when the scene has no parts
/// or the name is a body's (as for any quantity a body lacks), UnknownPart otherwise. Then every
/// body named must exist: else, for the first missing name in sorted order, NotAPartQuantity when
/// it is a part's name, UnknownBody otherwise. Last, every bare name must be readable there (else
/// UnknownName for the first in sorted order).
FormulaResult check_formula(std::string_view text, const NameScope& scope);

/// The message the assistant tools give: the message and a full stop, then the scene's body
/// names (for 1 to 30 bodies), its circuit parts (likewise) and variables where they help to mend
/// the formula.
std::string assistant_message(const FormulaError& error, const NameScope& scope);

} // namespace vt::formula
