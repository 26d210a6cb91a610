/*
 * Converts between whole UTC seconds since the Unix epoch and ISO 8601 text, and carries that text
 * in and out of JSON. Writing splits the seconds into a day number and a time of day, then turns
 * the day number into a calendar date. Reading checks the text field by field from left to right
 * and rebuilds the day number only once every part has passed. The two calendar helpers are
 * inverses and must keep the same day offset.
 */
#include "document/iso_date.h"

#include "base/clock.h"
#include "document/json_reader.h"
#include "document/json_writer.h"

namespace vt::doc {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian), after H. Hinnant's
// days_from_civil.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. 1970-01-01 becomes year 1969, era 4, year of era 369, day of year 306; the
    // sum is 719468 and the result 0.
    y -= m <= 2;
    // Subtracting 399 makes the truncating division round down for negative years, which keeps the
    // year of era within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 cannot slip into the next
    // year near a year's end.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index from March: day 306 gives 10, which becomes 1 January of the following calendar
    // year.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Bounds are checked before any character is read. On failure `out` may hold a partial number.
bool digits(std::string_view text, std::size_t at, std::size_t count, unsigned& out) {
    if (at + count > text.size()) {
        return false;
    }
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + static_cast<unsigned>(c - '0');
    }
    return true;
}

bool is_leap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1..12, since it indexes the table.
unsigned days_in_month(std::int64_t y, unsigned m) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

} // namespace

Date now() {
    return Date{now_s()};
}

std::string format_iso_date(Date date) {
    std::int64_t days = date.seconds / 86400;
    std::int64_t rest = date.seconds % 86400;
    // Division truncates towards zero, so moments before 1970 leave a negative rest. For -1 s this
    // borrows a day: day -1, rest 86399, 23:59:59 on 1969-12-31.
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    std::int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    civil_from_days(days, y, m, d);
    auto two = [](std::string& s, unsigned v) {
        s += static_cast<char>('0' + v / 10);
        s += static_cast<char>('0' + v % 10);
    };
    std::string text;
    if (y < 0 || y > 9999) {
        text += std::to_string(y);
    } else {
        auto year = static_cast<unsigned>(y);
        two(text, year / 100);
        two(text, year % 100);
    }
    text += '-';
    two(text, m);
    text += '-';
    two(text, d);
    text += 'T';
    two(text, static_cast<unsigned>(rest / 3600));
    text += ':';
    two(text, static_cast<unsigned>(rest / 60 % 60));
    text += ':';
    two(text, static_cast<unsigned>(rest % 60));
    text += 'Z';
    return text;
}

std::optional<Date> parse_iso_date(std::string_view text) {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    // The length test comes before the direct indexing: 19 characters up to the seconds plus at
    // least one for the zone.
    if (!digits(text, 0, 4, year) || text.size() < 20 || text[4] != '-' ||
        !digits(text, 5, 2, month) || text[7] != '-' || !digits(text, 8, 2, day) ||
        (text[10] != 'T' && text[10] != 't') || !digits(text, 11, 2, hour) || text[13] != ':' ||
        !digits(text, 14, 2, minute) || text[16] != ':' || !digits(text, 17, 2, second)) {
        return std::nullopt;
    }
    // The month is tested before its length is looked up. Second 60 is accepted for leap seconds
    // and runs over into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) || hour > 23 ||
        minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        if (at == start) {
            return std::nullopt;
        }
    }
    std::int64_t offset = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        unsigned oh = 0;
        unsigned om = 0;
        bool minus = text[at] == '-';
        if (!digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !digits(text, at + 4, 2, om) || oh > 23 || om > 59) {
            return std::nullopt;
        }
        offset = (oh * 3600 + om * 60) * (minus ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    // Anything left after the zone rejects the whole text.
    if (at != text.size()) {
        return std::nullopt;
    }
    std::int64_t days = days_from_civil(year, month, day);
    return Date{days * 86400 + hour * 3600 + minute * 60 + second - offset};
}

// `out` is assigned only after a full parse, so a failed read leaves it unchanged.
bool read_json(ValueReader& in, Date& out) {
    std::string text;
    if (!read_string(in, text)) {
        return false;
    }
    auto date = parse_iso_date(text);
    if (!date) {
        return in.fail("expected an ISO 8601 date such as \"2026-12-15T08:46:03Z\", got \"" +
                       excerpt(text) + "\"");
    }
    out = *date;
    return true;
}

void write_json(JsonWriter& out, const Date& date) {
    out.string(format_iso_date(date));
}

} // namespace vt::doc
