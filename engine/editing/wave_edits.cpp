/*
 * Builds wave objects from a kind word and replaces existing ones after checking the new record.
 * Every replacement passes through the common check of centre and angle, which then picks the
 * overload for the record's own type. The scene is written only as the last step, so a refusal at
 * any point leaves it untouched. The first broken rule decides the message, which makes the order
 * of the checks part of the behaviour.
 */
#include "editing/wave_edits.h"

#include "base/unique_id.h"
#include "editing/edit_context.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

namespace vt::editing {

namespace {

// A tank's rows follow its height at the width's cell size: ten times as tall as wide is 2000
// rows of 200 cells, as many as a tank may have.
constexpr double tallest_tank = 10;

// The cases follow the order of the alternatives in the variant: string, tank, Doppler set-up,
// photocell. Reordering them there, or adding one, needs a change here, since anything past 2 gets
// the photocell's name.
std::string default_name(const doc::WaveKind& kind) {
    switch (kind.index()) {
    case 0:
        return "String";
    case 1:
        return "Ripple Tank";
    case 2:
        return "Doppler Effect";
    default:
        return "Photoelectric Effect";
    }
}

// Each check calls this before its range tests, because infinity would pass a test such as "more
// than 0" and NaN would pass one such as "less than 0".
bool all_finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// An absent probe counts as 0 in the finite test, which cannot fail it. Amplitude and the right
// pulse need only be finite.
Status check(const doc::WaveString& s) {
    if (!all_finite({s.length, s.speed, s.damping, s.amplitude, s.frequency, s.right_pulse,
                     s.probe.value_or(0)})) {
        return refuse("Every number of a string must be a finite number.");
    }
    if (!(s.length > 0)) {
        return refuse("A string's length must be more than 0 m.");
    }
    if (!(s.speed > 0)) {
        return refuse("A string's wave speed must be more than 0 m/s.");
    }
    if (s.damping < 0) {
        return refuse("A string's damping must not be negative.");
    }
    if (!(s.frequency > 0)) {
        return refuse("A string's frequency must be more than 0 Hz.");
    }
    // Both ends count as on the string: with a length of 6, a probe at 6 is accepted and one at
    // 6.5 refused.
    if (s.probe && (*s.probe < 0 || *s.probe > s.length)) {
        return refuse("The probe must lie on the string, from 0 to its length.");
    }
    return {};
}

Status check(const doc::RippleTank& t) {
    if (!all_finite({t.width, t.height, t.speed, t.frequency, t.amplitude, t.source_separation,
                     t.barrier_x, t.slit_width, t.slit_separation, t.probe ? t.probe->x : 0.0,
                     t.probe ? t.probe->y : 0.0})) {
        return refuse("Every number of a ripple tank must be a finite number.");
    }
    if (!(t.width > 0) || !(t.height > 0)) {
        return refuse("A ripple tank's width and height must be more than 0 m.");
    }
    // A tank 8 m wide may be 80 m tall; 81 is refused. The width is known to be positive by now.
    if (t.height > tallest_tank * t.width) {
        return refuse("A ripple tank may be at most ten times as tall as it is wide.");
    }
    if (!(t.speed > 0)) {
        return refuse("A ripple tank's wave speed must be more than 0 m/s.");
    }
    if (!(t.frequency > 0)) {
        return refuse("A ripple tank's frequency must be more than 0 Hz.");
    }
    if (t.sources < 0 || t.sources > 2) {
        return refuse("A ripple tank has 0, 1 or 2 sources.");
    }
    if (t.source_separation < 0 || t.slit_separation < 0) {
        return refuse("The separation of the sources or of the slits must not be negative.");
    }
    // The wall's position and the slit width are tested only when there is a wall. Without one
    // they need only be finite.
    if (t.barrier != doc::Barrier::NoWall) {
        if (t.barrier_x < 0 || t.barrier_x > t.width) {
            return refuse("The wall must stand inside the tank, from 0 to its width.");
        }
        if (!(t.slit_width > 0)) {
            return refuse("A slit's width must be more than 0 m.");
        }
    }
    // The probe is measured from the tank's centre, while the wall is measured from one side. In a
    // tank of 8 by 5, x runs from -4 to 4 and y from -2.5 to 2.5.
    if (t.probe && (std::abs(t.probe->x) > t.width / 2 || std::abs(t.probe->y) > t.height / 2)) {
        return refuse("The probe must lie inside the tank.");
    }
    return {};
}

Status check(const doc::DopplerSetup& d) {
    bool finite =
        all_finite({d.wave_speed, d.frequency, d.source_speed, d.length, d.listener_offset});
    // The listener list is optional, and its places must be finite but are not bound to the track.
    if (d.listeners_from_start) {
        for (const doc::ListenerPlace& p : *d.listeners_from_start) {
            finite = finite && all_finite({p.along, p.across});
        }
    }
    if (!finite) {
        return refuse("Every number of a Doppler set-up must be a finite number.");
    }
    if (!(d.wave_speed > 0)) {
        return refuse("The wave speed of a Doppler set-up must be more than 0 m/s.");
    }
    if (!(d.frequency > 0)) {
        return refuse("The frequency of a Doppler set-up must be more than 0 Hz.");
    }
    // Zero is accepted: a source at rest is a valid set-up.
    if (d.source_speed < 0) {
        return refuse("The source's speed must not be negative.");
    }
    if (!(d.length > 0)) {
        return refuse("The source's track must be longer than 0 m.");
    }
    return {};
}

Status check(const doc::Photocell& p) {
    // An enum can hold a number with no name, so the value is compared with the count of names:
    // with six metals, 0 to 5 pass and 6 is refused.
    if (static_cast<std::size_t>(p.metal) >= doc::names_of(doc::Metal{}).size()) {
        return refuse("A photocell's metal must be caesium, sodium, calcium, zinc, copper or "
                      "platinum.");
    }
    if (!all_finite({p.wavelength, p.intensity, p.voltage})) {
        return refuse("Every number of a photocell must be a finite number.");
    }
    if (!(p.wavelength > 0)) {
        return refuse("A photocell's wavelength must be more than 0 nm.");
    }
    if (p.intensity < 0) {
        return refuse("A photocell's light intensity must not be negative.");
    }
    return {};
}

} // namespace

Result<doc::WaveObject> new_wave_object(const doc::SceneModel& scene, std::string_view kind,
                                        std::optional<doc::Vector2> at) {
    std::string word(kind);
    // Folds only A to Z, whatever the locale. The refusal below quotes the word as it was given,
    // not the folded one.
    std::transform(word.begin(), word.end(), word.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    doc::WaveObject object;
    if (word == "string") {
        object.kind = doc::WaveCase<doc::WaveString>{};
    } else if (word == "tank") {
        object.kind = doc::WaveCase<doc::RippleTank>{};
    } else if (word == "doppler") {
        object.kind = doc::WaveCase<doc::DopplerSetup>{};
    } else if (word == "photocell") {
        object.kind = doc::WaveCase<doc::Photocell>{};
    } else {
        return refuse("Unknown wave " + std::string(kind) + ".");
    }
    auto taken = [&](const doc::UniqueID& id) {
        return std::any_of(scene.waves.begin(), scene.waves.end(),
                           [&](const doc::WaveObject& w) { return w.id == id; });
    };
    // Draws again until no wave object of the scene has the identifier; other kinds of objects are
    // not compared.
    do {
        object.id = new_unique_id();
    } while (taken(object.id));
    object.name = default_name(object.kind);
    object.center = at.value_or(doc::Vector2{});
    object.angle = 0;
    return object;
}

Status check_wave_object(const doc::WaveObject& object) {
    if (!std::isfinite(object.center.x) || !std::isfinite(object.center.y) ||
        !std::isfinite(object.angle)) {
        return refuse("A wave object's centre and angle must be finite numbers.");
    }
    // The overload is chosen by the record's type, so a new alternative without its own check does
    // not compile.
    return std::visit([](const auto& kind) { return check(kind.record); }, object.kind);
}

Status replace_wave_object(doc::SceneModel& scene, std::size_t index, doc::WaveObject object) {
    if (index >= scene.waves.size()) {
        return refuse("No such object.");
    }
    if (Status s = check_wave_object(object); !s) {
        return s;
    }
    // Filled in before the search for duplicates, so that the inherited identifier is compared
    // too. A record that brings a new, unused identifier changes the object's identity.
    if (object.id.empty()) {
        object.id = scene.waves[index].id;
    }
    for (std::size_t i = 0; i < scene.waves.size(); ++i) {
        // The object being replaced is skipped; otherwise a record that keeps its own identifier
        // would be refused.
        if (i != index && scene.waves[i].id == object.id) {
            return refuse("Another wave object has the identifier " + object.id + ".");
        }
    }
    if (object.name.empty()) {
        object.name = default_name(object.kind);
    }
    scene.waves[index] = std::move(object);
    return {};
}

} // namespace vt::editing
