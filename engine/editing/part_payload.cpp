/*
 * Helpers that the edit keys share for reading payloads: looking up members, trimming text,
 * decoding colours and checking formulas against the scene. They keep no state and do not change
 * the scene. Bad colours and formulas come back as refusals worded for the user.
 */
#include "editing/part_payload.h"

#include "editing/edit_context.h"
#include "formula/formula_error.h"
#include "formula/scene_names.h"

namespace vt::editing {

// The pointer leads into `request` and is usable only as long as that value lives unchanged.
const rapidjson::Value* payload_of(const rapidjson::Value& request, std::string_view key) {
    const rapidjson::Value* v = doc::find_member(request, key);
    return v == nullptr || v->IsNull() ? nullptr : v;
}

std::string trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    // Some other character exists at this point, so `last` is at least `first` and the length
    // below cannot wrap.
    const std::size_t last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}

Result<doc::Color> color_from_hex(std::string_view text) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    // Short forms such as "#FFF" and forms with an alpha pair fail on the length alone.
    if (text.size() != 7 || text[0] != '#') {
        return refuse("Το χρώμα δίνεται ως #RRGGBB.");
    }
    float channel[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const int high = digit(text[1 + 2 * i]);
        const int low = digit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return refuse("Το χρώμα δίνεται ως #RRGGBB.");
        }
        // For "#FF8000" the channels are 255, 128 and 0, stored as 1, about 0.502 and 0.
        channel[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return doc::Color{channel[0], channel[1], channel[2], 1};
}

Status check_scene_formula(const doc::SceneModel& scene, std::string_view text,
                           formula::FormulaPlace place) {
    const formula::SceneNames scene_names(scene);
    const formula::NameScope scope = scene_names.scope(place);
    formula::FormulaResult checked = formula::check_formula(text, scope);
    if (checked) {
        return {};
    }
    const formula::FormulaError& error = checked.error();
    // The listed kinds concern names in the scene, so their message quotes the formula. Any other
    // kind, including one added later, is reported as unreadable.
    switch (error.kind) {
    case formula::FormulaErrorKind::UnknownName:
    case formula::FormulaErrorKind::UnknownBody:
    case formula::FormulaErrorKind::UnknownPart:
    case formula::FormulaErrorKind::NotAPartQuantity:
        return refuse("Ο τύπος «" + std::string(text) +
                      "» δεν ταιριάζει στη σκηνή: " + formula::message(error));
    default:
        return refuse("Ο τύπος δεν διαβάζεται: " + formula::message(error));
    }
}

} // namespace vt::editing
