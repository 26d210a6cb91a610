#include "document/json_codec.h"

#include <rapidjson/error/en.h>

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

} // namespace vt::doc
