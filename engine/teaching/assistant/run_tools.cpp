/*
 * Answers two kinds of assistant call by stepping a scene in a separate lab and writing what it
 * reads as plain text. Both entry points take their arguments through a describe overload and
 * check names and ranges before the first run starts. simulate_tool turns names and formulas into
 * an ordered list of columns, reads them from each frame into one flat row, interpolates rows at
 * the sample times and prints them. The order of the columns fixes where each value stands, so
 * reading and printing must walk it alike. sweep_tool settles one parameter and one measurement,
 * then makes a changed scene, a run and a number for each value.
 */
#include "teaching/assistant/run_tools.h"

#include "base/number_text.h"
#include "core/world_formula.h"
#include "formula/formula_program.h"
#include "formula/scene_names.h"
#include "measure/graph_quantity.h"
#include "teaching/assistant/argument_records.h"
#include "teaching/exercise_report.h"
#include "teaching/hidden_run.h"
#include "teaching/run_comparison.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace vt::teaching {

namespace {

// Radians in one degree; dividing an angle in radians by it gives degrees, so π/2 becomes 90.
constexpr double degree = std::numbers::pi / 180;

// A simulate run reads each frame once as it is made, so it keeps little of its history.
constexpr RunBudget simulate_budget{.history_bytes = std::size_t{1} << 20,
                                    .trace_bytes = std::size_t{4} << 20};

struct SimulateArguments {
    double seconds = 0;
    std::vector<std::string> bodies;
    std::optional<double> samples;
    std::vector<double> times;
    std::vector<std::string> formulas;
};

// Ties each field to its key in the call. A call without a key listed through member is refused,
// so seconds is required, while a key listed through optional may be left out and its field then
// keeps its default.
template <class Io>
void describe(Io& io, SimulateArguments& a) {
    io.optional("bodies", a.bodies);
    io.optional("formulas", a.formulas);
    io.optional("samples", a.samples);
    io.member("seconds", a.seconds);
    io.optional("times", a.times);
}

// What one row of the table reads in a frame: a body's nine values, one value of a connection,
// or a formula.
enum class Reading { Body, Force, Length, Angle, Formula };

// One entry of the table. A Body column fills nine places of a row and each other kind fills one,
// so a column's place in the list is not its place in the row. The id is what finds the body or
// connection in a frame; name is only printed, and formula matters only for Reading::Formula,
// where it indexes the compiled programs.
struct Column {
    Reading reading = Reading::Body;
    std::string name;
    doc::UniqueID id;
    std::size_t formula = 0;
};

// This must equal the number of values read_frame appends for a body, in both its found and its
// missing branch, since the printing code steps over a body by this width.
constexpr std::size_t body_values = 9; // t, x, y, vx, vy, ax, ay, N, T

// The most moving bodies a table shows when the call names none.
constexpr std::size_t most_unnamed_bodies = 10;

// Looks a body up by id rather than by position, so the order of a frame's bodies does not matter.
// The pointer refers into the frame and is good only as long as that frame is; null means the
// frame holds no such body.
const BodySnapshot* body_in(const PhysicsSnapshot& frame, const doc::UniqueID& id) {
    for (const BodySnapshot& b : frame.bodies) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

const JointSnapshot* joint_in(const PhysicsSnapshot& frame, const doc::UniqueID& id) {
    for (const JointSnapshot& j : frame.joints) {
        if (j.id == id) {
            return &j;
        }
    }
    return nullptr;
}

// The components are widened to double first, so the squares and the root are not taken in the
// vector's own precision.
double length_of(Vector2 v) {
    return std::hypot(double{v.x}, double{v.y});
}

// Every value the table reads in one frame, column after column (a body's nine in turn).
void read_frame(const std::vector<Column>& columns, const PhysicsSnapshot& frame, double t,
                std::vector<formula::FormulaProgram>& programs, const WorldFormulaScope& scope,
                std::vector<double>& out) {
    // NaN marks a value the frame cannot give. It keeps the row at full width, so the columns
    // after a missing body or connection stay in their places.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    out.clear();
    for (const Column& c : columns) {
        switch (c.reading) {
        case Reading::Body: {
            const BodySnapshot* b = body_in(frame, c.id);
            if (!b) {
                out.insert(out.end(), {t, nan, nan, nan, nan, nan, nan, nan, nan});
                break;
            }
            out.insert(out.end(),
                       {t, b->transform.position.x, b->transform.position.y, b->velocity.x,
                        b->velocity.y, b->acceleration.x, b->acceleration.y,
                        length_of(b->support_normal_force), length_of(b->support_traction_force)});
            break;
        }
        case Reading::Force:
        case Reading::Length:
        case Reading::Angle: {
            const JointSnapshot* j = joint_in(frame, c.id);
            double v = nan;
            if (j && c.reading == Reading::Force) {
                // A connection that reports a tension gives its magnitude, dropping the sign;
                // otherwise the force is the length of the reaction vector.
                v = j->tension ? std::fabs(*j->tension) : length_of(j->reaction_force);
            } else if (j && c.reading == Reading::Length) {
                // One operand is widened before the subtraction, so the difference itself is taken
                // in double.
                v = std::hypot(double{j->anchor_b.x} - j->anchor_a.x,
                               double{j->anchor_b.y} - j->anchor_a.y);
            } else if (j && j->angle) {
                v = *j->angle / degree;
            }
            out.push_back(v);
            break;
        }
        case Reading::Formula:
            // The index works because simulate_tool compiles the programs in the same order in
            // which it added the formula columns.
            out.push_back(programs[c.formula].evaluate(scope));
            break;
        }
    }
}

std::string row_text(std::span<const double> values) {
    std::string out;
    for (double v : values) {
        out += (out.empty() ? "" : ", ") + number_text(v);
    }
    return out;
}

// Decides which second value simulate_tool shows beside a connection's force: the angle for these
// types, the distance between the anchors for the others.
bool turns(doc::JointType type) {
    return type == doc::JointType::Revolute || type == doc::JointType::Motor ||
           type == doc::JointType::TorsionSpring || type == doc::JointType::Weld;
}

struct SweepArguments {
    std::string parameter;
    std::optional<std::string> target;
    double from = 0;
    double to = 0;
    std::optional<double> steps;
    std::optional<double> step;
    std::optional<std::string> body;
    std::optional<std::string> quantity;
    std::optional<std::string> statistic;
    std::optional<double> time;
    std::optional<double> duration;
    std::optional<bool> keep_runs;
    std::optional<bool> show;
};

// Only from, parameter and to are required here. Whatever depends on the kind of parameter, such
// as a target for a variable, is checked later in sweep_tool, which can then say what is lacking.
template <class Io>
void describe(Io& io, SweepArguments& a) {
    io.optional("body", a.body);
    io.optional("duration", a.duration);
    io.member("from", a.from);
    // The tests send this argument as keep_runs and get their runs kept, so the key here is the
    // camel-case form of the name used in a call.
    io.optional("keepRuns", a.keep_runs);
    io.member("parameter", a.parameter);
    io.optional("quantity", a.quantity);
    io.optional("show", a.show);
    io.optional("statistic", a.statistic);
    io.optional("step", a.step);
    io.optional("steps", a.steps);
    io.optional("target", a.target);
    io.optional("time", a.time);
    io.member("to", a.to);
}

// The sweep's kind of parameter for a word of the assistant's, empty for an unknown word.
std::optional<std::string> sweep_kind(const std::string& word) {
    struct Alias {
        std::string_view word;
        std::string_view kind;
    };

    static constexpr Alias aliases[] = {
        {"variable", "variable"},
        {"mass", "mass"},
        {"speed", "speed"},
        {"initial_speed", "speed"},
        {"launch_angle", "angle"},
        {"angle", "angle"},
        {"friction", "friction"},
        {"elasticity", "restitution"},
        {"restitution", "restitution"},
        {"charge", "charge"},
        {"electric_charge", "charge"},
        {"q", "charge"},
        {"magnetic_field", "magnetic"},
        {"b", "magnetic"},
        {"field", "magnetic"},
        {"magnetic", "magnetic"},
        {"gravity", "gravity"},
        {"g", "gravity"},
    };
    for (const Alias& a : aliases) {
        if (a.word == word) {
            return std::string(a.kind);
        }
    }
    return std::nullopt;
}

// The shown name and unit of a parameter kind.
std::pair<std::string, std::string> shown(const std::string& kind) {
    if (kind == "mass") {
        return {"mass", "kg"};
    }
    if (kind == "speed") {
        return {"initial speed", "m/s"};
    }
    if (kind == "angle") {
        return {"launch angle", "°"};
    }
    if (kind == "friction") {
        return {"friction μk", ""};
    }
    if (kind == "restitution") {
        return {"elasticity", ""};
    }
    if (kind == "charge") {
        return {"charge", "C"};
    }
    if (kind == "magnetic") {
        return {"magnetic field B", "T"};
    }
    return {"gravity g", "m/s²"};
}

// The symbol a kept run's label gives its parameter: the page shows kept runs in either
// language, and symbols read the same in both.
std::string symbol(const std::string& kind) {
    if (kind == "mass") {
        return "m";
    }
    if (kind == "speed") {
        return "v₀";
    }
    if (kind == "angle") {
        return "θ";
    }
    if (kind == "friction") {
        return "μk";
    }
    if (kind == "restitution") {
        return "e";
    }
    if (kind == "charge") {
        return "q";
    }
    if (kind == "magnetic") {
        return "B";
    }
    return "g";
}

constexpr double default_sweep_duration_s = 10;

} // namespace

std::vector<double> sample_times(double seconds, std::optional<double> samples) {
    // An absent or non-finite count becomes 11. The clamp comes before the conversion to int, so a
    // huge count cannot overflow it, and its lower bound of 2 keeps n - 1 from being zero in the
    // division below.
    const double wanted = samples && std::isfinite(*samples) ? std::round(*samples) : 11;
    const auto n = static_cast<int>(std::clamp(wanted, 2.0, 60.0));
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Multiplying before dividing makes the first time exactly 0 and the last one seconds.
        // With seconds 1 and n 3 the times are 0, 0.5 and 1.
        times.push_back(seconds * i / (n - 1));
    }
    return times;
}

