#include "json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vt::doc {

void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (depth_ > 0) {
        Frame& frame = frames_[depth_ - 1];
        if (!frame.empty) {
            out_ += ',';
        }
        frame.empty = false;
    }
}

void JsonWriter::begin_object() {
    before_value();
    out_ += '{';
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
    out_ += '}';
}

void JsonWriter::begin_array() {
    before_value();
    out_ += '[';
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
    out_ += ']';
}

void JsonWriter::key(std::string_view name) {
    Frame& frame = frames_[depth_ - 1];
    if (!frame.empty) {
        out_ += ',';
    }
    frame.empty = false;
    std::size_t begin = out_.size();
    append_json_string(out_, name);
    frame.members.push_back({begin, out_.size()});
    out_ += ':';
    after_key_ = true;
}

// Members written in ascending order cost nothing here; otherwise the object's text is cut into
// its members and put back together in key order.
void JsonWriter::sort_members(Frame& frame, std::size_t end) {
    auto key_of = [this](const Member& m) {
        return std::string_view(out_).substr(m.key_begin + 1, m.key_end - m.key_begin - 2);
    };
    auto& members = frame.members;
    bool sorted =
        std::is_sorted(members.begin(), members.end(),
                       [&](const Member& a, const Member& b) { return key_of(a) < key_of(b); });
    if (sorted) {
        return;
    }

    struct Piece {
        std::string key;
        std::size_t begin;
        std::size_t end;
    };

    std::vector<Piece> pieces;
    pieces.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        // A member runs from its key to the comma before the next key (or the object's end).
        std::size_t piece_end = i + 1 < members.size() ? members[i + 1].key_begin - 1 : end;
        pieces.push_back({std::string(key_of(members[i])), members[i].key_begin, piece_end});
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.key < b.key; });
    std::string sorted_text;
    sorted_text.reserve(end - members.front().key_begin);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            sorted_text += ',';
        }
        sorted_text.append(out_, pieces[i].begin, pieces[i].end - pieces[i].begin);
    }
    out_.replace(members.front().key_begin, end - members.front().key_begin, sorted_text);
}

void JsonWriter::null() {
    before_value();
    out_ += "null";
}

void JsonWriter::boolean(bool value) {
    before_value();
    out_ += value ? "true" : "false";
}

void JsonWriter::integer(std::int64_t value) {
    before_value();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::number(float value) {
    before_value();
    if (!std::isfinite(value)) {
        failed_ = true;
        out_ += "null";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::number(double value) {
    before_value();
    if (!std::isfinite(value)) {
        failed_ = true;
        out_ += "null";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::string(std::string_view text) {
    before_value();
    append_json_string(out_, text);
}

void JsonWriter::raw(std::string_view json) {
    before_value();
    out_ += json;
}

std::string JsonWriter::take() {
    if (failed_) {
        return "null";
    }
    return std::move(out_);
}

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t run = 0; // start of the pending stretch that needs no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(text, run, i - run);
        run = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out.append(text, run, text.size() - run);
    out += '"';
}

} // namespace vt::doc
