#pragma once

// Formulas read on the canvas: a meter's formula and condition, a label's expressions. They read
// the recorded run at the moment shown rather than the live world, so that review shows what
// the run showed then.

#include "document/scene_model.h"
#include "formula/formula_program.h"
#include "formula/formula_quantity.h"
#include "measure/instrument_moment.h"

#include <cstdint>
#include <optional>

namespace vt {

class Lab;

/// Binds names for a formula of `scene` whose bare quantities belong to `own` (a body or marked
/// point id; none for a label or a meter without such a target): `t`, `g`, the variables, the
/// own quantities, Body.quantity for the first body of that name, and Part.V, Part.I and Part.P
/// for the first circuit part of that name.
class InstrumentNames final : public formula::FormulaBinder {
public:
    InstrumentNames(const doc::SceneModel& scene, std::optional<doc::UniqueID> own);

    std::optional<std::uint32_t> bind(const formula::FormulaVariable& variable) override;

private:
    const doc::SceneModel& scene_;
    std::optional<doc::UniqueID> own_;
};

/// Reads the slots `InstrumentNames` gave, in SI units, from the lab's samples at `moment`; a
/// body without a sample then reads NaN. A circuit part reads the lab's circuit run: its latest
/// state, or what the run kept of an earlier moment. Must be given the same scene and `own` as
/// the binder.
class InstrumentValues final : public formula::FormulaReader {
public:
    InstrumentValues(const Lab& lab, std::optional<doc::UniqueID> own,
                     const InstrumentMoment& moment);

    double value(std::uint32_t slot) const override;

private:
    double quantity_of(const doc::UniqueID& id, std::uint32_t quantity) const;
    double part_value(std::size_t part, formula::PartQuantity q) const;

    const Lab& lab_;
    std::optional<doc::UniqueID> own_;
    InstrumentMoment moment_;
};

/// Compiles `text` against `names`; an empty program (reading NaN) when it does not parse.
formula::FormulaProgram compile_instrument_formula(std::string_view text, InstrumentNames& names);

} // namespace vt
