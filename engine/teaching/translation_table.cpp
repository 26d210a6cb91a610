/*
 * Looks up translations of English texts in a table loaded from JSON, and fills values into the
 * placeholders of a message. Loading is all or nothing, and a text without an entry comes back in
 * English. Filling does not use the table: it scans the text once, parses each placeholder and
 * appends the matching value, or leaves the placeholder standing when none fits.
 */
#include "teaching/translation_table.h"

#include "base/utf8.h"
#include "document/json_codec.h"

#include <charconv>
#include <cstdio>

namespace vt::teaching {

// The old table goes first, and the new one is moved in only after its last member has passed.
// Input that does not parse, is no object or holds one bad member, as in {"a": "b", "c": 1},
// therefore leaves the table empty, and `look_up` answers in English.
void TranslationTable::set(std::string_view json) {
    table_.clear();
    std::string text(json);
    rapidjson::Document document;
    if (!doc::parse_json(text, document) || !document.IsObject()) {
        return;
    }
    std::unordered_map<std::string, std::string> table;
    table.reserve(document.MemberCount());
    const auto members = document.MemberBegin();
    for (rapidjson::SizeType i = 0; i < document.MemberCount(); ++i) {
        const auto& m = members[i];
        if (!m.value.IsString()) {
            return;
        }
        std::string_view key(m.name.GetString(), m.name.GetStringLength());
        std::string_view value(m.value.GetString(), m.value.GetStringLength());
        // A lone surrogate escape stands for no character; text holding one could not be
        // written back as UTF-8.
        if (holds_encoded_surrogate(key) || holds_encoded_surrogate(value)) {
            return;
        }
        // `emplace` does not overwrite, so the first of two equal keys wins.
        table.emplace(std::string(key), std::string(value));
    }
    table_ = std::move(table);
}

// A hit returns a view into the table, which the next `set` invalidates; a miss returns a view of
// the caller's own text. Neither may outlive what it points to.
std::string_view TranslationTable::look_up(std::string_view english) const {
    auto it = table_.find(std::string(english));
    return it == table_.end() ? english : std::string_view(it->second);
}

namespace {

struct Placeholder {
    std::size_t length = 0; // characters the placeholder takes, from its '%'
    int number = 0;         // 1-based position it names, or 0 for "the next one"
    char kind = 0;          // '@' text, 'd' whole number, 'f' two decimals, 'g' number, '%'
};

// Reads the placeholder that starts at text[at] == '%'; length 0 when there is none.
Placeholder read_placeholder(std::string_view text, std::size_t at) {
    Placeholder p;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '%') {
        return {2, 0, '%'};
    }
    // An optional "N$" naming the value.
    std::size_t digits = i;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    // Digits count only when a '$' follows. Otherwise `i` stays in front of them and no kind
    // matches, so "%5g" is no placeholder.
    if (digits > i && digits < text.size() && text[digits] == '$') {
        std::from_chars(text.data() + i, text.data() + digits, p.number);
        i = digits + 1;
    }
    std::string_view rest = text.substr(i);
    if (rest.starts_with("@")) {
        p.kind = '@';
        i += 1;
    } else if (rest.starts_with("lld")) {
        p.kind = 'd';
        i += 3;
    } else if (rest.starts_with(".2f")) {
        p.kind = 'f';
        i += 3;
    } else if (rest.starts_with("g")) {
        p.kind = 'g';
        i += 1;
    } else {
        return {};
    }
    // For "%2$lld" `i` ends six characters past the '%', so the length covers the number and the
    // '$' as well.
    p.length = i - at;
    return p;
}

// Appends only when the value's type is the one the kind asks for, without converting: a whole
// number does not fill "%g". On false `out` is untouched, so the caller can put the placeholder
// back.
bool append_value(std::string& out, char kind, const MessageValue& value) {
    char buf[64];
    switch (kind) {
    case '@':
        if (const auto* s = std::get_if<std::string_view>(&value)) {
            out += *s;
            return true;
        }
        return false;
    case 'd':
        if (const auto* n = std::get_if<std::int64_t>(&value)) {
            auto r = std::to_chars(buf, buf + sizeof buf, *n);
            out.append(buf, r.ptr);
            return true;
        }
        return false;
    case 'f':
    case 'g':
        if (const auto* d = std::get_if<double>(&value)) {
            std::snprintf(buf, sizeof buf, kind == 'f' ? "%.2f" : "%g", *d);
            out += buf;
            return true;
        }
        return false;
    }
    return false;
}

} // namespace

// Inserted values go straight to `out` and are not scanned again, so a "%@" inside a value stays
// as it is.
std::string fill_placeholders(std::string_view text, std::span<const MessageValue> values) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        Placeholder p = read_placeholder(text, i);
        if (p.length == 0) {
            // Only the '%' is copied; scanning resumes at the character after it.
            out += text[i++];
            continue;
        }
        if (p.kind == '%') {
            out += '%';
            i += p.length;
            continue;
        }
        // Numbered placeholders do not advance `next`: in "%2$@ %@" the second one takes the first
        // value.
        std::size_t index = p.number > 0 ? static_cast<std::size_t>(p.number - 1) : next++;
        // A failed placeholder has still used up its turn, so later ones keep their values: "%@
        // %lld" with the whole numbers 5 and 7 gives "%@ 7".
        if (index >= values.size() || !append_value(out, p.kind, values[index])) {
            out.append(text, i, p.length);
        }
        i += p.length;
    }
    return out;
}

} // namespace vt::teaching
