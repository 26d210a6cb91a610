/*
 * Carries out the assistant's tools that add fields, circuit parts, optics, wave objects, gases
 * and particle liquids to the scene, and the tools that read a circuit, traced light or a gas. An
 * adding tool decodes its arguments through a Reader, has the editing code make an object with
 * default values, lays the given values over it and puts it into a copy of the scene. Except for
 * circuit parts, which come from apply_edit, the object then passes through an editing replace
 * function that may still refuse it. The changed copy travels back in the ToolOutcome, and the lab
 * in the context is left as it was. The reading tools return text without a scene; those for
 * circuits and gases step a hidden run, while the optics one traces the lab directly.
 */
#include "teaching/assistant/laboratory_tools.h"

#include "base/number_text.h"
#include "document/json_writer.h"
#include "editing/edit_request.h"
#include "editing/field_edits.h"
#include "editing/gas_edits.h"
#include "editing/liquid_edits.h"
#include "editing/optics_edits.h"
#include "editing/wave_edits.h"
#include "labs/circuit/circuit_run.h"
#include "labs/gases/gas_run.h"
#include "labs/optics/optics_run.h"
#include "teaching/hidden_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

namespace vt::teaching {

namespace {

// The Error converts both to a Result and to a Status, so a tool and the visitors inside it can
// refuse with the same call.
Error refused(std::string message) {
    return Error{ErrorCode::Refused, std::move(message)};
}

// A word that picks a kind: lower case, spaces and "-" as "_".
std::string kind_word(std::string_view word) {
    // Only the letters A to Z are lowered; other bytes, such as those of UTF-8 letters, pass
    // through unchanged. "Heat-Bath" becomes "heat_bath". Each space gives its own "_", so two
    // spaces in a row give "__" and match no word in the tables.
    std::string out;
    for (char c : word) {
        if (c == ' ' || c == '-') {
            out += '_';
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

// Arguments and answers give angles in degrees, while the scene holds radians; each angle crosses
// over through this function or the next.
double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// Gives no unit; callers add " m" themselves, often after a second point.
std::string point_text(doc::Vector2 p) {
    return "(" + number_text(p.x) + ", " + number_text(p.y) + ")";
}

// The format must take exactly one double, and the result is cut at 63 characters. It serves where
// a set number of digits is wanted, as in "%.0f" for nanometres.
std::string fixed(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Reads a tool's optional arguments one after another and keeps the first refusal, so that a
// tool asks for all it takes and then looks once whether they decoded.
class Reader {
public:
    explicit Reader(const ToolArguments& arguments) : arguments_(arguments) {}

    std::optional<double> number(std::string_view field) { return take(arguments_.number(field)); }

    // An empty result means either that the argument was left out or that it had the wrong type.
    // Only error() tells the two apart.
    std::optional<std::string> text(std::string_view field) { return take(arguments_.text(field)); }

    std::optional<bool> flag(std::string_view field) { return take(arguments_.flag(field)); }

    // [x, y]; anything else is the wrong type.
    std::optional<doc::Vector2> point(std::string_view field) {
        std::optional<std::vector<double>> numbers = take(arguments_.numbers(field));
        if (!numbers) {
            return std::nullopt;
        }
        // A list of one or three numbers decodes well as numbers, so its length is checked here
        // and reported as the same wrong type.
        if (numbers->size() != 2) {
            fail(wrong_type(field));
            return std::nullopt;
        }
        return doc::Vector2{static_cast<float>((*numbers)[0]), static_cast<float>((*numbers)[1])};
    }

    // A number that must be finite and, when `positive`, above 0.
    std::optional<double> size(std::string_view field, bool positive = true) {
        // Absent stays absent and is no error. With `positive` left on, a width of 0 or −1 is
        // refused; with false, 0 and −1 both pass, and a tool that needs a narrower range tests it
        // afterwards.
        std::optional<double> value = number(field);
        if (value && (!std::isfinite(*value) || (positive && !(*value > 0)))) {
            // The refusal names the argument in snake case, as the fixed messages do, for instance
            // "internal_resistance must not be negative."
            fail(refused(snake_case(field) +
                         (positive ? " must be a positive number." : " must be a finite number.")));
            return std::nullopt;
        }
        return value;
    }

    // Later errors are dropped, so with two bad arguments the one the tool reads first is
    // reported. The order of the reads in a tool thus decides which message comes out.
    void fail(Error error) {
        if (!error_) {
            error_ = std::move(error);
        }
    }

    // Must be looked at before the values are used. Otherwise an argument that failed to decode
    // looks as if it had not been given, and the default would silently take its place.
    const std::optional<Error>& error() const { return error_; }

private:
    // There are two layers: a failed Result is an argument that could not be decoded, and an empty
    // optional inside a good Result is one that was not given. The first is recorded, and both
    // reach the caller as nullopt.
    template <class T>
    std::optional<T> take(Result<std::optional<T>> result) {
        if (!result) {
            fail(result.error());
            return std::nullopt;
        }
        return *result;
    }

    // Held by reference, so the arguments have to outlive the Reader. Each tool makes its Reader
    // as a local on the arguments it was called with.
    const ToolArguments& arguments_;
    std::optional<Error> error_;
};

// A name no object of `list` has: `base`, else "base 2", "base 3", ….
template <class List>
std::string free_name(const List& list, const std::string& base) {
    auto taken = [&](const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const auto& o) { return o.name == name; });
    };
    if (!taken(base)) {
        return base;
    }
    // Takes the first free number, filling gaps: with "Lens" and "Lens 3" in the list, the next is
    // "Lens 2". The list is finite, so some number is always free and the loop ends.
    for (int n = 2;; ++n) {
        std::string name = base + " " + std::to_string(n);
        if (!taken(name)) {
            return name;
        }
    }
}

// Writes the unit once, after the last item: "1.00", "2.00" and "3.00" with "Hz" give "1.00, 2.00,
// 3.00 Hz". An empty unit adds nothing, not even the space.
std::string listed(const std::vector<std::string>& items, std::string_view unit) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "" : ", ") + items[i];
    }
    if (!unit.empty()) {
        out += " ";
        out.append(unit);
    }
    return out;
}

// ---- fields -----------------------------------------------------------------------------------

struct LiquidKind {
    // Compared with the output of kind_word, so it has to be in lower case with "_" for spaces; a
    // word written "Salt water" here would not be found.
    std::string_view word;
    float density; // g/cm³
};

// The three spellings for sea water carry the same density; change them together.
constexpr LiquidKind field_liquids[] = {
    {"water", 1.0f},       {"salt_water", 1.025f}, {"seawater", 1.025f},
    {"sea_water", 1.025f}, {"oil", 0.92f},         {"mercury", 13.6f},
};

} // namespace

