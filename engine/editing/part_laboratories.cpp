/*
 * Applies the laboratory keys of an edit request to the scene document. A table pairs each key
 * with a function, and the entry point walks it in table order, stopping at the first failure;
 * what earlier keys changed stays in the scene. Each function decodes its payload into a small
 * struct, checks the kind or index, and lets the laboratory's own maker or replacer build or judge
 * the record. An existing object is addressed by a kind word and its position in the scene's list
 * of that kind. Meters and controls refer to objects by id, so removing an object or changing a
 * circuit part's id also updates them.
 */
#include "editing/part_laboratories.h"

#include "base/unique_id.h"
#include "document/json_codec.h"
#include "editing/field_edits.h"
#include "editing/gas_edits.h"
#include "editing/liquid_edits.h"
#include "editing/optics_edits.h"
#include "editing/part_payload.h"
#include "editing/wave_edits.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vt::editing {

namespace {

// The kinds each laboratory's add key offers, as the page words them.
constexpr std::array<std::string_view, 12> optics_kinds = {
    "Laser",           "Beam",           "Lamp",
    "Mirror",          "Concave Mirror", "Convex Mirror",
    "Converging Lens", "Diverging Lens", "Glass Block",
    "Prism",           "Screen",         "Light Detector"};
// These words are matched exactly, case included: "coil" is accepted and "Coil" is refused.
constexpr std::array<std::string_view, 4> field_kinds = {"capacitor", "magnetic", "liquid", "coil"};
// The order carries meaning, because a request may give the kind as a position in this list: 0 is
// "string" and 3 is "photocell". Inserting or moving a word changes what such numbers select.
constexpr std::array<std::string_view, 4> wave_kinds = {"string", "tank", "doppler", "photocell"};
// The order must follow the alternatives of doc::CircuitKind, since a name's position here selects
// the alternative a new part is built with.
constexpr std::array<std::string_view, 12> circuit_kinds = {
    "Battery", "Resistor", "Bulb",      "Switch", "Capacitor", "Diode",
    "LED",     "Inductor", "AC Source", "Wire",   "Ammeter",   "Voltmeter"};
constexpr std::array<std::string_view, 5> liquid_kinds = {"water", "honey", "jelly", "sand", "tap"};

template <std::size_t N>
bool known(const std::array<std::string_view, N>& kinds, std::string_view kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Changes only the letters A to Z, whatever the locale, so the bytes of non-ASCII UTF-8 text come
// through as they were.
std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Returns the first part with the id, or null. The pointer leads into the vector itself, so it
// must not be kept across an insertion or removal.
const doc::CircuitComponent* circuit_part_with_id(const std::vector<doc::CircuitComponent>& parts,
                                                  std::string_view id) {
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [&](const doc::CircuitComponent& p) { return p.id == id; });
    return found == parts.end() ? nullptr : &*found;
}

Error not_yet(std::string_view laboratory) {
    return refuse("The " + std::string(laboratory) + " laboratory is not available yet.");
}

// ---- adding ----------------------------------------------------------------------------------

struct AddAt {
    // Shared by addOptics and addField. When `at` is left out, the maker receives an empty
    // optional instead of a point.
    std::string kind;
    std::optional<EditPoint> at;
};

template <class Io>
void describe(Io& io, AddAt& a) {
    io.optional("at", a.at);
    io.member("kind", a.kind);
}

struct AddGas {
    std::optional<std::string> kind;
    std::optional<EditPoint> at;
};

template <class Io>
void describe(Io& io, AddGas& a) {
    io.optional("at", a.at);
    io.optional("kind", a.kind);
}

// A circuit part runs between two points, so both ends are plain members here, where the other add
// payloads have an optional `at`.
struct AddCircuit {
    std::string kind;
    EditPoint a;
    EditPoint b;
};

template <class Io>
void describe(Io& io, AddCircuit& c) {
    io.member("a", c.a);
    io.member("b", c.b);
    io.member("kind", c.kind);
}

// The two points are independent: either can be given without the other, and each is passed on as
// an empty optional when absent.
struct AddLiquid {
    std::string kind;
    std::optional<EditPoint> at;
    std::optional<EditPoint> to;
};

template <class Io>
void describe(Io& io, AddLiquid& l) {
    io.optional("at", l.at);
    io.member("kind", l.kind);
    io.optional("to", l.to);
}

// Compares the kind with the page's list before calling the maker, so an unknown word is refused
// by name. The maker can still fail after that; the scene's list grows only in the last step, so a
// failed add leaves it as it was.
Status add_optics(const rapidjson::Value& payload, EditContext& context) {
    Result<AddAt> given = read_payload<AddAt>(payload, "addOptics");
    if (!given) {
        return given.error();
    }
    if (!known(optics_kinds, given->kind)) {
        return refuse("Unknown optics piece " + given->kind + ".");
    }
    std::optional<doc::Vector2> at;
    if (given->at) {
        at = given->at->vector();
    }
    Result<doc::OpticalElement> element = new_optical_element(context.scene, given->kind, at);
    if (!element) {
        return element.error();
    }
    context.scene.optics.push_back(std::move(*element));
    return {};
}

// Works as add_optics does, except that the maker is not given the scene: the new region is made
// from the kind and the point alone.
Status add_field(const rapidjson::Value& payload, EditContext& context) {
    Result<AddAt> given = read_payload<AddAt>(payload, "addField");
    if (!given) {
        return given.error();
    }
    if (!known(field_kinds, given->kind)) {
        return refuse("Unknown field " + given->kind + ".");
    }
    std::optional<doc::Vector2> at;
    if (given->at) {
        at = given->at->vector();
    }
    Result<doc::FieldRegion> region = new_field_region(given->kind, at);
    if (!region) {
        return region.error();
    }
    context.scene.field_regions.push_back(std::move(*region));
    return {};
}

// A wave object's kind is named ("string", "tank", "Doppler", "photocell") or given by its place
// in that list; either way it is kept as the word.
struct WaveKindWord {
    std::string word;
};

// Accepts a string or a whole number and leaves a word in `out` in both cases, so add_wave needs
// no second path. A number written with a fraction, such as 2.0, is not an Int64 to RapidJSON and
// fails here like any other type.
bool read_json(doc::ValueReader& in, WaveKindWord& out) {
    const rapidjson::Value& v = in.json();
    if (v.IsString()) {
        // The length is passed along so that a string with a NUL character inside is not cut short
        // at it.
        out.word.assign(v.GetString(), v.GetStringLength());
        return true;
    }
    if (v.IsInt64()) {
        const std::int64_t index = v.GetInt64();
        // For example, 2 becomes "doppler", while 4 is past the end and becomes the word "4".
        // Negative numbers are turned into digits in the same way, and new_wave_object is left to
        // judge the word.
        out.word = in_range(index, wave_kinds.size())
                       ? std::string(wave_kinds[static_cast<std::size_t>(index)])
                       : std::to_string(index);
        return true;
    }
    return in.fail("expected a wave kind (a name or its number)");
}

struct AddWave {
    WaveKindWord kind;
    std::optional<EditPoint> at;
};

template <class Io>
void describe(Io& io, AddWave& a) {
    io.optional("at", a.at);
    io.member("kind", a.kind);
}

// The word is not compared with wave_kinds here; it goes to new_wave_object as written, and a
// failure from there is returned before the list is touched.
Status add_wave(const rapidjson::Value& payload, EditContext& context) {
    Result<AddWave> given = read_payload<AddWave>(payload, "addWave");
    if (!given) {
        return given.error();
    }
    std::optional<doc::Vector2> at;
    if (given->at) {
        at = given->at->vector();
    }
    Result<doc::WaveObject> object = new_wave_object(context.scene, given->kind.word, at);
    if (!object) {
        return object.error();
    }
    context.scene.waves.push_back(std::move(*object));
    return {};
}

// Every new container is the default one (the kind, when given, is the page's word for it).
Status add_gas(const rapidjson::Value& payload, EditContext& context) {
    Result<AddGas> given = read_payload<AddGas>(payload, "addGas");
    if (!given) {
        return given.error();
    }
    std::optional<doc::Vector2> at;
    if (given->at) {
        at = given->at->vector();
    }
    // The maker returns a container and not a Result, so an unreadable payload is the one way this
    // key can fail. The container is built before the list grows, so the scene the maker sees does
    // not yet hold it.
    context.scene.gases.push_back(new_gas_container(context.scene, at));
    return {};
}

// The kind whose shown name is `circuit_kinds[index]`, with the parameters a new part gets. The
// shown names are listed in the order of the document's kinds.
template <std::size_t... I>
doc::CircuitKind circuit_kind_at(std::size_t index, std::index_sequence<I...>) {
    // The pack expands to one default-constructed variant for each alternative, in order, and the
    // table is built once on the first call. The caller gets a copy. `index` is not checked and
    // must be below the number of alternatives; for "LED" it is 6, which gives the alternative at
    // index 6.
    static const doc::CircuitKind defaults[] = {doc::CircuitKind(std::in_place_index<I>)...};
    return defaults[index];
}

// This catches a kind added on one side only. It compares counts, so two names in swapped places
// would still compile and give parts the wrong parameters.
static_assert(std::variant_size_v<doc::CircuitKind> == circuit_kinds.size());

Status add_circuit(const rapidjson::Value& payload, EditContext& context) {
    Result<AddCircuit> given = read_payload<AddCircuit>(payload, "addCircuit");
    if (!given) {
        return given.error();
    }
    // Uses find and not known() because the position of the match is needed below to choose the
    // kind.
    const auto shown = std::find(circuit_kinds.begin(), circuit_kinds.end(), given->kind);
    if (shown == circuit_kinds.end()) {
        return refuse("Unknown circuit part " + given->kind + ".");
    }
    doc::CircuitComponent part;
    // Draws again until no part of the circuit has the id. Only circuit parts are compared.
    do {
        part.id = new_unique_id();
    } while (circuit_part_with_id(context.scene.circuit, part.id) != nullptr);
    // The name starts as the shown kind, so two new batteries are both named "Battery" and only
    // their ids differ.
    part.name = given->kind;
    part.kind = circuit_kind_at(static_cast<std::size_t>(shown - circuit_kinds.begin()),
                                std::make_index_sequence<circuit_kinds.size()>{});
    part.a = given->a.vector();
    part.b = given->b.vector();
    context.scene.circuit.push_back(std::move(part));
    return {};
}

// The kind is checked against the page's words first. The maker then gets the scene and both
// optional points, and its failure leaves the list of liquids unchanged.
Status add_liquid(const rapidjson::Value& payload, EditContext& context) {
    Result<AddLiquid> given = read_payload<AddLiquid>(payload, "addLiquid");
    if (!given) {
        return given.error();
    }
    if (!known(liquid_kinds, given->kind)) {
        return refuse("Unknown liquid " + given->kind + ".");
    }
    std::optional<doc::Vector2> at;
    std::optional<doc::Vector2> to;
    if (given->at) {
        at = given->at->vector();
    }
    if (given->to) {
        to = given->to->vector();
    }
    Result<doc::LiquidModel> liquid = new_liquid(context.scene, given->kind, at, to);
    if (!liquid) {
        return liquid.error();
    }
    context.scene.liquids.push_back(std::move(*liquid));
    return {};
}

// ---- one object of a laboratory --------------------------------------------------------------

struct ObjectAt {
    std::string kind;
    // Signed, so that a negative number in the request can be decoded and then turned down by
    // in_range, instead of wrapping to a huge position.
    std::int64_t index = 0;
    // The record arrives as text inside a string and is parsed separately from the request. It is
    // optional because removeObject shares this struct and does not read it.
    std::optional<std::string> object; ///< replaceObject: the record's JSON text
};

template <class Io>
void describe(Io& io, ObjectAt& o) {
    io.member("index", o.index);
    io.member("kind", o.kind);
    io.optional("object", o.object);
}

// What to do with the list of one kind of object: `Visit` is called with the scene's list and
// the laboratory's name, and `kind_missing` when no list has that kind.
template <class Visit>
Status with_list(doc::SceneModel& scene, std::string_view kind, Visit visit) {
    // The kind is matched without regard to ASCII case, so "Optics" and "optics" pick the same
    // list. The lists have different element types, so `visit` must be generic and compile for all
    // six, even those a particular caller never reaches. The name it receives is the laboratory's,
    // not the request's word: "circuit" arrives as "circuits".
    const std::string k = lower_ascii(kind);
    if (k == "optics") {
        return visit(scene.optics, "optics");
    }
    if (k == "circuit") {
        return visit(scene.circuit, "circuits");
    }
    if (k == "field") {
        return visit(scene.field_regions, "fields");
    }
    if (k == "wave") {
        return visit(scene.waves, "waves");
    }
    if (k == "gas") {
        return visit(scene.gases, "gases");
    }
    if (k == "liquid") {
        return visit(scene.liquids, "liquids");
    }
    return refuse("No such object.");
}

// Later objects move down one place, so positions known before the call go stale: after removing
// index 1, the object that was at 2 answers to 1.
Status remove_object(const rapidjson::Value& payload, EditContext& context) {
    Result<ObjectAt> given = read_payload<ObjectAt>(payload, "removeObject");
    if (!given) {
        return given.error();
    }
    const std::int64_t index = given->index;
    return with_list(context.scene, given->kind, [&](auto& list, std::string_view) -> Status {
        if (!in_range(index, list.size())) {
            return refuse("No such object.");
        }
        // A copy, not a reference: after the erase this slot holds the next object or lies past
        // the end, and the instruments below would be compared with the wrong id.
        const doc::UniqueID id = list[static_cast<std::size_t>(index)].id;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        // Instruments that read the object go with it.
        std::erase_if(context.scene.meters,
                      [&](const doc::MeterModel& m) { return m.target == id; });
        std::erase_if(context.scene.controls,
                      [&](const doc::ControlModel& c) { return c.target == id; });
        return {};
    });
}

// Puts `record` in the place of the circuit's part `index`. Its id may be the part's own or a new
// one, never another part's: ids key the run's maps of the parts. The meters and sliders that
// read the part keep reading it under its new id.
Status replace_circuit_part(EditContext& context, std::size_t index, doc::CircuitComponent record) {
    std::vector<doc::CircuitComponent>& parts = context.scene.circuit;
    const doc::CircuitComponent* holder = circuit_part_with_id(parts, record.id);
    // The holder may be the part being replaced, when the record keeps its id. Comparing addresses
    // tells that case from a clash with another part.
    if (holder != nullptr && holder != &parts[index]) {
        return refuse("Another circuit part already has the id \"" + record.id + "\".");
    }
    const doc::UniqueID old_id = parts[index].id;
    // With an unchanged id the instruments already point to the right part. Otherwise, replacing
    // part "a1" with a record "b2" turns every target "a1" into "b2".
    if (record.id != old_id) {
        for (doc::MeterModel& m : context.scene.meters) {
            if (m.target == old_id) {
                m.target = record.id;
            }
        }
        for (doc::ControlModel& c : context.scene.controls) {
            if (c.target == old_id) {
                c.target = record.id;
            }
        }
    }
    // This comes last because the loops above read record.id, which the move leaves unspecified,
    // and because a refused record must leave the old part in place.
    parts[index] = std::move(record);
    return {};
}

// A field region is replaced by the record given, once it reads and makes a sound field.
Status replace_field(doc::SceneModel& scene, std::int64_t index, const std::string& text) {
    // The position is checked before the text is parsed, so a wrong index is reported as such even
    // when the record is unreadable too.
    if (!in_range(index, scene.field_regions.size())) {
        return refuse("No such object.");
    }
    Result<doc::FieldRegion> record = doc::read_record_text<doc::FieldRegion>(text);
    if (!record) {
        // The decoder's message describes a place inside the record's own text, so the prefix says
        // which member of the request held that text.
        return Error{ErrorCode::Unreadable, "replaceObject.object: " + record.error().message};
    }
    return replace_field_region(scene, static_cast<std::size_t>(index), std::move(*record));
}

// An optical element is replaced by the record given, once it reads and can give sound light.
Status replace_optics(doc::SceneModel& scene, std::int64_t index, const std::string& text) {
    if (!in_range(index, scene.optics.size())) {
        return refuse("No such object.");
    }
    Result<doc::OpticalElement> record = doc::read_record_text<doc::OpticalElement>(text);
    if (!record) {
        return Error{ErrorCode::Unreadable, "replaceObject.object: " + record.error().message};
    }
    // The record has only been decoded at this point; replace_optical_element decides whether it
    // may take the element's place.
    return replace_optical_element(scene, static_cast<std::size_t>(index), std::move(*record));
}

// A wave object is replaced by the record given, once it reads and can run soundly.
Status replace_wave(doc::SceneModel& scene, std::int64_t index, const std::string& text) {
    if (!in_range(index, scene.waves.size())) {
        return refuse("No such object.");
    }
    Result<doc::WaveObject> record = doc::read_record_text<doc::WaveObject>(text);
    if (!record) {
        return Error{ErrorCode::Unreadable, "replaceObject.object: " + record.error().message};
    }
    return replace_wave_object(scene, static_cast<std::size_t>(index), std::move(*record));
}

// Field, optics and wave records go to their own functions; circuit, gas and liquid records are
// handled in the visitor at the end. An unknown kind falls through to with_list, which refuses it.
Status replace_object(const rapidjson::Value& payload, EditContext& context) {
    Result<ObjectAt> given = read_payload<ObjectAt>(payload, "replaceObject");
    if (!given) {
        return given.error();
    }
    // The struct lets `object` be absent, so its presence is enforced here. This precedes the
    // checks of kind and index, so a request wrong in several ways gets this message first.
    if (!given->object) {
        return Error{ErrorCode::Unreadable, "replaceObject.object: required member is missing"};
    }
    const std::int64_t index = given->index;
    const std::string& text = *given->object;
    if (lower_ascii(given->kind) == "field") {
        return replace_field(context.scene, index, text);
    }
    if (lower_ascii(given->kind) == "optics") {
        return replace_optics(context.scene, index, text);
    }
    if (lower_ascii(given->kind) == "wave") {
        return replace_wave(context.scene, index, text);
    }
    return with_list(
        context.scene, given->kind, [&](auto& list, std::string_view laboratory) -> Status {
            if (!in_range(index, list.size())) {
                return refuse("No such object.");
            }
            using Record = std::decay_t<decltype(list.front())>;
            // Record is the list's element type, with the reference that front() yields stripped
            // off. front() is only named inside decltype and never called, so the type is found
            // without touching an element.
            Result<Record> record = doc::read_record_text<Record>(text);
            if (!record) {
                return Error{ErrorCode::Unreadable,
                             "replaceObject.object: " + record.error().message};
            }
            // The choice must be made at compile time: the visitor is instantiated for all six
            // lists, and each replacer takes one record type, so an ordinary if would not compile.
            if constexpr (std::is_same_v<Record, doc::CircuitComponent>) {
                return replace_circuit_part(context, static_cast<std::size_t>(index),
                                            std::move(*record));
            } else if constexpr (std::is_same_v<Record, doc::GasContainer>) {
                return replace_gas_container(context.scene, static_cast<std::size_t>(index),
                                             std::move(*record));
            } else if constexpr (std::is_same_v<Record, doc::LiquidModel>) {
                return replace_liquid(context.scene, static_cast<std::size_t>(index),
                                      std::move(*record));
            } else {
                // Instantiated for the optics, field and wave lists, whose kinds have already
                // returned above.
                return not_yet(laboratory);
            }
        });
}

// The payload is a bare string, not an object with members, and is compared with the names
// exactly, case included.
Status liquid_resolution(const rapidjson::Value& payload, EditContext& context) {
    Result<std::string> word = read_payload<std::string>(payload, "liquidResolution");
    if (!word) {
        return word.error();
    }
    constexpr auto names = doc::names_of(doc::LiquidResolution{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == *word) {
            // The name's position is taken as the enumerator's value, so the enumerators must
            // count up from 0 in the order of their names.
            const auto resolution = static_cast<doc::LiquidResolution>(i);
            // "normal" is what a scene without the member has.
            if (resolution == doc::LiquidResolution::Normal) {
                context.scene.liquid_resolution.reset();
            } else {
                context.scene.liquid_resolution = resolution;
            }
            return {};
        }
    }
    return refuse("Unknown resolution " + *word + ".");
}

using LabKey = Status (*)(const rapidjson::Value& payload, EditContext& context);

struct KeyEntry {
    std::string_view key;
    LabKey apply;
};

// The table's order is the order of application, whatever the order of keys in the request.
// Removal comes before replacement, so a request that removes circuit index 0 and replaces circuit
// index 0 replaces the part that was at 1. Additions come last, so neither of those can address an
// object added by the same request.
constexpr KeyEntry laboratory_keys[] = {
    {"liquidResolution", liquid_resolution},
    {"removeObject", remove_object},
    {"replaceObject", replace_object},
    {"addOptics", add_optics},
    {"addField", add_field},
    {"addWave", add_wave},
    {"addGas", add_gas},
    {"addCircuit", add_circuit},
    {"addLiquid", add_liquid},
};

} // namespace

Status apply_laboratory_edits(const rapidjson::Value& request, EditContext& context) {
    for (const KeyEntry& entry : laboratory_keys) {
        // A key that is absent or null is passed over, and keys missing from the table are not
        // looked at here.
        if (const rapidjson::Value* payload = payload_of(request, entry.key)) {
            if (Status applied = entry.apply(*payload, context); !applied) {
                return applied;
            }
        }
    }
    return {};
}

} // namespace vt::editing
