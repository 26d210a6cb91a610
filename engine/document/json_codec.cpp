#include "document/json_codec.h"

#include <rapidjson/error/en.h>

namespace vt::doc {

Status parse_json(std::string_view text, rapidjson::Document& document) {
    constexpr unsigned flags = rapidjson::kParseIterativeFlag |
                               rapidjson::kParseValidateEncodingFlag |
                               rapidjson::kParseFullPrecisionFlag;
    document.Parse<flags>(text.data(), text.size());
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