// The kind is settled first because it decides which default region is made. The remaining
// arguments are then decoded whatever the kind, so a badly typed voltage is refused even for a
// magnetic field. A setting that the region has no use for does not appear in the answer.
Result<ToolOutcome> add_field_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto kind_text = arguments.required_text("kind");
    if (!kind_text) {
        return kind_text.error();
    }
    const std::string word = kind_word(*kind_text);
    std::string kind;
    if (word == "capacitor" || word == "electric" || word == "electric_field") {
        kind = "capacitor";
    } else if (word == "magnetic" || word == "magnetic_field") {
        kind = "magnetic";
    } else if (word == "coil" || word == "solenoid") {
        kind = "coil";
    } else if (word == "liquid" || word == "fluid" || word == "water") {
        // "water" counts as a kind here and as a liquid further down, so kind "water" alone gives
        // a liquid region with its default values.
        kind = "liquid";
    } else {
        return refused("Unknown field '" + *kind_text +
                       "'; use capacitor, magnetic, coil or liquid.");
    }
    Reader in(arguments);
    const std::optional<std::string> name = in.text("name");
    // Not const, since x and y given on their own are merged into it below.
    std::optional<doc::Vector2> center = in.point("center");
    const std::optional<double> x = in.size("x", false);
    const std::optional<double> y = in.size("y", false);
    const std::optional<double> width = in.size("width");
    const std::optional<double> height = in.size("height");
    const std::optional<double> angle = in.size("angle", false);
    const std::optional<double> voltage = in.size("voltage", false);
    const std::optional<double> b = in.size("b", false);
    const std::optional<double> turns = in.size("turns", false);
    const std::optional<double> current = in.size("current", false);
    const std::optional<double> length = in.size("length");
    const std::optional<std::string> liquid = in.text("liquid");
    const std::optional<double> density = in.size("density");
    const std::optional<double> drag = in.size("dragCoefficient", false);
    const std::optional<double> viscosity = in.size("viscosity", false);
    if (in.error()) {
        return *in.error();
    }
    // x and y win over center, and a coordinate not given comes from center or else is 0. x = 2
    // alone gives (2, 0); x = 2 with center [1, 3] gives (2, 3). With none of the three, center
    // stays empty and is passed on that way.
    if (x || y) {
        center = doc::Vector2{static_cast<float>(x.value_or(center ? center->x : 0)),
                              static_cast<float>(y.value_or(center ? center->y : 0))};
    }
    auto made = editing::new_field_region(kind, center);
    if (!made) {
        return made.error();
    }
    doc::FieldRegion region = std::move(*made);
    if (name) {
        region.name = *name;
    }
    if (width) {
        region.width = static_cast<float>(*width);
    }
    if (height) {
        region.height = static_cast<float>(*height);
    }
    if (angle) {
        region.angle = static_cast<float>(radians(*angle));
    }
    if (voltage) {
        region.voltage = static_cast<float>(*voltage);
    }
    if (b) {
        // A set field is a region's own: it takes the place of a coil's.
        region.magnetic_field = static_cast<float>(*b);
        region.coil.reset();
    }
    // Has to come after the step for b: a region whose coil was dropped there skips this block,
    // and its turns, current and length are not applied.
    if (region.coil) {
        if (turns) {
            region.coil->turns = static_cast<float>(*turns);
        }
        if (current) {
            region.coil->current = static_cast<float>(*current);
        }
        if (length) {
            region.coil->length = static_cast<float>(*length);
        }
    }
    if (kind == "liquid") {
        // Works on a copy of the region's liquid, or on a default one when it has none, and stores
        // it back at the end of the block.
        doc::Liquid l = region.liquid.value_or(doc::Liquid{});
        if (liquid) {
            const std::string liquid_word = kind_word(*liquid);
            const auto found =
                std::find_if(std::begin(field_liquids), std::end(field_liquids),
                             [&](const LiquidKind& k) { return k.word == liquid_word; });
            if (found == std::end(field_liquids)) {
                return refused("Unknown liquid '" + *liquid +
                               "'; use water, salt_water, oil or mercury.");
            }
            l.density = found->density;
            // Choosing a liquid by its word clears the plain name "Liquid", but a name the caller
            // gave is put back, even if that name is "Liquid" itself.
            if (region.name == "Liquid" || region.name.empty()) {
                region.name = name ? *name : std::string();
            }
        }
        // Comes after the named liquid so that an explicit density wins: "oil" with a density of
        // 0.8 is stored as 0.8 and not 0.92.
        if (density) {
            l.density = static_cast<float>(*density);
        }
        if (drag) {
            l.drag_coefficient = static_cast<float>(*drag);
        }
        if (viscosity) {
            l.viscosity = static_cast<float>(*viscosity);
        }
        region.liquid = l;
    }

    // The region is appended first because replace_field_region works on an index that exists. If
    // it refuses, the copy is dropped with the local variables and the lab's scene is as before.
    doc::SceneModel copy = context.lab.scene();
    copy.field_regions.push_back(region);
    if (Status taken = editing::replace_field_region(copy, copy.field_regions.size() - 1, region);
        !taken) {
        return taken.error();
    }
    // The answer is written from the region in the copy, not from the local one, so it describes
    // what the scene will hold after the replacement.
    const doc::FieldRegion& r = copy.field_regions.back();
    std::string text = "Added the field region '" + r.name + "' at " + point_text(r.center) +
                       " m, " + number_text(r.width) +
                       (r.is_circle ? " m across" : " × " + number_text(r.height, "m"));
    if (r.angle != 0) {
        text += ", turned " + number_text(degrees(r.angle), "°");
    }
    text += ": ";
    switch (r.kind) {
    case doc::FieldRegionKind::Capacitor:
        // The region's height is the distance between the plates: 100 V over 0.5 m gives E = 200
        // V/m. A height of 0 reads as 0 V/m, which avoids the division.
        text += "a capacitor of U = " + number_text(r.voltage, "V") + " across its plates " +
                number_text(r.height, "m") +
                " apart, E = U/d = " + number_text(r.height > 0 ? r.voltage / r.height : 0, "V/m") +
                " from the + plate (top) to the − plate.";
        break;
    case doc::FieldRegionKind::Magnetic:
        if (r.coil) {
            constexpr double mu0 = 1.2566370614359173e-6;
            // For N = 500, I = 2 A and L = 0.5 m this is 1.2566e-6 · 500 · 2 / 0.5 = 0.00251 T. A
            // length of 0 gives 0 instead of a division by zero. A negative current turns the
            // field's sign, and with it the direction named in the answer.
            const double field =
                r.coil->length > 0 ? mu0 * r.coil->turns * r.coil->current / r.coil->length : 0;
            text += "a coil of N = " + number_text(r.coil->turns) +
                    " turns, I = " + number_text(r.coil->current, "A") +
                    ", L = " + number_text(r.coil->length, "m") +
                    ": B = μ₀NI/L = " + fixed("%.3g", field) +
                    " T (out of the page when positive).";
        } else {
            text += "a magnetic field B = " + number_text(r.magnetic_field, "T") +
                    " (out of the page when positive, into it when negative).";
        }
        break;
    // The braces give the local liquid a scope of its own inside the switch.
    case doc::FieldRegionKind::Fluid: {
        const doc::Liquid l = r.liquid.value_or(doc::Liquid{});
        text += "a still liquid of density " + number_text(l.density, "g/cm³") +
                " (drag coefficient " + number_text(l.drag_coefficient) + ", viscosity " +
                number_text(l.viscosity) + "); bodies less dense than it float.";
        break;
    }
    }
    return ToolOutcome{std::move(text), std::move(copy)};
}

namespace {

// ---- circuits ---------------------------------------------------------------------------------

struct CircuitWord {
    // Several words may lead to one kind. `shown` is pasted into the JSON of the add edit, so it
    // has to be spelled as the editing code expects it and hold nothing that needs escaping.
    std::string_view word;
    std::string_view shown; // the add key's kind
};

// "coil" means an inductor here, while in add_field_tool the same word makes a magnetic region.
constexpr CircuitWord circuit_words[] = {
    {"wire", "Wire"},           {"battery", "Battery"},     {"cell", "Battery"},
    {"resistor", "Resistor"},   {"bulb", "Bulb"},           {"lamp", "Bulb"},
    {"switch", "Switch"},       {"capacitor", "Capacitor"}, {"ammeter", "Ammeter"},
    {"voltmeter", "Voltmeter"}, {"diode", "Diode"},         {"led", "LED"},
    {"inductor", "Inductor"},   {"coil", "Inductor"},       {"ac_source", "AC Source"},
    {"ac", "AC Source"},
};

// The words stand in the order of the alternatives of doc::CircuitKind, since index() picks one.
// An alternative added to the variant needs its word at the same place; otherwise parts are
// misnamed or the read goes past the end of the array.
std::string part_kind_text(const doc::CircuitKind& kind) {
    constexpr std::string_view words[] = {"battery",   "resistor", "bulb",    "switch",
                                          "capacitor", "diode",    "LED",     "inductor",
                                          "AC source", "wire",     "ammeter", "voltmeter"};
    return std::string(words[kind.index()]);
}

// Gives the point as JSON text, [x,y], to be put into the add edit as it is.
std::string edit_point(doc::Vector2 p) {
    doc::JsonWriter out;
    out.begin_array();
    out.number(p.x);
    out.number(p.y);
    out.end_array();
    return out.take();
}

// The values of a part, as the answer gives them.
std::string part_values(const doc::CircuitComponent& part) {
    // The visitor also captures the whole part, because a capacitor's starting voltage is kept on
    // the component and not in its CapacitorPart.
    return std::visit(
        [&](const auto& p) -> std::string {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, doc::BatteryPart>) {
                return ": emf " + number_text(p.emf, "V") + ", internal resistance " +
                       number_text(p.internal_resistance, "Ω");
            } else if constexpr (std::is_same_v<P, doc::ResistorPart> ||
                                 std::is_same_v<P, doc::BulbPart>) {
                return ": R = " + number_text(p.resistance, "Ω");
            } else if constexpr (std::is_same_v<P, doc::SwitchPart>) {
                return p.closed ? ", closed" : ", open";
            } else if constexpr (std::is_same_v<P, doc::CapacitorPart>) {
                return ": C = " + number_text(p.capacitance, "F") + ", charged to " +
                       number_text(part.initial_voltage.value_or(0), "V") + " at the start";
            } else if constexpr (std::is_same_v<P, doc::DiodePart>) {
                return ": forward voltage " + number_text(p.forward_voltage, "V");
            } else if constexpr (std::is_same_v<P, doc::LedPart>) {
                // In the order of doc::LedColor, whose value is the index. add_circuit_part_tool
                // has the same list for the opposite direction, and the two have to agree.
                constexpr std::string_view colours[] = {"red", "yellow", "green", "blue"};
                return ", " + std::string(colours[static_cast<std::size_t>(p.color)]);
            } else if constexpr (std::is_same_v<P, doc::InductorPart>) {
                return ": L = " + number_text(p.inductance, "H");
            } else if constexpr (std::is_same_v<P, doc::AcSourcePart>) {
                return ": amplitude " + number_text(p.amplitude, "V") +
                       ", f = " + number_text(p.frequency, "Hz");
            } else {
                // Parts without a branch above, such as wires and the two meters, have no values
                // to report, and the answer simply goes on after their position.
                return std::string();
            }
        },
        part.kind);
}

} // namespace

