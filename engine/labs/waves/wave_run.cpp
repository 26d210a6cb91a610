/*
 * Keeps a simulation state beside each wave object of a scene and writes objects and states out as
 * JSON. advance() copies the scene's objects and brings the live states to the frame's time;
 * shown_state() steps a second set of states for a past moment, and write_frame() shows one set or
 * the other. Strings and ripple tanks have such states, while Doppler setups and photocells are
 * computed from their record and the time on every request. Objects and states are matched by
 * index throughout, so their order must agree.
 */
#include "labs/waves/wave_run.h"

#include "document/json_codec.h"
#include "labs/waves/doppler.h"
#include "labs/waves/photocell.h"
#include "labs/waves/wave_marks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

namespace vt::labs {

namespace {

// The run went back when a frame's time is this much before the laboratory's, s.
constexpr double back_in_time_s = 1e-9;

// JSON has no spelling for NaN or infinity. The null holds the number's place, so the values after
// it in an array keep their positions.
void finite_number(doc::JsonWriter& out, double value) {
    if (std::isfinite(value)) {
        out.number(value);
    } else {
        out.null();
    }
}

void point(doc::JsonWriter& out, double x, double y) {
    out.begin_array();
    finite_number(out, x);
    finite_number(out, y);
    out.end_array();
}

// Writes a record's members under the document's keys, a number that is not finite as null,
// so that the description stays text.
class RecordWriter {
public:
    explicit RecordWriter(doc::JsonWriter& out) : out_(out) {}

    // This side only writes and holds no input in which a key could be looked up.
    bool has(std::string_view) const { return false; }

    template <class T>
    void member(std::string_view key, const T& value) {
        out_.key(key);
        // Only floating-point members and Vector2 take the route that turns non-finite numbers
        // into null; other types go to the document's own writer.
        if constexpr (std::is_floating_point_v<T>) {
            finite_number(out_, value);
        } else if constexpr (std::is_same_v<T, doc::Vector2>) {
            point(out_, value.x, value.y);
        } else {
            doc::write_value(out_, value);
        }
    }

