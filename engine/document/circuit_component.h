#pragma once

// The parts of the scene's one electric circuit. Each part is a segment between its ends `a` and
// `b`; ends at the same point (to the millimetre) are one node. Signs everywhere: a part's voltage
// is V(a) − V(b) and its current runs from `a` to `b` through it. The member initialisers are the
// parameters a newly added part of that kind gets.

#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vt::doc {

/// A source of constant emf; its + terminal is the `b` end.
struct BatteryPart {
    double emf = 6;                 ///< V
    double internal_resistance = 0; ///< Ω; 0 or less is an ideal source

    friend bool operator==(const BatteryPart&, const BatteryPart&) = default;
};

template <class Io>
void describe(Io& io, BatteryPart& p) {
    io.member("emf", p.emf);
    io.member("internalResistance", p.internal_resistance);
}

/// An ohmic resistor.
struct ResistorPart {
    double resistance = 10; ///< Ω

    friend bool operator==(const ResistorPart&, const ResistorPart&) = default;
};

template <class Io>
void describe(Io& io, ResistorPart& p) {
    io.member("resistance", p.resistance);
}

/// A bulb: an ohmic resistance drawn as a lamp that glows with its power.
struct BulbPart {
    double resistance = 12; ///< Ω

    friend bool operator==(const BulbPart&, const BulbPart&) = default;
};

template <class Io>
void describe(Io& io, BulbPart& p) {
    io.member("resistance", p.resistance);
}

/// A switch, conducting when closed.
struct SwitchPart {
    bool closed = true;

    friend bool operator==(const SwitchPart&, const SwitchPart&) = default;
};

template <class Io>
void describe(Io& io, SwitchPart& p) {
    io.member("closed", p.closed);
}

/// A capacitor; its charge at time 0 is the component's `initial_voltage`.
struct CapacitorPart {
    double capacitance = 0.1; ///< F

    friend bool operator==(const CapacitorPart&, const CapacitorPart&) = default;
};

template <class Io>
void describe(Io& io, CapacitorPart& p) {
    io.member("capacitance", p.capacitance);
}

/// A diode conducting from `a` to `b` once the forward voltage is reached.
struct DiodePart {
    double forward_voltage = 0.7; ///< V

    friend bool operator==(const DiodePart&, const DiodePart&) = default;
};

template <class Io>
void describe(Io& io, DiodePart& p) {
    io.member("forwardVoltage", p.forward_voltage);
}

/// The colour of an LED, which fixes its forward voltage (1.8, 2.0, 2.1 and 3.0 V).
enum class LedColor { Red, Yellow, Green, Blue };

constexpr std::array<std::string_view, 4> names_of(LedColor) {
    return {"Red", "Yellow", "Green", "Blue"};
}

/// A light-emitting diode conducting from `a` to `b`.
struct LedPart {
    LedColor color = LedColor::Red;

    friend bool operator==(const LedPart&, const LedPart&) = default;
};

template <class Io>
void describe(Io& io, LedPart& p) {
    io.member("color", p.color);
}

/// A coil.
struct InductorPart {
    double inductance = 1; ///< H

    friend bool operator==(const InductorPart&, const InductorPart&) = default;
};

template <class Io>
void describe(Io& io, InductorPart& p) {
    io.member("inductance", p.inductance);
}

/// An ideal alternating source amplitude·sin(2π·frequency·t), + at the `b` end.
struct AcSourcePart {
    double amplitude = 6; ///< V
    double frequency = 1; ///< Hz

    friend bool operator==(const AcSourcePart&, const AcSourcePart&) = default;
};

template <class Io>
void describe(Io& io, AcSourcePart& p) {
    io.member("amplitude", p.amplitude);
    io.member("frequency", p.frequency);
}

/// A connecting wire.
struct WirePart {
    friend bool operator==(const WirePart&, const WirePart&) = default;
};

template <class Io>
void describe(Io&, WirePart&) {}

/// An ideal ammeter: conducts like a wire.
struct AmmeterPart {
    friend bool operator==(const AmmeterPart&, const AmmeterPart&) = default;
};

template <class Io>
void describe(Io&, AmmeterPart&) {}

/// An ideal voltmeter: carries no current.
struct VoltmeterPart {
    friend bool operator==(const VoltmeterPart&, const VoltmeterPart&) = default;
};

template <class Io>
void describe(Io&, VoltmeterPart&) {}

/// What a circuit part is, stored as an object with one member named after the kind.
using CircuitKind =
    std::variant<BatteryPart, ResistorPart, BulbPart, SwitchPart, CapacitorPart, DiodePart, LedPart,
                 InductorPart, AcSourcePart, WirePart, AmmeterPart, VoltmeterPart>;

constexpr std::array<std::string_view, 12> case_names(const CircuitKind*) {
    return {"battery", "resistor", "bulb",     "switchPart", "capacitor", "diode",
            "led",     "inductor", "acSource", "wire",       "ammeter",   "voltmeter"};
}

/// One part of the circuit; its place in the scene's list is the part index of every call.
struct CircuitComponent {
    UniqueID id;
    std::string name;
    CircuitKind kind;
    Vector2 a;                             ///< m, the "from" end
    Vector2 b;                             ///< m, the "to" end
    std::optional<double> initial_voltage; ///< V, a capacitor's charge at time 0; none reads 0

    friend bool operator==(const CircuitComponent&, const CircuitComponent&) = default;
};

template <class Io>
void describe(Io& io, CircuitComponent& c) {
    io.member("a", c.a);
    io.member("b", c.b);
    io.member("id", c.id);
    io.optional("initialVoltage", c.initial_voltage);
    io.member("kind", c.kind);
    io.member("name", c.name);
}

} // namespace vt::doc