// Decodes the arguments of all the kinds at once and lets the visitor below take the ones that
// belong to the part made. A resistor given an emf is thus accepted and the emf has no effect, but
// an emf of the wrong type is refused for any kind.
Result<ToolOutcome> add_circuit_part_tool(const ToolContext& context,
                                          const ToolArguments& arguments) {
    auto kind_text = arguments.required_text("kind");
    if (!kind_text) {
        return kind_text.error();
    }
    const std::string word = kind_word(*kind_text);
    const auto found = std::find_if(std::begin(circuit_words), std::end(circuit_words),
                                    [&](const CircuitWord& w) { return w.word == word; });
    if (found == std::end(circuit_words)) {
        return refused("Unknown part '" + *kind_text +
                       "'; use wire, battery, resistor, bulb, switch, capacitor, ammeter, "
                       "voltmeter, diode, led, inductor or ac_source.");
    }
    Reader in(arguments);
    const std::optional<doc::Vector2> from = in.point("from");
    const std::optional<doc::Vector2> to = in.point("to");
    const std::optional<std::string> name = in.text("name");
    const std::optional<double> emf = in.size("emf", false);
    const std::optional<double> internal = in.size("internalResistance", false);
    const std::optional<double> resistance = in.size("resistance");
    const std::optional<bool> closed = in.flag("closed");
    const std::optional<double> capacitance = in.size("capacitance");
    const std::optional<double> initial_voltage = in.size("initialVoltage", false);
    const std::optional<double> forward_voltage = in.size("forwardVoltage", false);
    const std::optional<std::string> color = in.text("color");
    const std::optional<double> inductance = in.size("inductance");
    const std::optional<double> amplitude = in.size("amplitude", false);
    const std::optional<double> frequency = in.size("frequency", false);
    if (in.error()) {
        return *in.error();
    }
    if (!from || !to) {
        return refused("Give from and to.");
    }
    // The small allowance is for coordinates stored as floats: two ends meant to be 0.5 m apart
    // may come out a hair closer through rounding and still pass, while 0.4 m is refused.
    if (std::hypot(from->x - to->x, from->y - to->y) < 0.5 - 1e-6) {
        return refused("The two terminals must be at least one grid step (0.5 m) apart.");
    }
    // Zero is allowed for this and the next two values, so they are read without the positive rule
    // and only negative numbers are turned away here.
    if (internal && *internal < 0) {
        return refused("internal_resistance must not be negative.");
    }
    if (frequency && *frequency < 0) {
        return refused("frequency must not be negative.");
    }
    if (forward_voltage && *forward_voltage < 0) {
        return refused("forward_voltage must not be negative.");
    }

    // The part is made by the circuit's own add key, then given the values asked for.
    auto added =
        editing::apply_edit(R"({"addCircuit":{"kind":")" + std::string(found->shown) + R"(","a":)" +
                                edit_point(*from) + R"(,"b":)" + edit_point(*to) + "}}",
                            context.lab);
    if (!added) {
        return added.error();
    }
    // The edit hands back a whole new scene. The code below takes the last element of its circuit
    // as the new part, so it relies on the add edit appending at the end.
    doc::SceneModel copy = std::move(added->scene);
    // Named by its kind, numbered when another part has that name.
    doc::CircuitComponent p = std::move(copy.circuit.back());
    // The part leaves the list before free_name looks through it. Left in, it would find its own
    // name taken, and the first part of a kind would already be numbered 2.
    copy.circuit.pop_back();
    p.name = name ? *name : free_name(copy.circuit, p.name);
    // Values not given keep what the add edit put there, through value_or. The return type is
    // written out because the LED branch returns an Error and the end of the lambda an empty
    // Status.
    Status set = std::visit(
        [&](auto& k) -> Status {
            using K = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<K, doc::BatteryPart>) {
                k.emf = emf.value_or(k.emf);
                k.internal_resistance = internal.value_or(k.internal_resistance);
            } else if constexpr (std::is_same_v<K, doc::ResistorPart> ||
                                 std::is_same_v<K, doc::BulbPart>) {
                k.resistance = resistance.value_or(k.resistance);
            } else if constexpr (std::is_same_v<K, doc::SwitchPart>) {
                k.closed = closed.value_or(k.closed);
            } else if constexpr (std::is_same_v<K, doc::CapacitorPart>) {
                k.capacitance = capacitance.value_or(k.capacitance);
                // Stored on the component p and not on the capacitor's own record k, which is
                // where part_values reads it again.
                if (initial_voltage) {
                    p.initial_voltage = *initial_voltage;
                }
            } else if constexpr (std::is_same_v<K, doc::DiodePart>) {
                k.forward_voltage = forward_voltage.value_or(k.forward_voltage);
            } else if constexpr (std::is_same_v<K, doc::LedPart>) {
                if (color) {
                    const std::string c = kind_word(*color);
                    constexpr std::string_view colours[] = {"red", "yellow", "green", "blue"};
                    const auto at = std::find(std::begin(colours), std::end(colours), c);
                    if (at == std::end(colours)) {
                        return refused("Unknown colour '" + *color +
                                       "'; use red, yellow, green or blue.");
                    }
                    // The place in the list is the enumerator's value: "green" is at index 2 and
                    // becomes the LedColor with value 2. The list must keep the enum's order.
                    k.color = static_cast<doc::LedColor>(at - std::begin(colours));
                }
            } else if constexpr (std::is_same_v<K, doc::InductorPart>) {
                k.inductance = inductance.value_or(k.inductance);
            } else if constexpr (std::is_same_v<K, doc::AcSourcePart>) {
                k.amplitude = amplitude.value_or(k.amplitude);
                k.frequency = frequency.value_or(k.frequency);
            }
            return {};
        },
        p.kind);
    if (!set) {
        return set.error();
    }
    // Returns to the end of the list, so the parts that were there before keep their indices.
    copy.circuit.push_back(p);
    std::string text = "Added the " + part_kind_text(p.kind) + " '" + p.name + "' from " +
                       point_text(p.a) + " to " + point_text(p.b) + " m" + part_values(p) +
                       " (ends closer than 1 mm are joined; a battery's + is its 'to' end, a "
                       "diode conducts from 'from' to 'to').";
    return ToolOutcome{std::move(text), std::move(copy)};
}

// Reads a fresh hidden run of the scene and not the lab's own, so asking for a time leaves the
// open run where it is. Every reading simulates from the start up to that time.
Result<ToolOutcome> read_circuit_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto time = arguments.number("time");
    if (!time) {
        return time.error();
    }
    const Lab& lab = context.lab;
    if (lab.scene().circuit.empty()) {
        return ToolOutcome{"The scene has no circuit.", std::nullopt};
    }
    // Without a time, the reading is taken at the time the lab's run has reached.
    const double t = time->value_or(run_time_s(lab));
    // Written as the negation of the allowed range so that NaN, which fails every comparison, is
    // refused as well. The message spells out the limit that longest_hidden_run_s sets, so a new
    // limit means a new text.
    if (!(t >= 0 && t <= longest_hidden_run_s)) {
        return refused("time must be between 0 and 600 s.");
    }
    auto started = start_hidden_run(lab.scene(), RunBudget{});
    if (!started) {
        return refused("The scene could not be run: " + started.error().message);
    }
    // The reference points into `started`, which therefore has to stay alive until the last
    // reading has been taken.
    Lab& copy = **started;
    // The circuit is solved from the first frame on; a reading at the start is that frame's.
    copy.step(static_cast<int>(std::max<std::int64_t>(1, frames_for(copy, t))));
    const labs::CircuitRun* run = labs::circuit_run(copy);
    // The order matters: the run may be null, and its simulator is asked for only when it is not.
    if (!run || !run->simulator()) {
        return refused("The scene could not be run: the circuit was not solved.");
    }
    // Refers to data inside the hidden run, so it is used only while `copy` exists and is not
    // stepped again.
    const labs::CircuitSolution& solution = run->simulator()->solution();
    const doc::SceneModel& scene = lab.scene();
    // Shows the time the copy really reached, which may differ a little from the time asked for,
    // because the run moves in whole frames.
    std::string text = "Circuit at t = " + number_text(run_time_s(copy)) +
                       " s (V = Va − Vb from 'from' to 'to', I from 'from' to 'to'):";
    // The names come from the open scene and the values from the solution, both by the same index.
    // This holds because the hidden run was started from this very scene.
    for (std::size_t i = 0; i < scene.circuit.size(); ++i) {
        const double v = solution.voltage_of(i);
        // The current keeps its sign relative to 'from' and 'to', while the power is given as a
        // size: 4.5 V with −0.2 A reads P = 0.900 W, whether the part gives or takes energy.
        const double c = solution.current_of(i);
        text += "\n- " + scene.circuit[i].name + " (" + part_kind_text(scene.circuit[i].kind) +
                "): V = " + number_text(v, "V") + ", I = " + number_text(c, "A") +
                ", P = " + number_text(std::abs(v * c), "W");
    }
    if (solution.short_circuit) {
        text += "\nShort circuit!";
    }
    if (!solution.overloaded_leds.empty()) {
        text += "\nAn LED carries more than 30 mA.";
    }
    return ToolOutcome{std::move(text), std::nullopt};
}