    template <class T>
    void optional(std::string_view key, const std::optional<T>& value) {
        // An empty optional leaves its key out altogether, unlike a non-finite number, whose key
        // stays with null.
        if (value) {
            member(key, *value);
        }
    }

private:
    doc::JsonWriter& out_;
};

// A fresh state for `object`: at rest at time 0 (none for a kind without one).
WaveState fresh_state(const doc::WaveObject& object) {
    if (const auto* s = std::get_if<doc::WaveCase<doc::WaveString>>(&object.kind)) {
        return WaveState(std::in_place_type<StringWave>, s->record);
    }
    if (const auto* t = std::get_if<doc::WaveCase<doc::RippleTank>>(&object.kind)) {
        return WaveState(std::in_place_type<RippleTank>, t->record);
    }
    return {};
}

// Whether `state` was built from `object`'s record as it now stands.
bool built_from(const WaveState& state, const doc::WaveObject& object) {
    if (const auto* s = std::get_if<doc::WaveCase<doc::WaveString>>(&object.kind)) {
        const auto* held = std::get_if<StringWave>(&state);
        // The whole record is compared, so a change to any compared setting restarts the wave. The
        // object's centre, angle and name lie outside the record, and moving or renaming a string
        // does not disturb it.
        return held != nullptr && held->setup() == s->record;
    }
    if (const auto* t = std::get_if<doc::WaveCase<doc::RippleTank>>(&object.kind)) {
        const auto* held = std::get_if<RippleTank>(&state);
        return held != nullptr && held->setup() == t->record;
    }
    // A kind without a state matches the empty alternative, so follow() does not rebuild it on
    // every frame.
    return std::holds_alternative<std::monostate>(state);
}

double state_time(const WaveState& state) {
    if (const auto* s = std::get_if<StringWave>(&state)) {
        return s->time();
    }
    if (const auto* t = std::get_if<RippleTank>(&state)) {
        return t->time();
    }
    return 0;
}

// How far a state may step in one go: its cap per update, or for a review as many steps as
// `work` point (or cell) steps allow.
struct StepBudget {
    // Counts for strings only, and only while `work` is 0; a tank brings its own cap through
    // update_steps().
    std::size_t string_steps = 0;
    double work = 0; ///< point steps of a review; 0 for an update
};

void take_to(WaveState& state, double time_s, const StepBudget& budget) {
    // Dividing the work by the points keeps the cost of a review about the same for any grid: a
    // work of 3,010,000 would allow a string of 301 points 10,000 steps.
    auto steps = [&](std::size_t cap, std::size_t points) {
        return budget.work > 0 ? static_cast<std::size_t>(budget.work / static_cast<double>(points))
                               : cap;
    };
    if (auto* s = std::get_if<StringWave>(&state)) {
        s->advance(time_s, steps(budget.string_steps, s->displacements().size()));
    } else if (auto* t = std::get_if<RippleTank>(&state)) {
        t->advance(time_s, steps(t->update_steps(), t->heights().size()));
    }
}

// Brings `states` in line with `objects` at `time_s`: a state whose record changed, or which is
// ahead of the time, starts again from rest.
void follow(std::vector<WaveState>& states, const std::vector<doc::WaveObject>& objects,
            double time_s, const StepBudget& budget) {
    // States added here are empty, so they fail built_from() for a string or a tank and are built
    // in the loop. After a removal in the middle, a later state survives only if the record now at
    // its index equals its own.
    states.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // States can only step forwards. One that stands at 5 s and is asked for 3 s is built anew
        // and stepped from 0, as far as the budget allows.
        if (!built_from(states[i], objects[i]) || state_time(states[i]) > time_s + back_in_time_s) {
            states[i] = fresh_state(objects[i]);
        }
        take_to(states[i], time_s, budget);
    }
}

const doc::DopplerSetup* doppler_of(const doc::WaveObject& object) {
    const auto* d = std::get_if<doc::WaveCase<doc::DopplerSetup>>(&object.kind);
    return d == nullptr ? nullptr : &d->record;
}

void write_wave_frame(doc::JsonWriter& out, const doc::WaveObject& object, const WaveState* state,
                      double time_s) {
    out.begin_object();
    out.key("origin");
    point(out, object.center.x, object.center.y);
    // Only a string's grid is written here; a ripple tank's entry holds nothing but its origin.
    if (const auto* s = state == nullptr ? nullptr : std::get_if<StringWave>(state)) {
        out.key("string");
        out.begin_array();
        for (double y : s->displacements()) {
            finite_number(out, y);
        }
        out.end_array();
    }
    if (const doc::DopplerSetup* d = doppler_of(object)) {
        // The Doppler functions work in the object's own coordinates, so places go through
        // to_world() before they are written.
        const PlaneVector source = to_world(object, doppler_source(*d, time_s));
        out.key("source");
        point(out, source.x, source.y);
        const std::vector<DopplerFront> fronts = doppler_fronts(*d, time_s);
        // Without fronts the key is left out; otherwise each front is a triple of centre x, centre
        // y and radius.
        if (!fronts.empty()) {
            out.key("fronts");
            out.begin_array();
            for (const DopplerFront& f : fronts) {
                const PlaneVector c = to_world(object, f.center);
                out.begin_array();
                finite_number(out, c.x);
                finite_number(out, c.y);
                finite_number(out, f.radius);
                out.end_array();
            }
            out.end_array();
        }
        out.key("heard");
        out.begin_array();
        for (const PlaneVector& listener : doppler_listeners(*d)) {
            // A listener without a frequency still gets a null, so the second entry belongs to the
            // second listener even when the first has none.
            const std::optional<double> f = heard_frequency(*d, listener, time_s);
            if (f) {
                finite_number(out, *f);
            } else {
                out.null();
            }
        }
        out.end_array();
    }
    if (const auto* p = std::get_if<doc::WaveCase<doc::Photocell>>(&object.kind)) {
        const std::vector<PhotoElectron> electrons = photo_electrons(p->record, time_s);
        if (!electrons.empty()) {
            out.key("electrons");
            out.begin_array();
            // The array is flat, three numbers for each electron: x, y and 1 if it is returning,
            // else 0. Electron k starts at entry 3k. Unlike Doppler places, these stay in the
            // object's own coordinates.
            for (const PhotoElectron& e : electrons) {
                finite_number(out, e.x);
                finite_number(out, e.y);
                out.integer(e.returning ? 1 : 0);
            }
            out.end_array();
        }
        // Written even when no electron is in flight, in amperes; object_value() gives the same
        // current in µA.
        out.key("current");
        finite_number(out, photocurrent_a(p->record));
    }
    out.end_object();
}

void write_object(doc::JsonWriter& out, const doc::WaveObject& object) {
    out.begin_object();
    out.key("angle");
    finite_number(out, object.angle);
    out.key("center");
    point(out, object.center.x, object.center.y);
    out.key("id");
    out.string(object.id);
    out.key("kind");
    // The variant's index selects the name, so the names must stand in the order of the
    // alternatives.
    out.string(doc::case_names(&object.kind)[object.kind.index()]);
    out.key("name");
    out.string(object.name);
    RecordWriter members(out);
    // Each record lists its own members to the writer. They land in the same JSON object as the id
    // and name, so a record's key must not repeat one of those written here.
    std::visit([&](auto kind) { describe(members, kind.record); }, object.kind);
    // The listeners' places depend on the setup and not on the time, which is why they belong to
    // the description rather than to every frame.
    if (const doc::DopplerSetup* d = doppler_of(object)) {
        out.key("listeners");
        out.begin_array();
        for (const PlaneVector& listener : doppler_listeners(*d)) {
            const PlaneVector at = to_world(object, listener);
            point(out, at.x, at.y);
        }
        out.end_array();
    }
    if (const auto* p = std::get_if<doc::WaveCase<doc::Photocell>>(&object.kind)) {
        out.key("workFunction");
        finite_number(out, work_function_ev(p->record.metal));
    }
    out.end_object();
}

void write_numbers(doc::JsonWriter& out, const std::vector<double>& values) {
    out.begin_array();
    for (double v : values) {
        finite_number(out, v);
    }
    out.end_array();
}

} // namespace

