/*
 * Runs one gas per container and answers for its present and its past. Each frame, advance takes
 * the scene, lines the entries up with its containers, builds or moves each gas and adds a sample
 * to its trace. The writers and value lookups then read the latest state, or the trace when a past
 * moment is asked for. Containers and entries share one index, so whatever changes one list must
 * change the other in the same call.
 */
#include "labs/gases/gas_run.h"

#include "document/json_codec.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <type_traits>

namespace vt::labs {

namespace {

// The run went back when a frame's time is this much before the trace's latest, s.
constexpr double back_in_time_s = 1e-9;
// A gas whose time is this much beyond the target was run further than the run: it is rebuilt.
constexpr double ahead_slack_ps = 1e-6;
// A reviewed frame shows the samples up to this much after the review time, s.
constexpr double review_slack_s = 1e-9;

// Lives as long as the program, so trace can hand out a reference to it for an index that does not
// exist.
const std::vector<GasSample> no_samples;

// Writes a container's members under the document's keys; a number that is not finite (which
// no document read from text holds) is written as null, so the description stays text.
class RecordWriter {
public:
    explicit RecordWriter(doc::JsonWriter& out) : out_(out) {}

    // Answers no for any key: this class writes a record and holds none to look in.
    bool has(std::string_view) const { return false; }

    // The type picks the path at compile time. Floating-point members and both parts of a vector
    // pass the finite check; other types go to the document's own writer.
    template <class T>
    void member(std::string_view key, const T& value) {
        out_.key(key);
        if constexpr (std::is_floating_point_v<T>) {
            finite_number(value);
        } else if constexpr (std::is_same_v<T, doc::Vector2>) {
            out_.begin_object();
            out_.key("x");
            finite_number(value.x);
            out_.key("y");
            finite_number(value.y);
            out_.end_object();
        } else {
            doc::write_value(out_, value);
        }
    }

