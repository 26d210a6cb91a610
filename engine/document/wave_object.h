#pragma once

// Wave objects: a vibrating string, a ripple tank, a Doppler set-up and a photocell. The member
// initialisers are the records a newly added object of that kind gets.

#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt::doc {

class JsonWriter;
class ValueReader;

/// What drives the left end of a string.
enum class LeftEnd { OnePulse, Oscillator, Fixed };

constexpr std::array<std::string_view, 3> names_of(LeftEnd) {
    return {"One Pulse", "Oscillator", "Fixed"};
}

/// How the right end of a string holds.
enum class RightEnd { Fixed, Free, NoReflection };

constexpr std::array<std::string_view, 3> names_of(RightEnd) {
    return {"Fixed", "Free", "No Reflection"};
}

/// A string driven at its left end. A running string restarts when any member changes.
struct WaveString {
    double length = 6;  ///< L, m
    double speed = 2;   ///< c, m/s
    double damping = 0; ///< γ, 1/s
    LeftEnd left = LeftEnd::OnePulse;
    RightEnd right = RightEnd::Fixed;
    double amplitude = 0.4;          ///< A of the left driver, m
    double frequency = 1;            ///< f of the driver, Hz
    double right_pulse = 0;          ///< m, a pulse sent in from the right at the start; 0 none
    std::optional<double> probe;     ///< m from the left end
    std::optional<bool> marks_nodes; ///< show nodes and antinodes

    friend bool operator==(const WaveString&, const WaveString&) = default;
};

template <class Io>
void describe(Io& io, WaveString& s) {
    io.member("amplitude", s.amplitude);
    io.member("damping", s.damping);
    io.member("frequency", s.frequency);
    io.member("left", s.left);
    io.member("length", s.length);
    io.optional("marksNodes", s.marks_nodes);
    io.optional("probe", s.probe);
    io.member("right", s.right);
    io.member("rightPulse", s.right_pulse);
    io.member("speed", s.speed);
}

/// A wall across a ripple tank.
enum class Barrier { NoWall, SingleSlit, DoubleSlit };

constexpr std::array<std::string_view, 3> names_of(Barrier) {
    return {"No Wall", "Single Slit", "Double Slit"};
}

/// A ripple tank with a straight wave front or one or two point sources. A running tank
/// restarts when any member changes.
struct RippleTank {
    double width = 8;               ///< W, m
    double height = 5;              ///< H, m
    double speed = 1;               ///< c, m/s
    double frequency = 1.5;         ///< Hz, of the sources
    double amplitude = 1;           ///< of the sources
    int sources = 2;                ///< 0 is a straight wave front, 1 or 2 point sources
    double source_separation = 1.2; ///< m
    Barrier barrier = Barrier::NoWall;
    double barrier_x = 2.5;                 ///< m from the tank's left edge
    double slit_width = 0.3;                ///< m
    double slit_separation = 1;             ///< m
    std::optional<Vector2> probe;           ///< m, from the tank's centre
    std::optional<bool> marks_interference; ///< show nodal and maximum lines

    friend bool operator==(const RippleTank&, const RippleTank&) = default;
};

template <class Io>
void describe(Io& io, RippleTank& t) {
    io.member("amplitude", t.amplitude);
    io.member("barrier", t.barrier);
    io.member("barrierX", t.barrier_x);
    io.member("frequency", t.frequency);
    io.member("height", t.height);
    io.optional("marksInterference", t.marks_interference);
    io.optional("probe", t.probe);
    io.member("slitSeparation", t.slit_separation);
    io.member("slitWidth", t.slit_width);
    io.member("sourceSeparation", t.source_separation);
    io.member("sources", t.sources);
    io.member("speed", t.speed);
    io.member("width", t.width);
}

/// Where a Doppler listener stands, stored as the array [along, across].
struct ListenerPlace {
    double along = 0;  ///< m along the track from its start
    double across = 0; ///< m from the track

    friend bool operator==(const ListenerPlace&, const ListenerPlace&) = default;
};

/// Fails unless the value is an array of exactly two numbers.
bool read_json(ValueReader& in, ListenerPlace& out);
void write_json(JsonWriter& out, const ListenerPlace& place);

/// A source moving along a straight track and two listeners beside it.
struct DopplerSetup {
    double wave_speed = 3;        ///< m/s
    double frequency = 2;         ///< Hz, emitted by the source
    double source_speed = 1.2;    ///< m/s
    double length = 12;           ///< m, of the source's track
    double listener_offset = 1.5; ///< m, of the default listeners from the track
    /// The listeners' places; used only when it holds exactly two, else the default places.
    std::optional<std::vector<ListenerPlace>> listeners_from_start;

    friend bool operator==(const DopplerSetup&, const DopplerSetup&) = default;
};

template <class Io>
void describe(Io& io, DopplerSetup& d) {
    io.member("frequency", d.frequency);
    io.member("length", d.length);
    io.member("listenerOffset", d.listener_offset);
    io.optional("listenersFromStart", d.listeners_from_start);
    io.member("sourceSpeed", d.source_speed);
    io.member("waveSpeed", d.wave_speed);
}

/// The metal of a photocell's plate, in order of work function (2.14 eV to 5.65 eV).
enum class Metal { Caesium, Sodium, Calcium, Zinc, Copper, Platinum };

constexpr std::array<std::string_view, 6> names_of(Metal) {
    return {"Caesium", "Sodium", "Calcium", "Zinc", "Copper", "Platinum"};
}

/// Light of one wavelength on a metal plate, with the anode held at a voltage.
struct Photocell {
    Metal metal = Metal::Sodium;
    double wavelength = 400; ///< nm
    double intensity = 0.6;  ///< relative; 1 gives a saturation current of 1 µA
    double voltage = 1;      ///< V, of the anode relative to the plate

    friend bool operator==(const Photocell&, const Photocell&) = default;
};

template <class Io>
void describe(Io& io, Photocell& p) {
    io.member("intensity", p.intensity);
    io.member("metal", p.metal);
    io.member("voltage", p.voltage);
    io.member("wavelength", p.wavelength);
}

/// One case of `WaveKind`: its record is stored under the member `_0`.
template <class T>
struct WaveCase {
    T record;

    friend bool operator==(const WaveCase&, const WaveCase&) = default;
};

template <class Io, class T>
void describe(Io& io, WaveCase<T>& c) {
    io.member("_0", c.record);
}

/// What a wave object is: `{"string":{"_0":{...}}}` and the like.
using WaveKind = std::variant<WaveCase<WaveString>, WaveCase<RippleTank>, WaveCase<DopplerSetup>,
                              WaveCase<Photocell>>;

constexpr std::array<std::string_view, 4> case_names(const WaveKind*) {
    return {"string", "tank", "doppler", "photocell"};
}

/// One wave object of the scene; its place in the list is the wave index of the calls.
struct WaveObject {
    UniqueID id;
    std::string name;
    WaveKind kind;
    Vector2 center;   ///< m
    double angle = 0; ///< rad

    friend bool operator==(const WaveObject&, const WaveObject&) = default;
};

template <class Io>
void describe(Io& io, WaveObject& w) {
    io.member("angle", w.angle);
    io.member("center", w.center);
    io.member("id", w.id);
    io.member("kind", w.kind);
    io.member("name", w.name);
}

} // namespace vt::doc