namespace {

// ---- optics -----------------------------------------------------------------------------------

struct OpticsWord {
    // `piece` is used three times: to have the element made, to tell a prism from a block when the
    // glass is resized, and in lower case in the answer.
    std::string_view word;
    std::string_view piece; // the add key's kind
};

// A convex lens gathers light and a convex mirror spreads it, so the two words lead to opposite
// behaviour. "lens" alone stands for the converging one.
constexpr OpticsWord optics_words[] = {
    {"laser", "Laser"},
    {"beam", "Beam"},
    {"lamp", "Lamp"},
    {"mirror", "Mirror"},
    {"plane_mirror", "Mirror"},
    {"concave_mirror", "Concave Mirror"},
    {"convex_mirror", "Convex Mirror"},
    {"converging_lens", "Converging Lens"},
    {"convex_lens", "Converging Lens"},
    {"lens", "Converging Lens"},
    {"diverging_lens", "Diverging Lens"},
    {"concave_lens", "Diverging Lens"},
    {"glass_block", "Glass Block"},
    {"block", "Glass Block"},
    {"prism", "Prism"},
    {"screen", "Screen"},
    {"light_detector", "Light Detector"},
    {"detector", "Light Detector"},
};

// Decides whether a spectrum may be set on an element and whether the answer describes its light.
bool is_source(const doc::OpticalElement& e) {
    return std::holds_alternative<doc::RaySource>(e.kind) ||
           std::holds_alternative<doc::BeamSource>(e.kind) ||
           std::holds_alternative<doc::LampSource>(e.kind);
}

} // namespace

// Works in a fixed order: make the default element, set its name and angle, settle its light, set
// the values of its own kind, and let the editing code check the whole. Arguments that do not fit
// the kind are mostly passed over, but a spectrum on anything but a light source is refused.
Result<ToolOutcome> add_optics_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto kind_text = arguments.required_text("kind");
    if (!kind_text) {
        return kind_text.error();
    }
    const std::string word = kind_word(*kind_text);
    const auto found = std::find_if(std::begin(optics_words), std::end(optics_words),
                                    [&](const OpticsWord& w) { return w.word == word; });
    if (found == std::end(optics_words)) {
        return refused("Unknown optical element '" + *kind_text +
                       "'; use laser, beam, lamp, mirror, concave_mirror, convex_mirror, "
                       "converging_lens, diverging_lens, glass_block, prism, screen or "
                       "light_detector.");
    }
    Reader in(arguments);
    const std::optional<doc::Vector2> at = in.point("at");
    const std::optional<double> angle = in.size("angle", false);
    const std::optional<std::string> name = in.text("name");
    const std::optional<double> length = in.size("length");
    // The radius and the focal length may be given with either sign, since only their size is used
    // below.
    const std::optional<double> radius = in.size("radius", false);
    const std::optional<double> focal_length = in.size("focalLength", false);
    const std::optional<double> index = in.size("index");
    const std::optional<double> width = in.size("width");
    const std::optional<double> height = in.size("height");
    const std::optional<double> count = in.size("count");
    const std::optional<double> spread = in.size("spread");
    const std::optional<bool> white = in.flag("white");
    const std::optional<double> wavelength = in.size("wavelength");
    const std::optional<std::string> spectrum = in.text("spectrum");
    const std::optional<std::string> glass = in.text("glass");
    if (in.error()) {
        return *in.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    auto made = editing::new_optical_element(scene, found->piece, at);
    if (!made) {
        return made.error();
    }
    doc::OpticalElement e = std::move(*made);
    if (name) {
        e.name = *name;
    } else {
        // free_name looks at the scene's own list, which does not yet hold the new element, so a
        // first element keeps its plain name.
        e.name = free_name(scene.optics, e.name);
    }
    if (angle) {
        e.angle = radians(*angle);
    }
    if (white) {
        e.white = *white;
    }
    if (wavelength) {
        e.wavelength = *wavelength;
        // A wavelength alone means light of one colour, so white is switched off. If the caller
        // also gave white, that choice stands: wavelength 550 with white true stays white.
        if (!white) {
            e.white = false;
        }
    }
    // Comes after white and wavelength so that it has the last word: a spectrum turns white off
    // even when white was asked for.
    if (spectrum) {
        if (!is_source(e)) {
            return refused("spectrum is for a light source (laser, beam or lamp).");
        }
        const std::string s = kind_word(*spectrum);
        constexpr std::string_view gases[] = {"hydrogen", "helium", "sodium", "mercury", "neon"};
        const auto g = std::find(std::begin(gases), std::end(gases), s);
        if (g == std::end(gases)) {
            return refused("Unknown spectrum '" + *spectrum +
                           "'; use hydrogen, helium, sodium, mercury or neon.");
        }
        // The list is in the order of doc::Spectrum, so the position found is the value: "sodium"
        // is at index 2. The answer below keeps the same list to turn the value back into a word.
        e.spectrum = static_cast<doc::Spectrum>(g - std::begin(gases));
        e.white = false;
    }
    // size() has already refused zero, negative and infinite counts, so only the fraction is left
    // to test: 5 passes and 2.5 is refused.
    const bool counted = count && std::floor(*count) == *count;
    if (count && !counted) {
        return refused("count must be a whole number of rays.");
    }
    Status set = std::visit(
        [&](auto& k) -> Status {
            using K = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<K, doc::BeamSource>) {
                k.width = width.value_or(k.width);
                // The cap is applied while the number is still a double, because converting a
                // value too large for an int is undefined. A count of 1e12 becomes 1,000,000.
                k.count = count ? static_cast<int>(std::min(*count, 1e6)) : k.count;
            } else if constexpr (std::is_same_v<K, doc::LampSource>) {
                k.count = count ? static_cast<int>(std::min(*count, 1e6)) : k.count;
                k.spread = spread ? radians(*spread) : k.spread;
            } else if constexpr (std::is_same_v<K, doc::PlaneMirror> ||
                                 std::is_same_v<K, doc::LightScreen> ||
                                 std::is_same_v<K, doc::LightDetector>) {
                k.length = length.value_or(k.length);
            } else if constexpr (std::is_same_v<K, doc::CurvedMirror>) {
                k.length = length.value_or(k.length);
                // For a mirror whose default radius is negative, both 2 and −2 are stored as −2;
                // for one with a positive radius both are stored as 2.
                if (radius) {
                    // The kind says which way it curves; the radius gives only its size.
                    k.radius = k.radius < 0 ? -std::abs(*radius) : std::abs(*radius);
                }
            } else if constexpr (std::is_same_v<K, doc::ThinLens>) {
                k.length = length.value_or(k.length);
                // The same rule as for the mirror's radius: a diverging lens whose default is
                // negative stays diverging, and 0.3 is stored as −0.3.
                if (focal_length) {
                    k.focal_length =
                        k.focal_length < 0 ? -std::abs(*focal_length) : std::abs(*focal_length);
                }
            } else if constexpr (std::is_same_v<K, doc::GlassPolygon>) {
                // A glass sets two things together: the index on the polygon and the dispersion on
                // the element around it.
                if (glass) {
                    const std::string g = kind_word(*glass);
                    if (g == "flint") {
                        k.index = 1.62;
                        e.dispersion = 13000;
                    } else if (g == "crown") {
                        k.index = 1.52;
                        e.dispersion = 4200;
                    } else {
                        return refused("Unknown glass '" + *glass + "'; use flint or crown.");
                    }
                }
                // Applied after the glass so that an explicit index wins. Flint with an index of
                // 1.7 gets 1.7 but keeps the dispersion that came with flint.
                k.index = index.value_or(k.index);
                // The corners are rebuilt only when a size is given; otherwise the default shape
                // stays. A side left out takes the standard size: 1.6 wide for a prism, and 1 wide
                // by 2 high for a block.
                if (width || height) {
                    const bool prism = found->piece == "Prism";
                    const double w = width.value_or(prism ? 1.6 : 1);
                    // 1.6 · √3 / 2 = 1.386 is the height of a triangle with three equal sides of
                    // 1.6, so a prism given a width of 1.6 alone has equal sides. Another width
                    // keeps this height and gives a flatter or steeper prism.
                    const double h = height.value_or(prism ? 1.6 * std::sqrt(3.0) / 2 : 2);
                    const auto hw = static_cast<float>(w / 2);
                    if (prism) {
                        // A triangle's centroid lies a third of the way up, so the base goes to
                        // −h/3 and the tip to 2h/3. With h = 1.386 these are −0.462 and 0.924, and
                        // the element's centre is the centroid of the glass.
                        const auto third = static_cast<float>(h / 3);
                        k.vertices = {{-hw, -third}, {hw, -third}, {0, 2 * third}};
                    } else {
                        const auto hh = static_cast<float>(h / 2);
                        k.vertices = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
                    }
                }
            }
            return {};
        },
        e.kind);
    if (!set) {
        return set.error();
    }

    doc::SceneModel copy = scene;
    copy.optics.push_back(e);
    // The element is already the last one in the copy, and this call may still refuse its values.
    // After a refusal the copy is discarded.
    if (Status taken = editing::replace_optical_element(copy, copy.optics.size() - 1, e); !taken) {
        return taken.error();
    }
    const doc::OpticalElement& o = copy.optics.back();
    // kind_word lowers the letters but also makes "_" of the spaces, which the next step undoes:
    // "Converging Lens" becomes "converging lens".
    std::string what = kind_word(found->piece);
    std::replace(what.begin(), what.end(), '_', ' ');
    std::string text = "Added the " + what + " '" + o.name + "' at " + point_text(o.center) +
                       " m, its axis at " + number_text(degrees(o.angle), "°");
    std::visit(
        [&](const auto& k) {
            using K = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<K, doc::BeamSource>) {
                text +=
                    ", " + std::to_string(k.count) + " rays across " + number_text(k.width, "m");
            } else if constexpr (std::is_same_v<K, doc::LampSource>) {
                text += ", " + std::to_string(k.count) + " rays over " +
                        number_text(degrees(k.spread), "°");
            } else if constexpr (std::is_same_v<K, doc::CurvedMirror>) {
                // The radius is shown with its sign, and half of it is the focal length for rays
                // near the axis: R = −2 m gives f = −1 m.
                text += ", R = " + number_text(k.radius, "m") +
                        " (f = R/2 = " + number_text(k.radius / 2, "m") + "), " +
                        number_text(k.length, "m") + " long";
            } else if constexpr (std::is_same_v<K, doc::ThinLens>) {
                text += ", f = " + number_text(k.focal_length, "m") + ", " +
                        number_text(k.length, "m") + " long";
            } else if constexpr (std::is_same_v<K, doc::GlassPolygon>) {
                text += ", n = " + number_text(k.index);
            } else if constexpr (std::is_same_v<K, doc::PlaneMirror> ||
                                 std::is_same_v<K, doc::LightScreen> ||
                                 std::is_same_v<K, doc::LightDetector>) {
                text += ", " + number_text(k.length, "m") + " long";
            }
        },
        o.kind);
    if (is_source(o)) {
        // Tested before white and the wavelength, as the spectrum is the setting that counts when
        // there is one.
        if (o.spectrum) {
            constexpr std::string_view gases[] = {"hydrogen", "helium", "sodium", "mercury",
                                                  "neon"};
            text += ", the lines of " + std::string(gases[static_cast<std::size_t>(*o.spectrum)]);
        } else if (o.white) {
            text += ", white light";
        } else {
            text += ", light of " + fixed("%.0f", o.wavelength) + " nm";
        }
    }
    text += ". trace_optics follows the rays.";
    return ToolOutcome{std::move(text), std::move(copy)};
}