// Only clears: the states are built by follow() at the next advance(), so until then there is no
// live state to show or read.
void WaveRun::restart(const doc::SceneModel& scene) {
    objects_ = scene.waves;
    states_.clear();
    review_states_.clear();
    review_time_.reset();
    time_ = 0;
}

void WaveRun::advance(const doc::SceneModel& scene, double time_s) {
    // NaN fails every comparison, so it would pass the going-back test below and end up stored as
    // the run's time.
    if (!std::isfinite(time_s)) {
        return;
    }
    // The live states are not cleared on a change. follow() compares them record by record, so
    // editing one object leaves the waves of the others running, while the review states are all
    // dropped.
    if (objects_ != scene.waves) {
        objects_ = scene.waves;
        review_states_.clear();
        review_time_.reset();
    }
    // A state may lag behind the frame's time by part of a step, so its own clock does not always
    // show that the run went back. Clearing here makes all of them start again together.
    if (time_s < time_ - back_in_time_s) {
        states_.clear();
    }
    follow(states_, objects_, time_s, {string_steps_per_update, 0.0});
    time_ = time_s;
}

// Although const, this steps and stores the review states. The pointer leads into states_ or
// review_states_, so a later advance(), restart() or review of another time can change or
// invalidate what it shows.
const WaveState* WaveRun::shown_state(std::size_t index,
                                      std::optional<double> review_time_s) const {
    if (index >= objects_.size()) {
        return nullptr;
    }
    // Without a usable review time the live state is shown, or null when the first frame has not
    // built any yet.
    if (!review_time_s || !std::isfinite(*review_time_s)) {
        return index < states_.size() ? &states_[index] : nullptr;
    }
    // A moment after the latest frame shows the latest frame, as the lab's review does.
    const double at = std::clamp(*review_time_s, 0.0, std::max(time_, 0.0));
    // Reviewing forwards goes on from the last moment: 2.0 s and then 2.1 s steps through 0.1 s
    // only. Going back from 2.1 s to 2.0 s starts from rest.
    if (!review_time_ || at < *review_time_ - back_in_time_s) {
        review_states_.clear();
    }
    // All objects are brought to the moment at once, so the calls for the other indices of the
    // same frame find their states there already. The string cap of 0 has no effect while the work
    // is above 0.
    follow(review_states_, objects_, at, {0, review_work});
    review_time_ = at;
    return &review_states_[index];
}

std::optional<double> WaveRun::heard(std::size_t index, std::size_t listener, double time_s) const {
    // A Doppler setup is asked for listener 0 or 1 only; the bound protects the indexing below.
    if (index >= objects_.size() || listener > 1) {
        return std::nullopt;
    }
    const doc::DopplerSetup* d = doppler_of(objects_[index]);
    if (d == nullptr) {
        return std::nullopt;
    }
    return heard_frequency(*d, doppler_listeners(*d)[listener], time_s);
}

void WaveRun::write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const {
    // The same clamp as in shown_state(), so that sources, fronts and electrons belong to the same
    // moment as the stepped grids. With the run at 4 s, a review at 6 s shows 4 s and one at -1 s
    // shows 0. The inner max keeps the bounds in order, which std::clamp requires.
    const double shown_time = review_time_s && std::isfinite(*review_time_s)
                                  ? std::clamp(*review_time_s, 0.0, std::max(time_, 0.0))
                                  : time_;
    out.key("waves");
    out.begin_array();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        write_wave_frame(out, objects_[i], shown_state(i, review_time_s), shown_time);
    }
    out.end_array();
}