std::vector<double> sweep_values(double from, double to, std::optional<double> step,
                                 std::optional<double> steps) {
    std::vector<double> values;
    if (step && std::isfinite(*step) && *step != 0) {
        const double size = std::fabs(*step);
        // The small addition makes up for quotients that round just below a whole number: 0.3 /
        // 0.1 comes out slightly under 3, and without it the sweep from 0 to 0.3 would lose its
        // last value. The + 1 counts the starting value, giving 4 here.
        const double counted = std::floor(std::fabs(to - from) / size + 0.000001) + 1;
        const auto n = static_cast<int>(std::clamp(counted, 1.0, 30.0));
        // The sign of step is ignored and the direction comes from the two ends, so 2 to 1 with
        // step 0.5 gives 2, 1.5, 1. The end is met only when the step divides the range: 0 to 1
        // with step 0.3 stops at 0.9, and with step 5 it holds just 0.
        const double towards = to >= from ? size : -size;
        for (int i = 0; i < n; ++i) {
            values.push_back(from + towards * i);
        }
        return values;
    }
    // Reached when step is absent, zero or not finite. At least two values are made, so both ends
    // are included and n - 1 is never zero.
    const double wanted = steps && std::isfinite(*steps) ? std::round(*steps) : 8;
    const auto n = static_cast<int>(std::clamp(wanted, 2.0, 40.0));
    for (int i = 0; i < n; ++i) {
        values.push_back(from + (to - from) * i / (n - 1));
    }
    return values;
}