// Needs no arguments and no hidden run: the light is traced through the elements as the lab has
// them now. The lab is passed along with the elements because trace_in_lab works on both.
Result<ToolOutcome> trace_optics_tool(const ToolContext& context, const ToolArguments&) {
    const Lab& lab = context.lab;
    const doc::SceneModel& scene = lab.scene();
    if (scene.optics.empty()) {
        return ToolOutcome{"The scene has no optics.", std::nullopt};
    }
    const labs::Light light = labs::trace_in_lab(lab, scene.optics);
    std::string text;
    if (light.hits.empty()) {
        text = "No ray reaches a screen.";
    } else {
        // Each hit gets a line of its own, so several rays or colours that meet at one place are
        // listed one by one.
        text = "Rays reach screens at:";
        for (const labs::ScreenHit& hit : light.hits) {
            char line[96];
            std::snprintf(line, sizeof line, "\n- (%.3f, %.3f) m, %.0f nm", hit.point.x,
                          hit.point.y, hit.wavelength);
            text += line;
        }
    }
    std::vector<std::string> lit;
    // The traced light names the lit elements by their index in the list that was traced, which is
    // scene.optics. The bound is checked before the name is looked up.
    for (std::size_t i : light.lit) {
        if (i < scene.optics.size()) {
            lit.push_back(scene.optics[i].name);
        }
    }
    if (!lit.empty()) {
        text += "\nLight reaches the detectors: " + listed(lit, "") + ".";
    }
    return ToolOutcome{std::move(text), std::nullopt};
}

namespace {

// ---- waves and the photocell ------------------------------------------------------------------

struct MetalWord {
    // As in the other tables, the word has to be in the form kind_word gives. Two words may stand
    // for one metal, as the two spellings of caesium do.
    std::string_view word;
    doc::Metal metal;
    double work_function; // eV
};

// work_function() takes the first row of a metal, so rows for the same metal have to carry the
// same number.
constexpr MetalWord metals[] = {
    {"caesium", doc::Metal::Caesium, 2.14},   {"cesium", doc::Metal::Caesium, 2.14},
    {"sodium", doc::Metal::Sodium, 2.28},     {"calcium", doc::Metal::Calcium, 2.87},
    {"zinc", doc::Metal::Zinc, 4.33},         {"copper", doc::Metal::Copper, 4.65},
    {"platinum", doc::Metal::Platinum, 5.65},
};

// A metal without a row gives 0, and photocell_answer divides by the result for the threshold
// wavelength. A metal added to the enum therefore needs a row in the table.
double work_function(doc::Metal metal) {
    for (const MetalWord& m : metals) {
        if (m.metal == metal) {
            return m.work_function;
        }
    }
    return 0;
}

// Places from `start` downwards in steps of `step` that lie on [0, end], listed from the left.
std::vector<std::string> places(double start, double step, double end) {
    std::vector<double> at;
    // The step must be above 0. The small allowance keeps a place that belongs at 0 but came out
    // just below it, and max then shows it as 0. The limit of 40 ends the loop early when the
    // waves are very short.
    for (double x = start; x >= -1e-9 && at.size() < 40; x -= step) {
        if (x <= end + 1e-9) {
            at.push_back(std::max(0.0, x));
        }
    }
    // The places were collected from the right end leftwards, so they are sorted before they are
    // written.
    std::sort(at.begin(), at.end());
    std::vector<std::string> out;
    // At most twelve places are written out, and "…" stands for the rest.
    for (std::size_t i = 0; i < at.size() && i < 12; ++i) {
        out.push_back(number_text(at[i]));
    }
    if (at.size() > 12) {
        out.emplace_back("…");
    }
    return out;
}

// Gives the harmonics of a string with a node at its left end, whatever drives it there, and then
// the places where the standing wave rests and swings most at the frequency that is set. The two
// are separate: the driving frequency need not be one of the harmonics.
std::string string_answer(const doc::WaveString& s) {
    const double lambda = s.speed / s.frequency;
    std::string text = "λ = v/f = " + number_text(lambda, "m");
    // Without a reflected wave there is neither a harmonic nor a node to list, so the answer ends
    // here.
    if (s.right == doc::RightEnd::NoReflection) {
        return text + "; the right end lets the waves out, so no standing wave forms.";
    }
    const bool free = s.right == doc::RightEnd::Free;
    std::vector<std::string> harmonics;
    // With both ends fixed the string holds whole half-waves, f = n·v/2L; with a free right end it
    // holds odd quarter-waves, f = (2n − 1)·v/4L. For L = 2 m and v = 4 m/s these are 1, 2, 3 Hz
    // and 0.5, 1.5, 2.5 Hz.
    for (int n = 1; n <= 3; ++n) {
        const double f =
            free ? (2 * n - 1) * s.speed / (4 * s.length) : n * s.speed / (2 * s.length);
        harmonics.push_back(number_text(f));
    }
    text += "; harmonics f₁, f₂, f₃ = " + listed(harmonics, "Hz") + ".";
    // Counted from the reflecting right end: a fixed end is a node, a free one an antinode.
    const std::vector<std::string> at_end = places(s.length, lambda / 2, s.length);
    // A quarter wave lies between a node and the next antinode. With L = 2 m and λ = 1.6 m the
    // first list is 0.4, 1.2, 2 and this one 0, 0.8, 1.6.
    const std::vector<std::string> between = places(s.length - lambda / 4, lambda / 2, s.length);
    // The two lists trade roles with the kind of end. In the example above a fixed end has its
    // nodes at 0.4, 1.2 and 2 m, and a free end has its antinodes there.
    const auto& nodes = free ? between : at_end;
    const auto& antinodes = free ? at_end : between;
    text += " Nodes at " + listed(nodes, "") + " m and antinodes at " + listed(antinodes, "") +
            " m from the left end.";
    return text;
}

std::string doppler_answer(const doc::DopplerSetup& d) {
    std::string text = "λ = v/f = " + number_text(d.wave_speed / d.frequency, "m") + "; ";
    const double mach = d.source_speed / d.wave_speed;
    // At the speed of the waves the formula below would divide by zero, and above it would give a
    // negative frequency, so both cases end here. The size of the speed counts, not its sign.
    if (std::abs(d.source_speed) >= d.wave_speed) {
        return text + "ahead of the source there is no sound (faster than the waves), Mach " +
               number_text(mach) + ".";
    }
    // Without the sign, "ahead" is the side the source moves towards, left or right. For f = 100
    // Hz, v = 340 m/s and vs = 34 m/s the answer is 111 Hz ahead and 90.9 Hz behind.
    const double vs = std::abs(d.source_speed);
    text += "ahead of the source f = f·v/(v − vs) = " +
            number_text(d.frequency * d.wave_speed / (d.wave_speed - vs)) + " Hz, behind it " +
            number_text(d.frequency * d.wave_speed / (d.wave_speed + vs)) + " Hz, Mach " +
            number_text(mach) + ".";
    return text;
}

// Compares the energy of one photon with the work function. For sodium at 400 nm, hf = 1239.842 /
// 400 = 3.10 eV and φ = 2.28 eV, so K_max is 0.82 eV and the threshold is 1239.842 / 2.28 = 544
// nm.
std::string photocell_answer(const doc::Photocell& p) {
    constexpr double hc = 1239.842; // eV·nm
    const double phi = work_function(p.metal);
    const double energy = hc / p.wavelength;
    // In the order of doc::Metal, whose value is the index. The table of metals above may be in
    // any order, but this list may not.
    constexpr std::string_view names[] = {"caesium", "sodium", "calcium",
                                          "zinc",    "copper", "platinum"};
    std::string text = "a " + std::string(names[static_cast<std::size_t>(p.metal)]) +
                       " plate lit at λ = " + fixed("%.0f", p.wavelength) + " nm" + ", intensity " +
                       number_text(p.intensity) + ", the anode at " + number_text(p.voltage, "V") +
                       ": hf = " + number_text(energy) + " eV, φ = " + number_text(phi) +
                       " eV, threshold λ₀ = " + fixed("%.0f", hc / phi) + " nm";
    // Light exactly at the threshold counts as freeing no electrons, since they would have no
    // energy left. An intensity of 0 or less also ends here, whatever the wavelength.
    if (energy <= phi || !(p.intensity > 0)) {
        return text + "; no electrons leave the metal (hf ≤ φ or no light).";
    }
    // An electron with K electronvolts is stopped by K volts, so one number serves for both the
    // energy and the voltage.
    const double k = energy - phi;
    return text + ", K_max = hf − φ = " + number_text(k) +
           " eV, stopping voltage V₀ = " + number_text(k, "V") + ".";
}

// Sets one end of the string from its word; `left` says which end is meant. No word leaves the
// default end alone. The ends understand different words: "free" makes the left end an oscillator
// but gives the right end a loose reflection, and "pulse" is refused on the right.
Status read_end(std::optional<std::string> word, bool left, doc::WaveString& s) {
    if (!word) {
        return {};
    }
    const std::string w = kind_word(*word);
    if (left) {
        if (w == "fixed") {
            s.left = doc::LeftEnd::Fixed;
        } else if (w == "pulse" || w == "one_pulse") {
            s.left = doc::LeftEnd::OnePulse;
        } else if (w == "oscillator" || w == "driven" || w == "free" || w == "open") {
            s.left = doc::LeftEnd::Oscillator;
        } else {
            return refused("Unknown left end '" + *word +
                           "'; use fixed, pulse or oscillator (free and open drive it too).");
        }
    } else {
        if (w == "fixed") {
            s.right = doc::RightEnd::Fixed;
        } else if (w == "free") {
            s.right = doc::RightEnd::Free;
        } else if (w == "open" || w == "no_reflection") {
            s.right = doc::RightEnd::NoReflection;
        } else {
            return refused("Unknown right end '" + *word + "'; use fixed, free or open.");
        }
    }
    return {};
}

} // namespace