void WaveRun::write_description(doc::JsonWriter& out) const {
    // Without objects the key is missing, whereas write_frame() writes an empty array.
    if (objects_.empty()) {
        return;
    }
    out.key("waves");
    out.begin_array();
    for (const doc::WaveObject& object : objects_) {
        write_object(out, object);
    }
    out.end_array();

    // A first pass decides whether the two keys below are needed at all. It looks only at the
    // flags, so "marks" can still come out as an empty object when no marks can be drawn.
    bool any_tank = false;
    bool any_marks = false;
    for (const doc::WaveObject& object : objects_) {
        if (const auto* t = std::get_if<doc::WaveCase<doc::RippleTank>>(&object.kind)) {
            any_tank = true;
            any_marks = any_marks || t->record.marks_interference.value_or(false);
        } else if (const auto* s = std::get_if<doc::WaveCase<doc::WaveString>>(&object.kind)) {
            any_marks = any_marks || s->record.marks_nodes.value_or(false);
        }
    }
    if (any_tank) {
        out.key("tanks");
        out.begin_object();
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const auto* t = std::get_if<doc::WaveCase<doc::RippleTank>>(&objects_[i].kind);
            if (t == nullptr) {
                continue;
            }
            // The run's own state when it has one; before the first frame, a still tank.
            const RippleTank* tank =
                i < states_.size() ? std::get_if<RippleTank>(&states_[i]) : nullptr;
            // Declared outside the branch because `tank` may point into it until the walls are
            // written.
            std::optional<RippleTank> built;
            if (tank == nullptr || !(tank->setup() == t->record)) {
                tank = &built.emplace(t->record);
            }
            // Keyed by the object's index in the scene, not by a count of tanks: with a string
            // between two tanks the keys are "0" and "2".
            out.key(std::to_string(i));
            out.begin_object();
            out.key("columns");
            out.integer(static_cast<std::int64_t>(RippleTank::columns));
            out.key("rows");
            out.integer(static_cast<std::int64_t>(tank->rows()));
            out.key("walls");
            out.begin_array();
            const std::vector<std::uint8_t>& wall = tank->wall();
            for (std::size_t c = 0; c < wall.size(); ++c) {
                // Only the indices of nonzero cells are listed, which keeps a mostly open tank
                // short.
                if (wall[c] != 0) {
                    out.integer(static_cast<std::int64_t>(c));
                }
            }
            out.end_array();
            out.end_object();
        }
        out.end_object();
    }
    if (any_marks) {
        out.key("marks");
        out.begin_object();
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (const auto* s = std::get_if<doc::WaveCase<doc::WaveString>>(&objects_[i].kind)) {
                // An object that yields no marks gets no entry, so a reader must expect missing
                // indices.
                if (std::optional<StringMarks> marks = string_marks(s->record)) {
                    out.key(std::to_string(i));
                    out.begin_object();
                    out.key("antinodes");
                    write_numbers(out, marks->antinodes);
                    out.key("nodes");
                    write_numbers(out, marks->nodes);
                    out.end_object();
                }
            } else if (const auto* t =
                           std::get_if<doc::WaveCase<doc::RippleTank>>(&objects_[i].kind)) {
                if (auto lines = tank_marks(t->record)) {
                    out.key(std::to_string(i));
                    out.begin_object();
                    out.key("lines");
                    out.begin_array();
                    for (const InterferenceLine& line : *lines) {
                        out.begin_array();
                        for (const PlaneVector& p : line.points) {
                            point(out, p.x, p.y);
                        }
                        out.end_array();
                    }
                    out.end_array();
                    out.key("maxima");
                    out.begin_array();
                    // Runs over the same vector as the lines above, so the boolean at place i
                    // tells whether line i is a maximum.
                    for (const InterferenceLine& line : *lines) {
                        out.boolean(line.maximum);
                    }
                    out.end_array();
                    out.end_object();
                }
            }
        }
        out.end_object();
    }
}

namespace {

// A photocell's current (µA), stopping voltage or K_max (both 0 without emission); NaN for any
// other object or quantity.
double photocell_value(const doc::WaveObject& object, std::uint32_t quantity) {
    const auto* p = std::get_if<doc::WaveCase<doc::Photocell>>(&object.kind);
    if (p == nullptr) {
        return std::nan("");
    }
    switch (quantity) {
    case wave_photocurrent_quantity:
        // Amperes to µA: 2e-6 becomes 2.
        return photocurrent_a(p->record) * 1e6;
    case wave_stopping_quantity:
    case wave_kinetic_quantity:
        // One number serves both quantities: an electron carries one elementary charge, so a K_max
        // of 1.5 eV is stopped by 1.5 V.
        return emits(p->record) ? kinetic_max_ev(p->record) : 0.0;
    default:
        return std::nan("");
    }
}

bool photocell_quantity(std::uint32_t quantity) {
    return quantity == wave_photocurrent_quantity || quantity == wave_stopping_quantity ||
           quantity == wave_kinetic_quantity;
}

} // namespace

