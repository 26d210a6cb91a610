#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt::doc {

/// Writes compact JSON in the engine's own form: the members of every object in ascending byte
/// order of their keys, numbers in their shortest round-trip form for their width.
///
/// Members may be written in any order; `end_object` sorts them when they arrive out of order.
/// A value that JSON cannot hold (a non-finite number, a key or string that is not UTF-8) marks
/// the writer failed, and the owner then answers "null" instead of the text.
class JsonWriter {
public:
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();

    /// Starts an object member; the next value written is its value.
    void key(std::string_view name);

    void null();
    void boolean(bool value);
    void integer(std::int64_t value);
    /// A 32-bit float in its shortest float32 form ("0.33333334"); non-finite fails the writer.
    void number(float value);
    /// A 64-bit float in its shortest float64 form; non-finite fails the writer.
    void number(double value);
    void string(std::string_view text);
    /// Inserts text that is already JSON (one complete value).
    void raw(std::string_view json);

    /// True once a value could not be written.
    bool failed() const { return failed_; }

    void fail() { failed_ = true; }

    /// The finished text, or "null" when the writer failed.
    std::string take();

private:
    struct Member {
        std::size_t key_begin; // offset of the opening quote of the key
        std::size_t key_end;   // offset just after the closing quote
    };

    struct Frame {
        bool object = false;
        bool empty = true;
        std::vector<Member> members;
    };

    void before_value();
    void sort_members(Frame& frame, std::size_t end);

    // A vector rather than a string: libc++ compiles std::string's members out of line, and the
    // writer appends one byte at a time.
    std::vector<char> out_;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    bool after_key_ = false;
    bool failed_ = false;
};

/// Appends `text` to `out` as a quoted JSON string with the standard escapes. False when `text`
/// is not well-formed UTF-8 (its bytes are appended all the same).
bool append_json_string(std::vector<char>& out, std::string_view text);

} // namespace vt::doc
