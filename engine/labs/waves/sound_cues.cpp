/*
 * Turns a lab's impacts into short clicks and a wave object's frequency into a steady tone. Each
 * recorded frame is searched for new impacts, and a per-body table of the last impact time heard
 * filters out repeats and the partner's report of the same knock. Clicks wait in a bounded list
 * until take_clicks() empties it. wave_tone() keeps no state, and describe_sounds() writes both
 * results as JSON.
 */
#include "labs/waves/sound_cues.h"

#include "core/shape_geometry.h"
#include "document/json_writer.h"

#include <algorithm>
#include <cmath>

namespace vt::labs {

namespace {

// An impact is heard again only when it is later than the last one heard by this much, s.
constexpr double same_impact_s = 1e-9;
// The other body heard an impact within this much of the time: the same impact, s.
constexpr double same_pair_s = 1e-6;
// Slower impacts are touches, not knocks, m/s.
constexpr double silent_speed = 0.15;
// The speed of a full-volume knock, m/s.
constexpr double loudest_speed = 6;
// A tone stands for its source's frequency at this pitch, Hz.
constexpr double reference_tone = 440;
// A tone outside these limits is dropped, not moved to the nearest one.
constexpr double lowest_tone = 40;
constexpr double highest_tone = 6000;

} // namespace

void SoundCues::run_restarted(const Lab&) {
    // Impact times kept from the old run would silence impacts of the new one that carry earlier
    // times.
    heard_.clear();
    clicks_.clear();
}

void SoundCues::frame_recorded(const Lab& lab, const PhysicsSnapshot& frame) {
    for (const BodySnapshot& body : frame.bodies) {
        if (!body.last_impact || body.last_impact->other_body.empty()) {
            continue;
        }
        const std::optional<std::size_t> index = lab.body_index(body.id);
        if (!index || lab.scene().bodies[*index].type != doc::BodyType::Dynamic) {
            continue;
        }
        const ImpactRecord& impact = *body.last_impact;
        const double t = impact.time;
        auto mine = heard_.find(body.id);
        // A body can report the same last impact in frame after frame; only a later time passes.
        if (mine != heard_.end() && mine->second >= t - same_impact_s) {
            continue;
        }
        heard_[body.id] = t;
        // Looked up after the write above, because inserting into the map can invalidate
        // iterators.
        auto other = heard_.find(impact.other_body);
        if (other != heard_.end() && std::abs(other->second - t) <= same_pair_s) {
            continue;
        }
        // Marks the partner as well, keeping the later time so that its record never moves back.
        // If A reports at 1.0 s and B at 1.0000001 s, B passes the first check but is stopped by
        // the pair check.
        heard_[impact.other_body] = other == heard_.end() ? t : std::max(t, other->second);
        const double v = impact.speed;
        // Written so that a NaN speed is silent too. A touch this slow has already been marked as
        // heard.
        if (!(v > silent_speed)) {
            continue;
        }
        const double mass = mass_of(lab.scene().bodies[*index]);
        Click click;
        click.volume = static_cast<float>(std::min(v / loudest_speed, 1.0));
        // A mass of 1 gives 900 / 1.4 ≈ 643 Hz. A mass of 0 would give 2250 and is held at 1800; a
        // mass of 25 would give 167 and is raised to 180.
        click.pitch = std::clamp(900 / (std::sqrt(std::max(mass, 0.0)) + 0.4), 180.0, 1800.0);
        clicks_.push_back(click);
        if (clicks_.size() > pending_cap) {
            clicks_.erase(clicks_.begin());
        }
    }
}

std::vector<Click> SoundCues::take_clicks() {
    // Clicks older than the newest few are discarded by the clear below, not kept for the next
    // fetch.
    const std::size_t from =
        clicks_.size() > clicks_per_fetch ? clicks_.size() - clicks_per_fetch : 0;
    std::vector<Click> newest(clicks_.begin() + static_cast<std::ptrdiff_t>(from), clicks_.end());
    clicks_.clear();
    return newest;
}

std::optional<double> wave_tone(const WaveRun& run, ToneMode mode, std::size_t index,
                                std::size_t listener, double time_s) {
    if (index >= run.objects().size() || mode == ToneMode::ClicksOnly) {
        return std::nullopt;
    }
    const doc::WaveKind& kind = run.objects()[index].kind;
    double frequency = 0;
    std::optional<double> tone;
    if (const auto* s = std::get_if<doc::WaveCase<doc::WaveString>>(&kind)) {
        frequency = s->record.frequency;
        if (mode == ToneMode::Source && s->record.left == doc::LeftEnd::Oscillator) {
            tone = reference_tone;
        }
    } else if (const auto* t = std::get_if<doc::WaveCase<doc::RippleTank>>(&kind)) {
        frequency = t->record.frequency;
        if (mode == ToneMode::Source) {
            tone = reference_tone;
        }
    } else if (const auto* d = std::get_if<doc::WaveCase<doc::DopplerSetup>>(&kind)) {
        frequency = d->record.frequency;
        if (mode == ToneMode::Source) {
            tone = reference_tone;
        } else if (mode == ToneMode::Listener && frequency > 0) {
            if (std::optional<double> heard = run.heard(index, listener, time_s)) {
                // The tone shifts by the same ratio as the heard frequency: a source heard at 1.5
                // times its own frequency sounds at 660 Hz.
                tone = reference_tone * *heard / frequency;
            }
        }
    }
    if (!tone || !(frequency > 0) || !(*tone >= lowest_tone && *tone <= highest_tone)) {
        return std::nullopt;
    }
    return tone;
}

std::string describe_sounds(const std::vector<Click>& clicks, std::optional<double> tone) {
    doc::JsonWriter out;
    out.begin_object();
    out.key("clicks");
    out.begin_array();
    for (const Click& c : clicks) {
        out.begin_object();
        out.key("pitch");
        out.number(c.pitch);
        out.key("volume");
        out.number(c.volume);
        out.end_object();
    }
    out.end_array();
    // Without a tone the key is left out, while "clicks" is written even when empty.
    if (tone) {
        out.key("tone");
        out.number(*tone);
    }
    out.end_object();
    return out.take();
}

} // namespace vt::labs
