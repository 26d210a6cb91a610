#include "document/json_codec.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <vector>

namespace vt::doc {

Status parse_json(std::string& text, rapidjson::Document& document) {
    constexpr unsigned flags = rapidjson::kParseIterativeFlag |
                               rapidjson::kParseValidateEncodingFlag |
                               rapidjson::kParseFullPrecisionFlag;
    // The in-place parse reads up to the terminating NUL; a NUL inside the text would end it
    // early and hide whatever follows, so such a text is refused outright.
    if (auto nul = text.find('\0'); nul != std::string::npos) {
        return Error{ErrorCode::Unreadable,
                     "The text is not valid JSON: it holds a NUL byte (at byte " +
                         std::to_string(nul) + ")"};
    }
    document.ParseInsitu<flags>(text.data());
    if (document.HasParseError()) {
        std::string message = "The text is not valid JSON: ";
        message += rapidjson::GetParseError_En(document.GetParseError());
        message += " (at byte ";
        message += std::to_string(document.GetErrorOffset());
        message += ")";
        return Error{ErrorCode::Unreadable, std::move(message)};
    }
    return {};
}

namespace {

// Follows where a SAX parse is, as a member path in the reader's form ("bodies[3].name"), so
// that a parse that stops inside a string can say whose string it was.
class PathTracker : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, PathTracker> {
public:
    bool Default() {
        value_done();
        return true;
    }

    bool String(const char*, rapidjson::SizeType, bool) { return Default(); }

    bool Key(const char* text, rapidjson::SizeType length, bool) {
        Frame& frame = frames_.back();
        frame.key.assign(text, length);
        frame.has_key = true;
        return true;
    }

    bool StartObject() {
        frames_.push_back({true, {}, false, 0});
        return true;
    }

    bool EndObject(rapidjson::SizeType) {
        frames_.pop_back();
        value_done();
        return true;
    }

    bool StartArray() {
        frames_.push_back({false, {}, false, 0});
        return true;
    }

    bool EndArray(rapidjson::SizeType) { return EndObject(0); }

    // The path of the value being read: a key being read names only its object.
    std::string path() const {
        std::string text;
        for (const Frame& f : frames_) {
            if (!f.object) {
                text += '[' + std::to_string(f.count) + ']';
            } else if (f.has_key) {
                if (!text.empty()) {
                    text += '.';
                }
                text += f.key;
            }
        }
        return text;
    }

private:
    struct Frame {
        bool object;
        std::string key;
        bool has_key;
        std::size_t count; // values finished so far in an array
    };

    void value_done() {
        if (frames_.empty()) {
            return;
        }
        Frame& frame = frames_.back();
        if (frame.object) {
            frame.has_key = false;
        } else {
            ++frame.count;
        }
    }

    std::vector<Frame> frames_;
};

} // namespace

Error name_lone_surrogate(std::string_view json, Error parse_error) {
    // Only a refused text comes here, so the second parse costs nothing in the usual case.
    std::string text(json);
    rapidjson::StringStream stream(text.c_str());
    rapidjson::Reader reader;
    PathTracker tracker;
    constexpr unsigned flags = rapidjson::kParseIterativeFlag |
                               rapidjson::kParseValidateEncodingFlag |
                               rapidjson::kParseFullPrecisionFlag;
    rapidjson::ParseResult result = reader.Parse<flags>(stream, tracker);
    if (result.Code() != rapidjson::kParseErrorStringUnicodeSurrogateInvalid) {
        return parse_error;
    }
    std::string where = tracker.path();
    std::string message = where.empty() ? std::string() : where + ": ";
    message += lone_surrogate_message;
    return Error{ErrorCode::Unreadable, std::move(message)};
}

} // namespace vt::doc