// Decodes the arguments of all the wave objects together, then settles the words for the metal and
// the barrier, and only then makes the object. An unknown metal is therefore refused even when the
// object is a string that has no metal.
Result<ToolOutcome> add_wave_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto kind_text = arguments.required_text("kind");
    if (!kind_text) {
        return kind_text.error();
    }
    const std::string word = kind_word(*kind_text);
    std::string kind;
    if (word == "string" || word == "rope") {
        kind = "string";
    } else if (word == "ripple_tank" || word == "tank") {
        kind = "tank";
    } else if (word == "doppler") {
        kind = "doppler";
    } else if (word == "photocell" || word == "photoelectric" || word == "photoelectric_effect") {
        kind = "photocell";
    } else {
        return refused("Unknown wave object '" + *kind_text +
                       "'; use string, ripple_tank, doppler or photocell.");
    }
    Reader in(arguments);
    const std::optional<doc::Vector2> at = in.point("at");
    const std::optional<double> angle = in.size("angle", false);
    const std::optional<std::string> name = in.text("name");
    const std::optional<double> length = in.size("length");
    const std::optional<double> speed = in.size("speed");
    const std::optional<double> damping = in.size("damping", false);
    const std::optional<std::string> left = in.text("left");
    const std::optional<std::string> right = in.text("right");
    const std::optional<double> amplitude = in.size("amplitude", false);
    // Not const: when only a wavelength is given, the visitor works the frequency out once the
    // object's wave speed is known.
    std::optional<double> frequency = in.size("frequency");
    const std::optional<double> width = in.size("width");
    const std::optional<double> height = in.size("height");
    const std::optional<double> sources = in.size("sources", false);
    const std::optional<double> separation = in.size("sourceSeparation");
    const std::optional<std::string> barrier = in.text("barrier");
    const std::optional<double> barrier_x = in.size("barrierX", false);
    const std::optional<double> slit_width = in.size("slitWidth");
    const std::optional<double> slit_separation = in.size("slitSeparation");
    const std::optional<double> source_speed = in.size("sourceSpeed", false);
    const std::optional<double> listener_offset = in.size("listenerOffset", false);
    const std::optional<std::string> metal = in.text("metal");
    const std::optional<double> wavelength = in.size("wavelength");
    const std::optional<double> intensity = in.size("intensity", false);
    const std::optional<double> voltage = in.size("voltage", false);
    const std::optional<double> probe_x = in.size("probeX", false);
    const std::optional<doc::Vector2> probe_at = in.point("probeAt");
    const std::optional<bool> marks = in.flag("marks");
    if (in.error()) {
        return *in.error();
    }
    // Stays empty when no metal was named, so that the photocell keeps its default metal.
    std::optional<doc::Metal> metal_kind;
    if (metal) {
        const std::string m = kind_word(*metal);
        const auto found = std::find_if(std::begin(metals), std::end(metals),
                                        [&](const MetalWord& w) { return w.word == m; });
        if (found == std::end(metals)) {
            return refused("Unknown metal '" + *metal +
                           "'; use caesium, sodium, calcium, zinc, copper or platinum.");
        }
        metal_kind = found->metal;
    }
    // Empty means that no barrier was named and the tank keeps its own; the word "none" is a real
    // choice and sets NoWall.
    std::optional<doc::Barrier> wall;
    if (barrier) {
        const std::string b = kind_word(*barrier);
        if (b == "single_slit") {
            wall = doc::Barrier::SingleSlit;
        } else if (b == "double_slit") {
            wall = doc::Barrier::DoubleSlit;
        } else if (b == "none" || b == "no_wall") {
            wall = doc::Barrier::NoWall;
        } else {
            return refused("Unknown barrier '" + *barrier +
                           "'; use single_slit, double_slit or none.");
        }
    }
    // Comparing doubles exactly is fine for whole numbers: 1.5 and 3 are refused, and the cast to
    // int further down loses nothing.
    if (sources && !(*sources == 0 || *sources == 1 || *sources == 2)) {
        return refused("sources is 0 (a straight wave front), 1 or 2.");
    }

    const doc::SceneModel& scene = context.lab.scene();
    auto made = editing::new_wave_object(scene, kind, at);
    if (!made) {
        return made.error();
    }
    doc::WaveObject object = std::move(*made);
    object.name = name ? *name : free_name(scene.waves, object.name);
    if (angle) {
        object.angle = radians(*angle);
    }
    // Returns a Status because the words for a string's ends are read inside and may be refused.
    Status set = std::visit(
        [&](auto& c) -> Status {
            // The alternatives of the variant wrap their settings in `record`, so the branches
            // below test the type of the record and not that of the wrapper.
            auto& k = c.record;
            using K = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<K, doc::WaveString>) {
                k.length = length.value_or(k.length);
                k.speed = speed.value_or(k.speed);
                k.damping = damping.value_or(k.damping);
                k.amplitude = amplitude.value_or(k.amplitude);
                // Needs k.speed as set just above, so the speed has to be assigned first. At 3 m/s
                // a wavelength of 0.5 m gives 6 Hz. A frequency given by the caller wins, and the
                // wavelength is then not used.
                if (!frequency && wavelength) {
                    frequency = k.speed / *wavelength;
                }
                k.frequency = frequency.value_or(k.frequency);
                if (Status ends = read_end(left, true, k); !ends) {
                    return ends;
                }
                if (Status ends = read_end(right, false, k); !ends) {
                    return ends;
                }
                if (probe_x) {
                    k.probe = *probe_x;
                }
                if (marks) {
                    k.marks_nodes = *marks;
                }
            } else if constexpr (std::is_same_v<K, doc::RippleTank>) {
                k.width = width.value_or(k.width);
                k.height = height.value_or(k.height);
                k.speed = speed.value_or(k.speed);
                // The same conversion as for the string, with the tank's speed already in place.
                if (!frequency && wavelength) {
                    frequency = k.speed / *wavelength;
                }
                k.frequency = frequency.value_or(k.frequency);
                k.amplitude = amplitude.value_or(k.amplitude);
                k.sources = sources ? static_cast<int>(*sources) : k.sources;
                k.source_separation = separation.value_or(k.source_separation);
                k.barrier = wall.value_or(k.barrier);
                k.barrier_x = barrier_x.value_or(k.barrier_x);
                k.slit_width = slit_width.value_or(k.slit_width);
                k.slit_separation = slit_separation.value_or(k.slit_separation);
                if (probe_at) {
                    k.probe = *probe_at;
                }
                if (marks) {
                    k.marks_interference = *marks;
                }
            } else if constexpr (std::is_same_v<K, doc::DopplerSetup>) {
                k.wave_speed = speed.value_or(k.wave_speed);
                // Here the waves' speed counts and not the source's: the wavelength given is the
                // one of a source at rest.
                if (!frequency && wavelength) {
                    frequency = k.wave_speed / *wavelength;
                }
                k.frequency = frequency.value_or(k.frequency);
                k.source_speed = source_speed.value_or(k.source_speed);
                k.length = length.value_or(k.length);
                k.listener_offset = listener_offset.value_or(k.listener_offset);
            } else if constexpr (std::is_same_v<K, doc::Photocell>) {
                k.metal = metal_kind.value_or(k.metal);
                // For a photocell the wavelength is that of the light and is stored as it is; no
                // frequency is worked out from it.
                k.wavelength = wavelength.value_or(k.wavelength);
                k.intensity = intensity.value_or(k.intensity);
                k.voltage = voltage.value_or(k.voltage);
            }
            return {};
        },
        object.kind);
    if (!set) {
        return set.error();
    }

    doc::SceneModel copy = scene;
    copy.waves.push_back(object);
    // May still refuse the finished object, and the answer below reads the object back from the
    // copy, so the derived values in it belong to what the scene holds.
    if (Status taken = editing::replace_wave_object(copy, copy.waves.size() - 1, object); !taken) {
        return taken.error();
    }
    const doc::WaveObject& w = copy.waves.back();
    std::string text = "Added the ";
    std::visit(
        [&](const auto& c) {
            const auto& k = c.record;
            using K = std::decay_t<decltype(k)>;
            // The branches repeat those of the first visitor but only read. An object added to the
            // variant needs a branch in both, or its settings are passed over and the answer ends
            // after "Added the ".
            if constexpr (std::is_same_v<K, doc::WaveString>) {
                text += "string '" + w.name + "' at " + point_text(w.center) +
                        " m, L = " + number_text(k.length, "m") +
                        ", v = " + number_text(k.speed, "m/s") +
                        ", driven at f = " + number_text(k.frequency, "Hz") + ": " +
                        string_answer(k);
            } else if constexpr (std::is_same_v<K, doc::RippleTank>) {
                text += "ripple tank '" + w.name + "' at " + point_text(w.center) + " m, " +
                        number_text(k.width) + " × " + number_text(k.height, "m") + ", " +
                        std::to_string(k.sources) +
                        " sources at f = " + number_text(k.frequency, "Hz") +
                        ": λ = v/f = " + number_text(k.speed / k.frequency, "m") + ".";
            } else if constexpr (std::is_same_v<K, doc::DopplerSetup>) {
                text += "Doppler set-up '" + w.name + "' at " + point_text(w.center) +
                        " m, the source at f = " + number_text(k.frequency, "Hz") + " moving at " +
                        number_text(k.source_speed, "m/s") + ": " + doppler_answer(k);
            } else if constexpr (std::is_same_v<K, doc::Photocell>) {
                text += "photocell '" + w.name + "' at " + point_text(w.center) + " m, " +
                        photocell_answer(k);
            }
        },
        w.kind);
    return ToolOutcome{std::move(text), std::move(copy)};
}

