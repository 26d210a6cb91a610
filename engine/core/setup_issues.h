#pragma once

#include "core/unit_conversion.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class Lab;
struct WorldRecords;

/// What is wrong with a scene's start state.
enum class SetupIssueKind { Overlap, Rod, Rope };

/// A problem of the start state that the run will "fix" by itself in its first steps: bodies that
/// start inside each other, a rod whose length is not the distance of its ends, a rope too short
/// for its ends. Lengths are in document units (m).
struct SetupIssue {
    SetupIssueKind kind = SetupIssueKind::Overlap;
    std::vector<std::size_t> bodies;  ///< document indices, the first body first
    std::vector<std::string> names;   ///< their names
    std::optional<std::string> joint; ///< the connection's name (rods and ropes)
    std::optional<double> depth;      ///< m, how far the bodies overlap
    std::optional<double> length;     ///< m, the connection's length
    std::optional<double> separation; ///< m, the distance between its anchors
    std::string message;              ///< "Rope R is 0.800 m long but its ends are 1.20 m apart"
};

/// The issues of the start state of `world` (whose scene is in internal units), reported in
/// document units: overlaps in body order, then rods and ropes in connection order. Pairs that
/// can never touch (static with static, sensors, pairs the contact rules keep apart, bodies
/// joined by a connection) are not overlaps.
std::vector<SetupIssue> find_setup_issues(const WorldRecords& world, const InternalUnits& units);

/// The issues of the laboratory's world as the JSON array the page lists: `kind` ("overlap",
/// "rod", "rope"), `bodies`, `names`, `message` and, as they apply, `joint`, `depth`, `length`,
/// `separation`. "[]" when no world was built.
std::string describe_setup_issues(const Lab& lab);

} // namespace vt
