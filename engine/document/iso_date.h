#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt::doc {

class JsonWriter;
class ValueReader;

/// A moment in time, whole seconds since 1970-01-01T00:00:00Z. Written as ISO 8601 in UTC with
/// a "Z" ("2026-12-15T08:46:03Z").
struct Date {
    std::int64_t seconds = 0; ///< s since the Unix epoch, UTC

    friend bool operator==(const Date&, const Date&) = default;
};

/// The present moment by the wall clock.
Date now();

/// "2026-12-15T08:46:03Z".
std::string format_iso_date(Date date);

/// Reads an ISO 8601 date-time with seconds and a zone ("Z" or "+02:00"); a fraction of a
/// second is accepted and dropped. Empty when the text is not such a date.
std::optional<Date> parse_iso_date(std::string_view text);

bool read_json(ValueReader& in, Date& out);
void write_json(JsonWriter& out, const Date& date);

} // namespace vt::doc
