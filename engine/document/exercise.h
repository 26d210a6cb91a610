#pragma once

#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vt::doc {

/// How the recorded values of a run become the one measured number.
enum class Statistic {
    Maximum,          ///< the largest recorded value
    Minimum,          ///< the smallest recorded value
    ValueAtTime,      ///< the value at the exercise's `time`
    AtFirstContact,   ///< the value when the body first touched anything
    FirstContactTime, ///< the moment of that first contact, s
    Period,           ///< the period of the oscillation of the values, s
    Final,            ///< the last recorded value
};

constexpr std::array<std::string_view, 7> names_of(Statistic) {
    return {"maximum",          "minimum", "valueAtTime", "atFirstContact",
            "firstContactTime", "period",  "final"};
}

/// A prediction question answered by measuring one quantity of one body in a run.
struct Exercise {
    std::string question;
    std::optional<UniqueID> body_id; ///< absent: nothing can be measured
    std::string quantity;            ///< a quantity catalogue name, e.g. "Speed"
    Statistic statistic = Statistic::Maximum;
    std::optional<double> time; ///< s, read by "valueAtTime"
    std::string unit;           ///< shown beside the answer; may be empty
    double tolerance = 0;       ///< relative: 0.05 accepts predictions within 5 %
    std::optional<std::string> explanation;
};

template <class Io>
void describe(Io& io, Exercise& e) {
    io.optional("bodyID", e.body_id);
    io.optional("explanation", e.explanation);
    io.member("quantity", e.quantity);
    io.member("question", e.question);
    io.member("statistic", e.statistic);
    io.optional("time", e.time);
    io.member("tolerance", e.tolerance);
    io.member("unit", e.unit);
}

} // namespace vt::doc