    void finite_number(double value) {
        if (std::isfinite(value)) {
            out_.number(value);
        } else {
            out_.null();
        }
    }

private:
    doc::JsonWriter& out_;
};

// Binary search, so the sample times must rise, which advance sees to. With samples at 0, 0.05 and
// 0.10, a time of 0.07 gives the one at 0.05. A time before the first sample gives the first, as
// happens once a long trace has lost its start; an empty trace gives null.
const GasSample* sample_at(const std::vector<GasSample>& samples, double time_s) {
    if (samples.empty()) {
        return nullptr;
    }
    auto after =
        std::upper_bound(samples.begin(), samples.end(), time_s + review_slack_s,
                         [](double t, const GasSample& sample) { return t < sample.time; });
    return after == samples.begin() ? &samples.front() : &*(after - 1);
}

// Maps 47 to member 0 and 54 to member 7. The lower bound is tested before the subtraction, which
// would wrap round for a smaller unsigned number.
std::optional<std::size_t> gas_member(std::uint32_t quantity) {
    if (quantity < gas_first_quantity || quantity >= gas_first_quantity + gas_quantity_count) {
        return std::nullopt;
    }
    return quantity - gas_first_quantity;
}

double finite_or_zero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

// Drops the gases and traces; the next advance builds each gas anew.
void GasRun::restart(const doc::SceneModel& scene) {
    containers_ = scene.gases;
    entries_.assign(containers_.size(), {});
}

// A time that is not finite leaves everything as it was. Otherwise entries are matched first, then
// each gas is rebuilt if needed, moved to the frame's time and sampled.
void GasRun::advance(const doc::SceneModel& scene, double time_s) {
    if (!std::isfinite(time_s)) {
        return;
    }
    // The containers are matched by id, so that a gas follows its container when others are
    // added or removed before it.
    if (scene.gases.size() != containers_.size() ||
        !std::equal(scene.gases.begin(), scene.gases.end(), containers_.begin(),
                    [](const auto& a, const auto& b) { return a.id == b.id; })) {
        // Uses the old containers_, whose ids still belong to the old entries, so this must come
        // before containers_ is overwritten below. If an id occurs twice, its first entry is the
        // one kept.
        std::map<doc::UniqueID, Entry> by_id;
        for (std::size_t i = 0; i < containers_.size(); ++i) {
            by_id.emplace(containers_[i].id, std::move(entries_[i]));
        }
        entries_.assign(scene.gases.size(), {});
        for (std::size_t i = 0; i < scene.gases.size(); ++i) {
            if (auto found = by_id.find(scene.gases[i].id); found != by_id.end()) {
                entries_[i] = std::move(found->second);
                // Without this, a second container with the same id would receive an entry already
                // moved from.
                by_id.erase(found);
            }
        }
    }
    // Copied each frame, even with unchanged ids, so that edited settings reach the readers.
    containers_ = scene.gases;
    for (std::size_t i = 0; i < containers_.size(); ++i) {
        const doc::GasContainer& gas = containers_[i];
        Entry& entry = entries_[i];
        const bool went_back =
            !entry.trace.empty() && time_s < entry.trace.back().time - back_in_time_s;
        if (went_back) {
            // Later samples would otherwise follow ones with greater times and break the search in
            // sample_at.
            entry.trace.clear();
        }
        // The finite check comes first because std::max would pass a NaN on. A negative or
        // non-finite scale holds the gas at 0 ps.
        const double time_scale =
            std::isfinite(gas.time_scale) ? std::max(gas.time_scale, 0.0) : 0.0;
        const double target = std::max(time_s, 0.0) * time_scale;
        // The missing state is tested first, as the later tests dereference it. The last test
        // catches a lowered time scale: at 2 s a gas run at 20 ps/s stands at 40 ps, and a scale
        // of 10 puts the target at 20. A rebuild for this or for a changed make-up keeps the
        // trace; going back is what clears it.
        if (!entry.state || went_back || entry.state->setup_key() != setup_key_of(gas) ||
            entry.state->time() > target + ahead_slack_ps) {
            entry.state = GasState::build(gas);
        }
        entry.state->advance(gas, time_s);
        // A repeated frame at the same time adds nothing, so the times keep rising.
        if (entry.trace.empty() || time_s > entry.trace.back().time + back_in_time_s) {
            entry.trace.push_back({time_s, entry.state->values()});
            // Sample 60001 triggers a cut of the oldest 10001, so the costly shift of the vector
            // comes once in about 10001 samples and not at each frame.
            if (entry.trace.size() >= trace_cap) {
                entry.trace.erase(entry.trace.begin(),
                                  entry.trace.end() - static_cast<std::ptrdiff_t>(trace_keep));
            }
        }
    }
}

// The pointer leads into entries_, so do not keep it across restart or advance.
const GasState* GasRun::state(std::size_t index) const {
    return index < entries_.size() && entries_[index].state ? &*entries_[index].state : nullptr;
}

const std::vector<GasSample>& GasRun::trace(std::size_t index) const {
    return index < entries_.size() ? entries_[index].trace : no_samples;
}

std::optional<GasValues> GasRun::values(std::size_t index) const {
    if (index >= containers_.size()) {
        return std::nullopt;
    }
    if (const GasState* s = state(index)) {
        return s->values();
    }
    GasValues unbuilt{};
    unbuilt[static_cast<std::size_t>(GasQuantity::Temperature)] =
        finite_or_zero(containers_[index].start_temperature);
    return unbuilt;
}

void GasRun::write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const {
    out.key("gases");
    out.begin_array();
    for (std::size_t i = 0; i < containers_.size(); ++i) {
        const doc::GasContainer& gas = containers_[i];
        const GasState* s = state(i);
        double lid = finite_or_zero(gas.start_height);
        double temperature = finite_or_zero(gas.start_temperature);
        double pressure = 0;
        double volume = 0;
        if (s != nullptr) {
            const GasValues now = s->values();
            lid = s->lid_height();
            temperature = now[static_cast<std::size_t>(GasQuantity::Temperature)];
            pressure = now[static_cast<std::size_t>(GasQuantity::Pressure)];
            volume = now[static_cast<std::size_t>(GasQuantity::Volume)];
        }
        // The trace holds no lid height, so it is recovered from the volume: 120 over a width of
        // 10 gives 12. An empty trace leaves the latest readings in place.
        if (review_time_s) {
            if (const GasSample* shown = sample_at(trace(i), *review_time_s)) {
                temperature = shown->values[static_cast<std::size_t>(GasQuantity::Temperature)];
                pressure = shown->values[static_cast<std::size_t>(GasQuantity::Pressure)];
                volume = shown->values[static_cast<std::size_t>(GasQuantity::Volume)];
                if (s != nullptr && s->width() > 0) {
                    lid = volume / s->width();
                }
            }
        }
        out.begin_object();
        out.key("x");
        out.begin_array();
        if (s != nullptr) {
            for (double x : s->x()) {
                out.number(static_cast<float>(x));
            }
        }
        out.end_array();
        out.key("y");
        out.begin_array();
        if (s != nullptr) {
            for (double y : s->y()) {
                out.number(static_cast<float>(y));
            }
        }
        out.end_array();
        out.key("heat");
        out.begin_array();
        if (s != nullptr) {
            // The speed against twice the most probable speed at the current temperature.
            const double scale = 2 * std::sqrt(2 * gas_constant *
                                               std::max(s->kinetic_temperature(), 1.0) / s->mass());
            for (std::size_t m = 0; m < s->size(); ++m) {
                const double speed = std::hypot(s->vx()[m], s->vy()[m]);
                out.number(static_cast<float>(std::clamp(speed / scale, 0.0, 1.0)));
            }
        }
        out.end_array();
        out.key("lid");
        out.number(finite_or_zero(lid));
        out.key("temperature");
        out.number(finite_or_zero(temperature));
        out.key("pressure");
        out.number(finite_or_zero(pressure));
        out.key("volume");
        out.number(finite_or_zero(volume));
        out.end_object();
    }
    out.end_array();
}

// Without containers the key is left out altogether, whereas write_frame still writes an empty
// array.
void GasRun::write_description(doc::JsonWriter& out) const {
    if (containers_.empty()) {
        return;
    }
    out.key("gases");
    out.begin_array();
    for (const doc::GasContainer& container : containers_) {
        // A copy, so nothing done to the record while it is described reaches containers_.
        doc::GasContainer gas = container;
        RecordWriter record(out);
        out.begin_object();
        describe(record, gas);
        // The bounds follow the start height, not the lid's present place.
        const auto [lowest, highest] = lid_bounds(gas.start_height);
        out.key("lidBounds");
        out.begin_array();
        record.finite_number(lowest);
        record.finite_number(highest);
        out.end_array();
        out.end_object();
    }
    out.end_array();
}

double GasRun::object_value(std::size_t index, std::uint32_t quantity) const {
    const std::optional<std::size_t> member = gas_member(quantity);
    const std::optional<GasValues> now = values(index);
    if (!member || !now) {
        return std::nan("");
    }
    return (*now)[*member];
}

// Reads the trace alone, so before the first frame it gives NaN where object_value already gives
// the start temperature.
double GasRun::object_value_at(std::size_t index, std::uint32_t quantity, double time_s) const {
    const std::optional<std::size_t> member = gas_member(quantity);
    const GasSample* sample = sample_at(trace(index), time_s);
    if (!member || sample == nullptr) {
        return std::nan("");
    }
    return sample->values[*member];
}

// The cast is unchecked and relies on the run held under Gases being a GasRun; a null pointer
// stays null.
const GasRun* gas_run(const Lab& lab) {
    return static_cast<const GasRun*>(lab.laboratory(LaboratoryKind::Gases));
}

GasRun* gas_run(Lab& lab) {
    return static_cast<GasRun*>(lab.laboratory(LaboratoryKind::Gases));
}

// With 5 samples and from = 3, out becomes 5, x3, y3, x4, y4 and the answer is 2. The first number
// is the full count, not the number of pairs.
std::int32_t gas_series_block(std::span<const GasSample> samples, std::int32_t x, std::int32_t y,
                              std::int64_t from, std::vector<double>& out) {
    auto value = [](const GasSample& sample, std::int32_t index) {
        return index >= 0 && index < static_cast<std::int32_t>(gas_quantity_count)
                   ? sample.values[static_cast<std::size_t>(index)]
                   : sample.time;
    };
    out.clear();
    const auto total = static_cast<std::int64_t>(samples.size());
    // Clamped before the reserve, where a negative difference would turn into a huge size.
    const std::int64_t first = std::clamp<std::int64_t>(from, 0, total);
    out.reserve(1 + 2 * static_cast<std::size_t>(total - first));
    out.push_back(static_cast<double>(total));
    for (std::int64_t i = first; i < total; ++i) {
        const GasSample& sample = samples[static_cast<std::size_t>(i)];
        out.push_back(value(sample, x));
        out.push_back(value(sample, y));
    }
    return static_cast<std::int32_t>(total - first);
}

} // namespace vt::labs
