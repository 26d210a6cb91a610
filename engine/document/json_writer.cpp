#include "json_writer.h"

#include "base/utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vt::doc {

namespace {

void append(std::vector<char>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (depth_ > 0) {
        Frame& frame = frames_[depth_ - 1];
        if (!frame.empty) {
            out_.push_back(',');
        }
        frame.empty = false;
    }
}

void JsonWriter::begin_object() {
    before_value();
    out_.push_back('{');
    // Frames are kept when popped so that their member vectors are reused.
    if (frames_.size() == depth_) {
        frames_.emplace_back();
    }
    Frame& frame = frames_[depth_++];
    frame.object = true;
    frame.empty = true;
    frame.members.clear();
}

void JsonWriter::end_object() {
    Frame& frame = frames_[--depth_];
    sort_members(frame, out_.size());
    out_.push_back('}');
}

void JsonWriter::begin_array() {
    before_value();
    out_.push_back('[');
    if (frames_.size() == depth_) {
        frames_.emplace_back();
    }
    Frame& frame = frames_[depth_++];
    frame.object = false;
    frame.empty = true;
    frame.members.clear();
}

void JsonWriter::end_array() {
    --depth_;
    out_.push_back(']');
}

void JsonWriter::key(std::string_view name) {
    Frame& frame = frames_[depth_ - 1];
    if (!frame.empty) {
        out_.push_back(',');
    }
    frame.empty = false;
    std::size_t begin = out_.size();
    if (!append_json_string(out_, name)) {
        failed_ = true;
    }
    frame.members.push_back({begin, out_.size()});
    out_.push_back(':');
    after_key_ = true;
}

// Members written in ascending order cost nothing here; otherwise the object's text is cut into
// its members and put back together in key order.
void JsonWriter::sort_members(Frame& frame, std::size_t end) {
    auto key_of = [this](const Member& m) {
        return std::string_view(out_.data() + m.key_begin + 1, m.key_end - m.key_begin - 2);
    };
    auto& members = frame.members;
    bool sorted =
        std::is_sorted(members.begin(), members.end(),
                       [&](const Member& a, const Member& b) { return key_of(a) < key_of(b); });
    if (sorted) {
        return;
    }

    struct Piece {
        std::string_view key; // points into out_, which stays unchanged until the final replace
        std::size_t begin;
        std::size_t end;
    };

    std::vector<Piece> pieces;
    pieces.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        // A member runs from its key to the comma before the next key (or the object's end).
        std::size_t piece_end = i + 1 < members.size() ? members[i + 1].key_begin - 1 : end;
        pieces.push_back({key_of(members[i]), members[i].key_begin, piece_end});
    }
    // Equal keys keep the order they were written in.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.key != b.key ? a.key < b.key : a.begin < b.begin;
    });
    // The sorted members fill exactly the stretch the unsorted ones took.
    std::vector<char> sorted_text;
    sorted_text.reserve(end - members.front().key_begin);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            sorted_text.push_back(',');
        }
        sorted_text.insert(sorted_text.end(),
                           out_.begin() + static_cast<std::ptrdiff_t>(pieces[i].begin),
                           out_.begin() + static_cast<std::ptrdiff_t>(pieces[i].end));
    }
    std::copy(sorted_text.begin(), sorted_text.end(),
              out_.begin() + static_cast<std::ptrdiff_t>(members.front().key_begin));
}

void JsonWriter::null() {
    before_value();
    append(out_, "null");
}

void JsonWriter::boolean(bool value) {
    before_value();
    append(out_, value ? "true" : "false");
}

void JsonWriter::integer(std::int64_t value) {
    before_value();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.insert(out_.end(), buf, r.ptr);
}

// Whole numbers below 100000 are most of a scene's numbers (0, 1, 16, -10). For them the shortest
// form is their plain digits (from 100000 on, "1e+05" would be shorter, and to_chars writes
// that), so writing them as integers gives the same text and skips the general algorithm.
// Negative zero keeps its sign, as the shortest form does.
template <class F>
bool append_whole(std::vector<char>& out, F value) {
    if (!(std::fabs(value) < F(100000)) || value != std::trunc(value)) {
        return false;
    }
    if (value == 0 && std::signbit(value)) {
        append(out, "-0");
        return true;
    }
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(value));
    out.insert(out.end(), buf, r.ptr);
    return true;
}

void JsonWriter::number(float value) {
    before_value();
    if (!std::isfinite(value)) {
        failed_ = true;
        append(out_, "null");
        return;
    }
    if (append_whole(out_, value)) {
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.insert(out_.end(), buf, r.ptr);
}

void JsonWriter::number(double value) {
    before_value();
    if (!std::isfinite(value)) {
        failed_ = true;
        append(out_, "null");
        return;
    }
    if (append_whole(out_, value)) {
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.insert(out_.end(), buf, r.ptr);
}

void JsonWriter::string(std::string_view text) {
    before_value();
    // The document is UTF-8 throughout: text that is not (made in code, or cut inside a
    // character) would make the whole file unreadable, so the writer fails instead.
    if (!append_json_string(out_, text)) {
        failed_ = true;
    }
}

void JsonWriter::raw(std::string_view json) {
    before_value();
    append(out_, json);
}

std::string JsonWriter::take() {
    if (failed_) {
        return "null";
    }
    return std::string(out_.data(), out_.size());
}

namespace {

// Bytes that a JSON string must escape: controls, the quote and the backslash.
constexpr std::array<bool, 256> escaped_bytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c) {
        table[c] = true;
    }
    table['"'] = true;
    table['\\'] = true;
    return table;
}();

// The escapes JSON writes with a letter; every other escaped byte is written as \u00XX.
constexpr std::array<char, 256> short_escapes = [] {
    std::array<char, 256> table{};
    table['"'] = '"';
    table['\\'] = '\\';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['\b'] = 'b';
    table['\f'] = 'f';
    return table;
}();

// True when one of the eight bytes of `w` needs an escape: below 0x20, a quote or a backslash.
// The classic "has a zero byte" bit trick, applied to w, w ^ '"'·8 and w ^ '\\'·8.
bool word_needs_escape(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    auto has_zero = [](std::uint64_t x) {
        return (x - ones) & ~x & highs;
    };
    std::uint64_t below_space = (w - ones * 0x20) & ~w & highs;
    return (below_space | has_zero(w ^ (ones * '"')) | has_zero(w ^ (ones * '\\'))) != 0;
}

} // namespace

bool append_json_string(std::vector<char>& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    constexpr std::uint64_t highs = 0x8080808080808080u;
    out.push_back('"');
    std::size_t run = 0; // start of the pending stretch that needs no escape
    std::size_t i = 0;
    // Most text is ASCII that needs no escape at all: skip it eight bytes at a time.
    while (i + 8 <= text.size()) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        if ((w & highs) != 0 || word_needs_escape(w)) {
            break;
        }
        i += 8;
    }
    bool well_formed = true;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A character beyond ASCII passes unchanged once its bytes are known to be one.
            const std::size_t length = utf8_sequence_length(text.substr(i));
            well_formed = well_formed && length != 0;
            i += length == 0 ? 1 : length;
            continue;
        }
        if (!escaped_bytes[c]) {
            ++i;
            continue;
        }
        append(out, text.substr(run, i - run));
        run = ++i;
        if (char letter = short_escapes[c]) {
            out.push_back('\\');
            out.push_back(letter);
        } else {
            append(out, "\\u00");
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    append(out, text.substr(run));
    out.push_back('"');
    return well_formed;
}

} // namespace vt::doc