// --- simulate ---------------------------------------------------------------------------------

Result<ToolOutcome> simulate_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto given = read_arguments<SimulateArguments>(arguments.object());
    if (!given) {
        return given.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    const double seconds = given->seconds;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // The check on times below has the same form for the same reason.
    if (!(seconds > 0 && seconds <= longest_hidden_run_s)) {
        return refused_with("seconds must be between 0 and 600.");
    }
    std::vector<double> times;
    if (!given->times.empty()) {
        times = given->times;
        for (double t : times) {
            if (!(t >= 0 && t <= seconds)) {
                return refused_with("times must lie between 0 and seconds.");
            }
        }
        // The walk over the frames fills rows with an index that only moves forward, so the times
        // have to be in ascending order. Equal times are kept and each gets its own row.
        std::sort(times.begin(), times.end());
    } else {
        times = sample_times(seconds, given->samples);
    }

    // The columns: each named body's values, or a connection's force and its length or angle;
    // without names, every moving body.
    std::vector<Column> columns;
    auto add_body = [&](const doc::BodyModel& b) {
        columns.push_back({Reading::Body, b.name, b.id, 0});
    };
    for (const std::string& name : given->bodies) {
        // Bodies are searched before connections, so a body hides a connection of the same name,
        // and within each list the first match is taken.
        const doc::BodyModel* body = nullptr;
        for (const doc::BodyModel& b : scene.bodies) {
            if (b.name == name) {
                body = &b;
                break;
            }
        }
        if (body) {
            add_body(*body);
            continue;
        }
        const doc::JointModel* joint = nullptr;
        for (const doc::JointModel& j : scene.joints) {
            if (j.name == name) {
                joint = &j;
                break;
            }
        }
        if (!joint) {
            return refused_with("There is no body named '" + name + "'.");
        }
        // A connection adds two neighbouring columns of one value each, its force and then its
        // angle or length.
        columns.push_back({Reading::Force, joint->name, joint->id, 0});
        columns.push_back(
            {turns(joint->type) ? Reading::Angle : Reading::Length, joint->name, joint->id, 0});
    }
    // Unnamed, the moving bodies are tabulated up to a number an answer can hold; a note says
    // how to ask for the rest.
    std::size_t moving = 0;
    if (given->bodies.empty()) {
        for (const doc::BodyModel& b : scene.bodies) {
            // The increment sits behind the type test, so only dynamic bodies are counted, and it
            // goes on counting past the limit. With 12 of them ten get columns and moving ends at
            // 12, which the closing note prints.
            if (b.type == doc::BodyType::Dynamic && ++moving <= most_unnamed_bodies) {
                add_body(b);
            }
        }
    }

    // Every formula reads against the scene's names before anything runs.
    const formula::SceneNames names(scene);
    const formula::NameScope scope_names = names.scope(formula::FormulaPlace::Scene);
    std::vector<formula::Formula> parsed;
    for (std::size_t i = 0; i < given->formulas.size(); ++i) {
        const std::string text = trimmed_text(given->formulas[i]);
        formula::FormulaResult checked = formula::check_formula(text, scope_names);
        if (!checked) {
            return refused_with("The formula '" + text + "' cannot be read: " +
                                formula::assistant_message(checked.error(), scope_names));
        }
        parsed.push_back(std::move(checked).value());
        // The trimmed text doubles as the column's printed name. Formula columns come after those
        // of bodies and connections, and i is also the formula's index in parsed, as each earlier
        // one was either pushed or ended the call.
        columns.push_back({Reading::Formula, text, {}, i});
    }

    // The run gets a lab of its own, held by started until the function returns; lab, world and
    // the formula scope below all refer to that lab and not to the one in context.
    auto started = start_hidden_run(scene, simulate_budget);
    if (!started) {
        return refused_with("The scene could not be run: " + started.error().message);
    }
    Lab& lab = **started;
    const WorldRecords* world = lab.adapter().records();
    assert(world != nullptr); // an install that succeeds has built the world
    double clock = lab.adapter().physics_time();
    WorldFormulaScope scope(*world, lab.adapter().units(), clock, vt::FormulaPlace{});
    std::vector<formula::FormulaProgram> programs;
    programs.reserve(parsed.size());
    for (const formula::Formula& f : parsed) {
        programs.emplace_back(f, scope);
    }

    // Each sample time is read between the frame before it and the first frame at or after it.
    std::vector<std::vector<double>> rows(times.size());
    std::vector<double> before;
    double before_t = 0;
    std::vector<double> now;
    std::size_t next = 0;
    auto settle = [&](double t) {
        // A loop rather than a single test, because several sample times can fall between the same
        // two frames.
        while (next < times.size() && times[next] <= t) {
            std::vector<double>& row = rows[next];
            // The first frame has nothing before it, and a frame whose time did not advance would
            // make the division below divide by zero; both are copied as they stand.
            if (before.empty() || t <= before_t) {
                row = now;
            } else {
                // The share of the way from the earlier frame to this one. For a sample at 0.03 s
                // between frames at 0.025 s and 0.0333 s it is 0.6, so a value going from 2 to 3
                // is given as 2.6. If a value is NaN in either frame, the result is NaN too.
                const double f = (times[next] - before_t) / (t - before_t);
                row.resize(now.size());
                for (std::size_t k = 0; k < now.size(); ++k) {
                    row[k] = before[k] + (now[k] - before[k]) * f;
                }
            }
            ++next;
        }
    };
    auto read = [&] {
        const double t = run_time_s(lab);
        read_frame(columns, *lab.snapshot(), t, programs, scope, now);
        settle(t);
        // The swap must follow settle, which still needs the earlier frame. Afterwards before
        // holds the newest frame, and now holds an old buffer that read_frame clears and reuses.
        before.swap(now);
        before_t = t;
    };
    // The starting frame is read before any step, so a sample time of 0 has a row to take.
    read();
    const std::int64_t frames = frames_for(lab, seconds);
    bool stopped = false;
    // The loop also ends once the last sample time is filled, so explicit times that stop at 0.5 s
    // do not pay for the rest of a longer run.
    for (std::int64_t k = 0; k < frames && !stopped && next < times.size(); ++k) {
        stopped = lab.step(1);
        // The formula scope was built over clock, so clock is brought up to date after the step
        // and before read evaluates the formulas.
        clock = lab.adapter().physics_time();
        read();
    }
    // Times the run did not reach (it stopped, or the rounding of its last frame) read its last
    // frame.
    for (; next < times.size(); ++next) {
        rows[next] = before;
    }
    // The sample time stands in each body row rather than the frame's time.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A running offset into the flat row, moved on by each column's width. The printing loop
        // further down keeps the same kind of offset, and the two must agree with what read_frame
        // appends.
        std::size_t at = 0;
        for (const Column& c : columns) {
            if (c.reading == Reading::Body) {
                // This matters most for rows copied from the last frame: if a run stops at 0.45 s,
                // its row for 1 s would otherwise be labelled 0.45.
                rows[i][at] = times[i];
                at += body_values;
            } else {
                ++at;
            }
        }
    }

    std::string text = "A run of " + number_text(seconds) +
                       " s, not shown (the scene is unchanged). Values at each sample time, "
                       "interpolated between the 1/120 s frames around it.";
    text += "\nSample times (s): " + row_text(times);
    bool any_body = false;
    for (const Column& c : columns) {
        any_body = any_body || c.reading == Reading::Body;
    }
    if (any_body) {
        text += "\nPer body: t, x, y, vx, vy, ax, ay, N (normal force), T (friction), each "
                "contact summed.";
    }
    std::size_t at = 0;
    for (const Column& c : columns) {
        const std::size_t width = c.reading == Reading::Body ? body_values : 1;
        switch (c.reading) {
        case Reading::Body: {
            text += "\n" + c.name;
            // The lab was stepped only as far as the sample times required, so a contact later
            // than that is not mentioned.
            if (auto touched = lab.first_contact(c.id)) {
                text += " (first touches something at t = " + number_text(*touched, "s") + ")";
            }
            text += ":";
            for (const auto& row : rows) {
                // Cuts this body's nine values out of the whole row.
                text += "\n  " + row_text(std::span<const double>(row).subspan(at, width));
            }
            break;
        }
        case Reading::Force:
        case Reading::Length:
        case Reading::Angle:
        case Reading::Formula: {
            // A column of one value is printed across the sample times on a single line, whereas a
            // body takes one line per sample time.
            std::vector<double> series;
            for (const auto& row : rows) {
                series.push_back(row[at]);
            }
            if (c.reading == Reading::Force) {
                text += "\nForce in " + c.name + " (N), per sample time: ";
            } else if (c.reading == Reading::Length) {
                text += "\nLength of " + c.name + " (m), per sample time: ";
            } else if (c.reading == Reading::Angle) {
                text += "\nAngle of " + c.name + " (°), per sample time: ";
            } else {
                text += "\n" + c.name + ", per sample time: ";
            }
            text += row_text(series);
            break;
        }
        }
        at += width;
    }
    if (moving > most_unnamed_bodies) {
        text += "\nThe first " + std::to_string(most_unnamed_bodies) + " of " +
                std::to_string(moving) + " moving bodies are shown; name others in bodies.";
    }
    // Ending early because every sample time was filled leaves stopped false, so this note appears
    // only when a step reported the stop and the run fell short of the requested length.
    if (stopped && before_t < seconds) {
        text += "\nThe run ended at t = " + number_text(before_t) +
                " s (its stop condition); later times read its last frame.";
    }
    return ToolOutcome{std::move(text), std::nullopt};
}

