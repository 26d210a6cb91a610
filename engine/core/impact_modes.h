#pragma once

// The two impact modes Box2D does not have: a body that sticks to whatever it touches, and a
// body that passes through other bodies against a constant resisting force (a bullet into a
// block). Both act right after each world step; a weld they make lasts for the rest of the run.

namespace vt {

struct InternalUnits;
struct WorldRecords;

/// Applies the mode of every moving body that has one, after a world step of the world's step
/// size. Stick: welds the body to each body it touches (moved out of any overlap first, and
/// given the velocity of a fixed one). Pass-through: while the body's centre is inside another
/// body, the resistance (newtons in the document, converted with `units`) slows their relative
/// motion; a body too slow to come out stops at u²/(2·R·(1/m₁ + 1/m₂)) inside and is welded
/// there.
void apply_modes_after_step(WorldRecords& w, const InternalUnits& units);

} // namespace vt
