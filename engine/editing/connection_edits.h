#pragma once

// The edit keys connect (with connectTolerance), removeJoint, updateJoint, moveJointEnd, loose,
// drawn, mechanism, gears, join, split, measureAlong, addJointMeter and addJointControl.
//
// How the ends of a new connection are found:
// - An end given as a point snaps onto its body's edge when it lies outside the body within the
//   tolerance (connectTolerance, else 0.05 m); an end without a point holds the body's origin.
// - An end on no body holds a fixed point: a new static circle of 0.08 m named "Pivot" (then
//   "Pivot 2", ...), listed with the bodies the edit made. A line-like connection to a fixed
//   point without a given place hangs from a point 1 m above its first end; pins, motors, slots,
//   welds and rotational springs hold at their one common point.
// - Lengths not given are the distance of the two ends, stored; a pulley without a wheel gets
//   one 1 m above the higher end; a chain is a row of light links (0.25 m unless `link` says)
//   joined by pins, at most 200.
// - `drawn`: a stroke between two bodies is a rope between them; from one body into empty space,
//   a rope to a fixed point where the stroke ends; a stroke that lands on no body is a plank, a
//   moving box 0.1 m thick as long as the stroke and along it.
// - `join` makes the touching moving bodies parts of the first one, with their mass; `split`
//   gives each part its own body, each connection, force and point staying with the part that
//   holds it.

#include "base/result.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

namespace vt::editing {

/// Applies the keys of this group that `request` carries to `context.scene`; keys of other groups
/// are left alone. Fails with the first refusal.
Status apply_connection_edits(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing
