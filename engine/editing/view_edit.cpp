/*
 * Turns one JSON request into changed view settings and a title. The work is done on a copy, so
 * the scene passed in is never altered. A small reader wraps the request and keeps the first type
 * error; from then on its lookups find nothing, so the edit can read its members in a straight run
 * and test for failure once, at the end. The grid steps and the number format have rules of their
 * own and are read by helpers that share the same reader, and with it the same error.
 */
#include "editing/view_edit.h"

#include "editing/part_payload.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vt::editing {

namespace {

constexpr std::string_view unreadable = "Δεν διαβάστηκε η ρύθμιση.";
constexpr std::size_t title_limit = 120; // characters

// Names the offending member after the common message: for `showGrid` the text ends in "
// (showGrid)".
Error wrong(std::string_view key) {
    return Error{ErrorCode::Refused, std::string(unreadable) + " (" + std::string(key) + ")"};
}

/// Reads the members of one request; the first member of the wrong type is remembered and
/// every later read does nothing.
class Members {
public:
    explicit Members(const rapidjson::Value& object) : object_(object) {}

    // Returns null both for an absent member and for any key once an error is held, so callers
    // need no error test of their own. The pointer refers into the request. FindMember needs a
    // JSON object, which is checked before the reader is built.
    const rapidjson::Value* find(std::string_view key) {
        if (error_) {
            return nullptr;
        }
        // StringRef with a length wraps the key without copying it, and the key need not end in a
        // null character.
        auto it = object_.FindMember(rapidjson::StringRef(key.data(), key.size()));
        return it == object_.MemberEnd() ? nullptr : &it->value;
    }

    // An absent member leaves `into` as it was. JSON null is not a boolean, so it fails instead of
    // counting as absent.
    void boolean(std::string_view key, bool& into) {
        if (const rapidjson::Value* v = find(key)) {
            if (!v->IsBool()) {
                fail(key);
                return;
            }
            into = v->GetBool();
        }
    }

    // Reads through a local, so the optional receives a value only after a good read. Absence
    // keeps the present state, set or unset; there is no way to clear the optional through this
    // method.
    void boolean(std::string_view key, std::optional<bool>& into) {
        bool value = false;
        if (find(key) != nullptr) {
            boolean(key, value);
            if (!error_) {
                into = value;
            }
        }
    }

    // An empty result stands for an absent member, a wrong type or an earlier error alike. Callers
    // then leave the setting alone, and the stored error tells the cases apart at the end.
    // Integers are accepted and converted to double.
    std::optional<double> number(std::string_view key) {
        const rapidjson::Value* v = find(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!v->IsNumber()) {
            fail(key);
            return std::nullopt;
        }
        return v->GetDouble();
    }

    // The view points at the request's own storage, so it must not outlive the document. The
    // explicit length keeps any null characters inside the string.
    std::optional<std::string_view> text(std::string_view key) {
        const rapidjson::Value* v = find(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!v->IsString()) {
            fail(key);
            return std::nullopt;
        }
        return std::string_view(v->GetString(), v->GetStringLength());
    }

    // Only the first key is kept, so the message names the first member that failed in reading
    // order, not in the order of the JSON text.
    void fail(std::string_view key) {
        if (!error_) {
            error_ = wrong(key);
        }
    }

    const std::optional<Error>& error() const { return error_; }

private:
    // Held by reference: the request must outlive the reader.
    const rapidjson::Value& object_;
    std::optional<Error> error_;
};

/// `text` cut to at most `limit` characters (UTF-8 sequences are kept whole).
std::string cut_to_characters(std::string text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
        if ((byte & 0xC0) != 0x80) {
            // The cut falls on the first byte of the character after the limit. With limit 2,
            // three two-byte letters begin at bytes 0, 2 and 4, and the text is resized to 4.
            if (characters == limit) {
                text.resize(i);
                break;
            }
            ++characters;
        }
    }
    return text;
}

// One number serves both axes: [0.5] gives (0.5, 0.5). A wrong shape or a non-number is an error,
// while a well-formed step of zero or less clears the setting.
void read_grid_steps(Members& in, doc::ViewSettings& v) {
    const rapidjson::Value* steps = in.find("gridSteps");
    if (steps == nullptr) {
        return;
    }
    if (!steps->IsArray() || steps->Size() < 1 || steps->Size() > 2) {
        in.fail("gridSteps");
        return;
    }
    // Both elements are checked before either is read, because GetDouble may only be called on a
    // number.
    for (const rapidjson::Value& s : steps->GetArray()) {
        if (!s.IsNumber()) {
            in.fail("gridSteps");
            return;
        }
    }
    const double x = (*steps)[0].GetDouble();
    const double y = steps->Size() == 2 ? (*steps)[1].GetDouble() : x;
    if (std::isfinite(x) && std::isfinite(y) && x > 0 && y > 0) {
        v.grid_steps = doc::Vector2{static_cast<float>(x), static_cast<float>(y)};
    } else {
        v.grid_steps.reset();
    }
}

// Either member may come alone. The edit starts from the present format, or from the default one
// when none is set, so a style change keeps the digits and the reverse.
void read_number_format(Members& in, doc::ViewSettings& v) {
    const std::optional<std::string_view> style = in.text("numberFormat");
    const std::optional<double> digits = in.number("digits");
    // Also stops on an error left by an earlier member; with neither member present the optional
    // stays as it is, not filled with defaults.
    if (in.error() || (!style && !digits)) {
        return;
    }
    doc::NumberFormat format = v.number_format.value_or(doc::NumberFormat{});
    // A word that matches no branch keeps the style and is no error, unlike an unknown `gridSnap`
    // word.
    if (style) {
        if (*style == "automatic") {
            format.style = doc::NumberStyle::Automatic;
        } else if (*style == "decimals") {
            format.style = doc::NumberStyle::DecimalPlaces;
        } else if (*style == "significant") {
            format.style = doc::NumberStyle::SignificantFigures;
        } else if (*style == "scientific") {
            format.style = doc::NumberStyle::Scientific;
        }
    }
    if (digits) {
        // Whole numbers only: 2.5 is refused, while 15 becomes 10 and -2 becomes 0. Clamping comes
        // before the cast so that a huge number still fits an int.
        if (*digits != std::floor(*digits)) {
            in.fail("digits");
            return;
        }
        format.digits = static_cast<int>(std::clamp(*digits, 0.0, 10.0));
    }
    v.number_format = format;
}

} // namespace

Result<ViewChange> apply_view_edit(const doc::SceneModel& scene, std::string_view text) {
    rapidjson::Document request;
    // The flag makes invalid UTF-8 a parse error, so the title cut later works on well-formed
    // sequences. Empty text is a parse error too.
    request.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (request.HasParseError() || !request.IsObject()) {
        return Error{ErrorCode::Refused, std::string(unreadable)};
    }
    ViewChange change{scene.view_settings, scene.metadata.title};
    doc::ViewSettings& v = change.view;
    Members in(request);

    // Zero or a negative interval clears the setting; an absent member keeps it.
    if (std::optional<double> interval = in.number("strobeInterval")) {
        v.strobe_interval = *interval > 0 ? std::optional<double>(*interval) : std::nullopt;
    }
    in.boolean("showGrid", v.show_grid);
    in.boolean("showAxes", v.show_axes);
    in.boolean("snapToGrid", v.snap_to_grid);
    read_grid_steps(in, v);
    in.boolean("gridLabels", v.grid_labels);
    if (std::optional<std::string_view> snap = in.text("gridSnap")) {
        if (*snap == "centre") {
            v.grid_snap = doc::GridSnap::Centre;
        } else if (*snap == "edges") {
            v.grid_snap = doc::GridSnap::Edges;
        } else if (*snap == "both") {
            // Both kinds of snapping are stored as no value at all.
            v.grid_snap.reset();
        } else {
            in.fail("gridSnap");
        }
    }
    in.boolean("fadeTrajectory", v.fade_trajectory);
    in.boolean("showVectorComponents", v.show_vector_components);
    in.boolean("showVectorValues", v.show_vector_values);
    // A scale of zero or less is ignored and the old one stays; only a wrong type is an error. The
    // magnification below does the same for values under 1.
    if (std::optional<double> scale = in.number("forceVectorScale"); scale && *scale > 0) {
        v.force_vector_scale = static_cast<float>(*scale);
    }
    if (std::optional<double> scale = in.number("velocityVectorScale"); scale && *scale > 0) {
        v.velocity_vector_scale = static_cast<float>(*scale);
    }
    if (std::optional<double> m = in.number("bodyMagnification"); m && *m >= 1) {
        v.body_magnification = static_cast<float>(*m);
    }
    read_number_format(in, v);
    in.boolean("showBodyPaths", v.show_body_paths);
    in.boolean("showVelocityVectors", v.show_velocity_vectors);
    in.boolean("showAccelerationVectors", v.show_acceleration_vectors);
    in.boolean("showForceVectors", v.show_force_vectors);
    in.boolean("showEnergyLabels", v.show_energy_labels);
    in.boolean("showStrobe", v.show_strobe);
    in.boolean("showEnergyBars", v.show_energy_bars);
    in.boolean("showFieldLines", v.show_field_lines);
    in.boolean("showEquipotentials", v.show_equipotentials);
    in.boolean("showOrbits", v.show_orbits);
    in.boolean("showCenterOfMass", v.show_center_of_mass);
    in.boolean("showSystemCenterOfMass", v.show_system_center_of_mass);
    if (std::optional<double> index = in.number("referenceBody")) {
        // The request names a body by position, but the settings store its identifier. With three
        // bodies, 2 gives the third body's identifier, while 3, -1 and 1.5 clear the reference.
        // The range test must precede the cast to an index.
        const bool names_body = *index == std::floor(*index) && *index >= 0 &&
                                *index < static_cast<double>(scene.bodies.size());
        if (names_body) {
            v.reference_body_id = scene.bodies[static_cast<std::size_t>(*index)].id;
        } else {
            v.reference_body_id.reset();
        }
    }
    in.boolean("graphsFromReference", v.graphs_from_reference);
    if (std::optional<std::string_view> title = in.text("title")) {
        // Trimmed before it is cut, so surrounding blanks do not use up the character limit. A
        // blank title keeps the old one.
        std::string kept = trimmed(*title);
        if (!kept.empty()) {
            change.title = cut_to_characters(std::move(kept), title_limit);
        }
    }
    // Settings read before the failure are already in `change`; returning the error here drops
    // them all together.
    if (in.error()) {
        return *in.error();
    }
    return change;
}

} // namespace vt::editing