// --- sweep ------------------------------------------------------------------------------------

Result<ToolOutcome> sweep_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto given = read_arguments<SweepArguments>(arguments.object());
    if (!given) {
        return given.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    const std::optional<std::string> kind = sweep_kind(kind_word(given->parameter));
    if (!kind) {
        return refused_with("parameter is variable, mass, speed, launch_angle, friction, "
                            "elasticity, charge, magnetic_field or gravity.");
    }
    SweepParameter parameter;
    parameter.kind = *kind;
    std::string what;
    std::string owner; // the body's or region's name, for the kept runs' labels
    std::string unit;
    if (*kind == "variable") {
        if (!given->target || given->target->empty()) {
            return refused_with("A variable sweep needs target, the variable's name.");
        }
        const doc::SceneVariable* variable = nullptr;
        // There is no break, so if several variables share the name the last one is used; the
        // region search below works the same way.
        for (const doc::SceneVariable& v : scene.variables) {
            if (v.name == *given->target) {
                variable = &v;
            }
        }
        if (!variable) {
            return refused_with("No variable '" + *given->target + "'; set_variable makes one.");
        }
        parameter.variable = variable->name;
        what = variable->name;
        unit = variable->unit;
    } else if (*kind == "magnetic") {
        if (!given->target || given->target->empty()) {
            return refused_with("A magnetic_field sweep needs target, the magnetic region's name.");
        }
        for (std::size_t i = 0; i < scene.field_regions.size(); ++i) {
            const doc::FieldRegion& r = scene.field_regions[i];
            if (r.name == *given->target && r.kind == doc::FieldRegionKind::Magnetic) {
                // The region is identified by its index in field_regions, and only magnetic
                // regions count, so another kind of region with the same name does not match.
                parameter.region = static_cast<std::int64_t>(i);
            }
        }
        if (!parameter.region) {
            return refused_with("There is no magnetic region named '" + *given->target + "'.");
        }
        std::tie(what, unit) = shown(*kind);
        what += " of " + *given->target;
        owner = *given->target;
    } else if (*kind == "gravity") {
        std::tie(what, unit) = shown(*kind);
    } else {
        // A parameter of a body: the target's, or the measured body's.
        const std::optional<std::string>& name = given->target ? given->target : given->body;
        if (!name) {
            return missing_argument("target");
        }
        auto body = body_called(scene, *name);
        if (!body) {
            return body.error();
        }
        if ((*body)->type != doc::BodyType::Dynamic) {
            return refused_with("That parameter cannot be swept (a moving body is needed).");
        }
        // An index is taken from the pointer's distance to the start of scene.bodies, so
        // body_called has to return a pointer into that very vector and not to a copy.
        parameter.body = static_cast<std::int64_t>(*body - scene.bodies.data());
        std::tie(what, unit) = shown(*kind);
        what += " of " + (*body)->name;
        owner = (*body)->name;
    }

    // What each run measures, checked as an exercise's measurement is.
    AssistantExercise measured;
    measured.question = "sweep";
    measured.body = given->body;
    // Gravity, variable and magnetic sweeps leave parameter.body empty, so they need an explicit
    // body to measure.
    if (!measured.body && parameter.body) {
        measured.body = scene.bodies[static_cast<std::size_t>(*parameter.body)].name;
    }
    if (!measured.body) {
        return missing_argument("body");
    }
    measured.quantity = given->quantity;
    measured.statistic = given->statistic;
    measured.time = given->time;
    auto exercise = exercise_from_assistant(scene, measured);
    if (!exercise) {
        return exercise.error();
    }
    const doc::UniqueID measured_id = *exercise->body_id;
    const std::string measured_name = *measured.body;

    const double duration =
        std::clamp(given->duration && std::isfinite(*given->duration) ? *given->duration
                                                                      : default_sweep_duration_s,
                   0.1, 120.0);
    const std::vector<double> values =
        sweep_values(given->from, given->to, given->step, given->steps);
    const bool keep = given->keep_runs.value_or(false);

    // Times measure in seconds, whatever the quantity whose motion they time.
    const bool timed = exercise->statistic == doc::Statistic::FirstContactTime ||
                       exercise->statistic == doc::Statistic::Period;
    const std::string_view quantity_unit =
        timed ? "s" : info_of(quantity_named(exercise->quantity)).unit;
    constexpr auto statistic_names = names_of(doc::Statistic{});
    std::string text = "Sweep of the " + what + " over " + std::to_string(values.size()) +
                       (values.size() == 1 ? " value" : " values") + ", each run for " +
                       number_text(duration, "s") + ", measuring the " +
                       std::string(statistic_names[static_cast<std::size_t>(exercise->statistic)]) +
                       " of " + exercise->quantity + " of " + measured_name;
    if (exercise->statistic == doc::Statistic::ValueAtTime) {
        text += " at t = " + number_text(*exercise->time, "s");
    }
    text += ":";
    std::vector<KeptRun> kept;
    const std::string kept_symbol = *kind == "variable" ? what : symbol(*kind);
    for (double value : values) {
        // Each changed scene starts from the untouched original, so values do not build on one
        // another and their order does not affect the results. A failure at any value refuses the
        // whole call and drops the runs collected so far.
        std::optional<doc::SceneModel> changed = with_parameter(scene, parameter, value);
        if (!changed) {
            return refused_with("That parameter cannot be swept (a moving body is needed).");
        }
        auto ran = background_run(*changed, duration);
        if (!ran) {
            return refused_with("The scene could not be run: " + ran.error().message);
        }
        const Lab& lab = **ran;
        const double result =
            measure_run(lab, measured_id, exercise->quantity, exercise->statistic, exercise->time);
        // Degrees stand against their number, as the page writes them.
        const std::string value_text =
            unit == "°" ? number_text(value) + unit : number_text(value, unit);
        const std::string label = what + " = " + value_text;
        text += "\n- " + label + ": " +
                (std::isfinite(result) ? number_text(result, quantity_unit) : "not reached");
        if (keep) {
            KeptRun run;
            // Gives for example "Ball: m = 1.00 kg" for a body's mass, and plain "g = 6.00 m/s²"
            // where nothing owns the parameter.
            run.label = (owner.empty() ? "" : owner + ": ") + kept_symbol + " = " + value_text;
            for (const doc::BodyModel& b : lab.scene().bodies) {
                // The traces are taken out here because ran, and the lab with it, is gone at the
                // end of this pass. Bodies and body points go into the same map under their own
                // ids, and those without a trace are skipped.
                if (const auto* trace = lab.trace(b.id)) {
                    run.traces.emplace(b.id, *trace);
                }
            }
            for (const doc::BodyPoint& p : lab.scene().points) {
                if (const auto* trace = lab.trace(p.id)) {
                    run.traces.emplace(p.id, *trace);
                }
            }
            kept.push_back(std::move(run));
        }
    }
    if (keep) {
        text += "\nThe runs are kept on the graphs and as dashed paths.";
    }
    ToolOutcome outcome{std::move(text), std::nullopt};
    outcome.kept_runs = std::move(kept);
    return outcome;
}

} // namespace vt::teaching