// ---- gases ------------------------------------------------------------------------------------

Result<ToolOutcome> add_gas_tool(const ToolContext& context, const ToolArguments& arguments) {
    // Has no kind to choose, so it starts with the Reader. The words for the lid and the walls are
    // checked after the container is made, while it is still a local value and nothing has to be
    // undone.
    Reader in(arguments);
    const std::optional<doc::Vector2> at = in.point("at");
    const std::optional<std::string> name = in.text("name");
    // This and the other numbers are only tested for being finite here. Zero and negative ones go
    // on to replace_gas_container, whose refusal is passed back.
    const std::optional<double> molecules = in.size("molecules", false);
    const std::optional<double> molecular_mass = in.size("molecularMass", false);
    const std::optional<double> temperature = in.size("temperature", false);
    const std::optional<double> width = in.size("width", false);
    const std::optional<double> height = in.size("height", false);
    const std::optional<std::string> lid = in.text("lid");
    const std::optional<double> outside_pressure = in.size("outsidePressure", false);
    const std::optional<double> piston_mass = in.size("pistonMass", false);
    const std::optional<std::string> walls = in.text("walls");
    const std::optional<double> wall_temperature = in.size("wallTemperature", false);
    const std::optional<double> time_scale = in.size("timeScale", false);
    if (in.error()) {
        return *in.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    doc::GasContainer gas = editing::new_gas_container(scene, at);
    if (name) {
        gas.name = *name;
    }
    if (molecules) {
        if (std::floor(*molecules) != *molecules) {
            return refused("molecules must be a whole number.");
        }
        // Clamped as a double before the cast, as an int cannot hold every double. 1e12 becomes
        // 1e9 and −50 becomes −1, so a negative count is still negative when the editing code sees
        // it.
        gas.count = static_cast<int>(std::clamp(*molecules, -1.0, 1e9));
    }
    gas.molecular_mass = molecular_mass.value_or(gas.molecular_mass);
    gas.start_temperature = temperature.value_or(gas.start_temperature);
    gas.width = width.value_or(gas.width);
    // Both heights are set, so that the lid stands where the run will start it. Setting one alone
    // would leave the container's present height and its starting height apart.
    if (height) {
        gas.start_height = *height;
        gas.height = *height;
    }
    if (lid) {
        // A lid called "free" is one that can move, the same as "piston".
        const std::string l = kind_word(*lid);
        if (l == "piston" || l == "free_piston" || l == "free") {
            gas.lid = doc::GasLid::FreePiston;
        } else if (l == "fixed" || l == "held") {
            gas.lid = doc::GasLid::Held;
        } else {
            return refused("Unknown lid '" + *lid + "'; use piston or fixed.");
        }
    }
    gas.outside_pressure = outside_pressure.value_or(gas.outside_pressure);
    gas.piston_mass = piston_mass.value_or(gas.piston_mass);
    if (walls) {
        const std::string w = kind_word(*walls);
        if (w == "insulated" || w == "insulating") {
            gas.walls = doc::GasWalls::Insulated;
        } else if (w == "heat_bath" || w == "bath" || w == "heated") {
            gas.walls = doc::GasWalls::HeatBath;
        } else {
            return refused("Unknown walls '" + *walls + "'; use insulated or heat_bath.");
        }
    }
    gas.wall_temperature = wall_temperature.value_or(gas.wall_temperature);
    gas.time_scale = time_scale.value_or(gas.time_scale);

    doc::SceneModel copy = scene;
    copy.gases.push_back(gas);
    if (Status taken = editing::replace_gas_container(copy, copy.gases.size() - 1, gas); !taken) {
        return taken.error();
    }
    const doc::GasContainer& g = copy.gases.back();
    // The position is in metres of the scene, but the box itself is in nanometres. The height is
    // told only for a held lid, and the outside pressure only for a free one.
    std::string text =
        "Added the gas container '" + g.name + "' at " + point_text(g.center) +
        " m: " + std::to_string(g.count) + " molecules of " + number_text(g.molecular_mass, "u") +
        " at " + number_text(g.start_temperature, "K") + " in a box " + number_text(g.width) +
        " nm wide, its lid " +
        (g.lid == doc::GasLid::Held
             ? "held at " + number_text(g.start_height, "nm")
             : "a free piston pressed by " + number_text(g.outside_pressure, "kPa")) +
        ", " +
        (g.walls == doc::GasWalls::Insulated
             ? std::string("insulated walls")
             : "walls a heat bath at " + number_text(g.wall_temperature, "K")) +
        ". read_gas runs it and reads T, P, V, Q and W.";
    return ToolOutcome{std::move(text), std::move(copy)};
}

// Runs a copy of the scene from its start for the time asked and reads one container of it. Two
// calls do not add up: asking for 2 s and then for 3 s gives the state after 3 s and not after 5.
Result<ToolOutcome> read_gas_tool(const ToolContext& context, const ToolArguments& arguments) {
    Reader in(arguments);
    const std::optional<std::string> name = in.text("name");
    const std::optional<double> seconds = in.number("seconds");
    if (in.error()) {
        return *in.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    if (scene.gases.empty()) {
        return ToolOutcome{"The scene has no gas.", std::nullopt};
    }
    // Without a name the first container is read, which exists because an empty list has been
    // answered above.
    std::size_t index = 0;
    if (name) {
        // Names are compared exactly, capitals included. If two containers share a name, the first
        // one is read.
        const auto found =
            std::find_if(scene.gases.begin(), scene.gases.end(),
                         [&](const doc::GasContainer& g) { return g.name == *name; });
        if (found == scene.gases.end()) {
            std::vector<std::string> names;
            for (const doc::GasContainer& g : scene.gases) {
                names.push_back(g.name);
            }
            return refused("No gas container is called '" + *name +
                           "'; there are: " + listed(names, "") + ".");
        }
        index = static_cast<std::size_t>(found - scene.gases.begin());
    }
    const double duration = seconds.value_or(2);
    // Zero is refused, unlike in read_circuit_tool, and the negated form turns NaN away too.
    if (!(duration > 0 && duration <= longest_hidden_run_s)) {
        return refused("seconds must be between 0 and 600.");
    }
    auto started = start_hidden_run(scene, RunBudget{});
    if (!started) {
        return ToolOutcome{"The gas could not be run.", std::nullopt};
    }
    Lab& copy = **started;
    copy.step(static_cast<int>(frames_for(copy, duration)));
    const labs::GasRun* run = labs::gas_run(copy);
    // The container's index in the open scene is used in the run as well, since the run was
    // started from that scene.
    const std::optional<labs::GasValues> values =
        run ? run->values(index) : std::optional<labs::GasValues>{};
    // With no run at all, `values` is empty and the test stops there, so `run` is not followed
    // when it is null.
    if (!values || !run->state(index)) {
        return ToolOutcome{"The gas could not be run.", std::nullopt};
    }
    const doc::GasContainer& gas = scene.gases[index];
    // The values form an array in the order of GasQuantity; the cast turns the name of a quantity
    // into its place.
    auto value = [&](labs::GasQuantity q) {
        return (*values)[static_cast<std::size_t>(q)];
    };
    const double t = value(labs::GasQuantity::Temperature);
    const double v = value(labs::GasQuantity::Volume);
    // k in kPa·nm³/K: 1.380649e-23 J/K = 1.380649e-23 Pa·m³/K = 13.80649 kPa·nm³/K.
    constexpr double boltzmann = 13.80649;
    // The ideal pressure to set beside the measured one: 100 molecules at 300 K in 1000 nm³ give
    // 100 · 13.80649 · 300 / 1000 = 414 kPa. An empty volume gives 0 instead of a division by
    // zero.
    const double ideal = v > 0 ? std::max(gas.count, 0) * boltzmann * t / v : 0;
    std::string text =
        "The gas '" + gas.name + "' after " + number_text(run_time_s(copy), "s") +
        " of a run of a copy (the open scene is unchanged):\nT = " + number_text(t, "K") +
        "\nP = " + number_text(value(labs::GasQuantity::Pressure), "kPa") +
        " (ideal gas N·k·T/V = " + number_text(ideal, "kPa") + ")\nV = " + number_text(v, "nm³") +
        "\nU = " + number_text(value(labs::GasQuantity::InternalEnergy), "zJ") +
        "\nheat in Q = " + number_text(value(labs::GasQuantity::HeatIn), "zJ") +
        "\nwork on the gas W = " + number_text(value(labs::GasQuantity::WorkOn), "zJ") +
        "\nmean speed " + number_text(value(labs::GasQuantity::MeanSpeed), "m/s") + ", rms speed " +
        number_text(value(labs::GasQuantity::RmsSpeed), "m/s");
    return ToolOutcome{std::move(text), std::nullopt};
}

// ---- particle liquids -------------------------------------------------------------------------

Result<ToolOutcome> add_liquid_tool(const ToolContext& context, const ToolArguments& arguments) {
    // Makes either a block between two corners or a tap at a point. The particle size is the one
    // argument that may be a number or a word, so it is looked up by hand before the Reader is
    // asked.
    Reader in(arguments);
    const std::optional<std::string> material = in.text("material");
    const std::optional<doc::Vector2> from = in.point("from");
    const std::optional<doc::Vector2> to = in.point("to");
    const std::optional<doc::Vector2> tap = in.point("tap");
    const std::optional<std::string> name = in.text("name");
    const std::optional<double> angle = in.size("angle", false);
    const std::optional<double> speed = in.size("speed", false);
    const std::optional<double> width = in.size("width");
    const std::optional<double> amount = in.size("amount");
    const std::optional<bool> open = in.flag("open");
    std::optional<std::string> particle_size;
    if (const rapidjson::Value* size = arguments.find("particleSize"); size && size->IsNumber()) {
        // Centimetres between particles: the nearest of the three sizes.
        const double cm = size->GetDouble();
        // The limits lie halfway between the spacings of 2.5, 3.5 and 5 cm: 4 cm is nearer to 3.5
        // and becomes "normal", and 4.25 cm goes to "coarse".
        particle_size = cm >= 4.25 ? "coarse" : cm >= 3 ? "normal" : "fine";
    } else {
        // Also taken when the argument is absent, which leaves the size empty. Any type other than
        // text is recorded as an error and refused just below.
        particle_size = in.text("particleSize");
    }
    if (in.error()) {
        return *in.error();
    }
    std::string stuff = "water";
    if (material) {
        stuff = kind_word(*material);
        if (stuff != "water" && stuff != "honey" && stuff != "jelly" && stuff != "sand") {
            return refused("Unknown material '" + *material +
                           "'; use water, honey, jelly or sand.");
        }
    }
    // A block needs both corners. When a tap is given as well, the two corners win; one corner
    // without a tap is refused.
    const bool block = from && to;
    if (!block && !tap) {
        return refused("Give from and to (opposite corners of a block of liquid), or tap (where a "
                       "tap pours from).");
    }
    std::optional<doc::LiquidResolution> resolution;
    if (particle_size) {
        const std::string r = kind_word(*particle_size);
        // The words come from the enum's own list of names, so the position found is the value of
        // the enumerator.
        constexpr auto words = doc::names_of(doc::LiquidResolution{});
        const auto found = std::find(words.begin(), words.end(), r);
        if (found == words.end()) {
            return refused("Unknown particle size '" + *particle_size +
                           "'; use coarse, normal or fine.");
        }
        resolution = static_cast<doc::LiquidResolution>(found - words.begin());
    }

    const doc::SceneModel& scene = context.lab.scene();
    // The tap is made under the word "tap" and so does not yet know its material, which is set
    // below; the block gets its material here.
    auto made = block ? editing::new_liquid(scene, stuff, from, to)
                      : editing::new_liquid(scene, "tap", tap, std::nullopt);
    if (!made) {
        return made.error();
    }
    doc::LiquidModel liquid = std::move(*made);
    if (!block) {
        constexpr auto materials = doc::names_of(doc::LiquidMaterial{});
        // The search must succeed, as its result is not tested: `stuff` is one of the four words
        // accepted above, and each of them has to be among the names of doc::LiquidMaterial.
        liquid.material = static_cast<doc::LiquidMaterial>(
            std::find(materials.begin(), materials.end(), stuff) - materials.begin());
        if (angle) {
            liquid.angle = static_cast<float>(radians(*angle));
        }
        if (speed) {
            liquid.speed = static_cast<float>(*speed);
        }
        if (width) {
            liquid.width = static_cast<float>(*width);
        }
        if (amount) {
            // The liquid is a slice 1 m deep, so the amount is an area in m². Like the angle,
            // speed, width and open, it counts only for a tap.
            liquid.max_volume = static_cast<float>(*amount);
        }
        if (open) {
            liquid.is_on = *open;
        }
    }
    if (name) {
        liquid.name = *name;
    }

    doc::SceneModel copy = scene;
    // The particle size belongs to the scene and not to this liquid, so giving one here changes it
    // for the liquids already there too. Normal is stored as no value, which is how the spacing
    // below reads it back.
    if (resolution) {
        if (*resolution == doc::LiquidResolution::Normal) {
            copy.liquid_resolution.reset();
        } else {
            copy.liquid_resolution = *resolution;
        }
    }
    copy.liquids.push_back(liquid);
    if (Status taken = editing::replace_liquid(copy, copy.liquids.size() - 1, liquid); !taken) {
        return taken.error();
    }
    const doc::LiquidModel& l = copy.liquids.back();
    // In metres and in the order of doc::LiquidResolution, which is the index. The limits for a
    // particle size given in centimetres rest on the same three spacings.
    constexpr double spacings[] = {0.05, 0.035, 0.025};
    const double spacing = spacings[static_cast<std::size_t>(
        copy.liquid_resolution.value_or(doc::LiquidResolution::Normal))];
    const std::string what(
        doc::names_of(doc::LiquidMaterial{})[static_cast<std::size_t>(l.material)]);
    std::string text;
    if (l.form == doc::LiquidForm::Block) {
        // The corners are worked out from the stored centre and size: a block 2 × 1 m around (1,
        // 2) runs from (0, 1.5) to (2, 2.5). They come out as lower left and upper right whichever
        // corners the caller named.
        const doc::Vector2 low{l.center.x - l.width / 2, l.center.y - l.height / 2};
        const doc::Vector2 high{l.center.x + l.width / 2, l.center.y + l.height / 2};
        text = "Added a block of " + what + " '" + l.name + "' from " + point_text(low) + " to " +
               point_text(high) + " m (" + number_text(l.width) + " × " +
               number_text(l.height, "m") + ")";
    } else {
        text = "Added the tap '" + l.name + "' of " + what + " at " + point_text(l.center) +
               " m, pouring at " + number_text(l.speed, "m/s") + " towards " +
               number_text(degrees(l.angle), "°") + " from a mouth " + number_text(l.width, "m") +
               " wide" + (l.max_volume ? ", " + number_text(*l.max_volume, "m²") + " in all" : "") +
               (l.is_on ? ", open" : ", closed");
    }
    // Names the spacing that holds for the whole scene, also when this call did not set one:
    // normal gives 0.035 · 100 = 3.5 cm.
    text += ", its particles " + fixed("%.1f", spacing * 100) +
            " cm apart. The liquid moves with the bodies when the scene runs (a 1 m deep slice: "
            "areas are volumes); bodies lighter than it float.";
    return ToolOutcome{std::move(text), std::move(copy)};
}

} // namespace vt::teaching