double WaveRun::object_value(std::size_t index, std::uint32_t quantity) const {
    if (index >= objects_.size()) {
        return std::nan("");
    }
    // Photocell and Doppler quantities need no state, so they are answered before the check on
    // states_ and are available ahead of the first frame.
    if (photocell_quantity(quantity)) {
        return photocell_value(objects_[index], quantity);
    }
    if (quantity == wave_heard_1_quantity || quantity == wave_heard_2_quantity) {
        // The subtraction gives listener 0 or 1, so the two constants must be consecutive.
        return heard(index, quantity - wave_heard_1_quantity, time_).value_or(std::nan(""));
    }
    if (quantity != wave_probe_quantity || index >= states_.size()) {
        return std::nan("");
    }
    // Reads the current grid and not the trace, so a string that has not stepped yet gives 0 here,
    // although its trace is still empty.
    if (const auto* s = std::get_if<StringWave>(&states_[index]); s && s->setup().probe) {
        return s->displacement_at(*s->setup().probe);
    }
    if (const auto* t = std::get_if<RippleTank>(&states_[index]); t && t->setup().probe) {
        // A probe that falls on no cell leaves the function with NaN.
        if (auto cell = t->cell_at(t->setup().probe->x, t->setup().probe->y)) {
            return t->heights()[*cell];
        }
    }
    return std::nan("");
}

double WaveRun::object_value_at(std::size_t index, std::uint32_t quantity, double time_s) const {
    if (index >= objects_.size() || !std::isfinite(time_s)) {
        return std::nan("");
    }
    // The time plays no part for a photocell: a past moment gets the value for the voltage set
    // now.
    if (photocell_quantity(quantity)) {
        return photocell_value(objects_[index], quantity);
    }
    if (quantity == wave_heard_1_quantity || quantity == wave_heard_2_quantity) {
        return heard(index, quantity - wave_heard_1_quantity, time_s).value_or(std::nan(""));
    }
    if (quantity != wave_probe_quantity || index >= states_.size()) {
        return std::nan("");
    }
    // Past probe readings come from the samples the live states recorded while stepping, so no
    // review has to be simulated. NaN stands for a moment without a sample.
    const std::vector<ProbeSample>* trace = nullptr;
    if (const auto* s = std::get_if<StringWave>(&states_[index])) {
        trace = &s->probe_trace();
    } else if (const auto* t = std::get_if<RippleTank>(&states_[index])) {
        trace = &t->probe_trace();
    }
    const ProbeSample* sample = trace == nullptr ? nullptr : probe_at(*trace, time_s);
    return sample == nullptr ? std::nan("") : sample->displacement;
}

bool WaveRun::set_photocell_voltage(Lab& lab, std::size_t index, double voltage_v) {
    // NaN has to be refused here, since std::clamp would let it through to the record.
    if (!std::isfinite(voltage_v) || index >= lab.scene().waves.size()) {
        return false;
    }
    // The change is made on a copy and offered to the lab; if the lab refuses it, neither the
    // scene nor this run has been touched. A voltage beyond the limit is not refused but cut to
    // it.
    doc::WaveObject changed = lab.scene().waves[index];
    auto* cell = std::get_if<doc::WaveCase<doc::Photocell>>(&changed.kind);
    if (cell == nullptr) {
        return false;
    }
    cell->record.voltage = std::clamp(voltage_v, -photocell_voltage_limit, photocell_voltage_limit);
    if (!lab.change_wave_object(index, changed)) {
        return false;
    }
    // The photocell has no state: the run's copy of the objects takes the new voltage, and the
    // next frame and readings use it.
    if (index < objects_.size() && objects_[index].id == changed.id) {
        // The id check matters because the run's copy may not have caught up with the scene, and
        // the index could then name another object.
        objects_[index] = std::move(changed);
    }
    return true;
}

const WaveRun* wave_run(const Lab& lab) {
    // The cast is unchecked: it relies on the lab keeping a WaveRun under this kind. A null
    // pointer stays null, so callers must test the result.
    return static_cast<const WaveRun*>(lab.laboratory(LaboratoryKind::Waves));
}

WaveRun* wave_run(Lab& lab) {
    return static_cast<WaveRun*>(lab.laboratory(LaboratoryKind::Waves));
}

} // namespace vt::labs
