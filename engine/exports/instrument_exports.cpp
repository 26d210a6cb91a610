// The on-canvas instruments of the scene: meters and controls.

#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "measure/control_setting.h"
#include "measure/instrument_edit.h"
#include "measure/instrument_moment.h"
#include "measure/instrument_panel.h"

#include <array>
#include <optional>

namespace {

// A formula error in the words of the translation table handed over by the page.
std::string translated(const vt::formula::FormulaError& error) {
    const std::string key = vt::formula::message_key(error);
    const std::array<vt::teaching::MessageValue, 2> values{std::string_view(error.text),
                                                           error.count};
    return vt::teaching::fill_placeholders(vt::wire::laboratory().translations().look_up(key),
                                           values);
}

} // namespace

VT_EXPORT(lab_move_instrument)

void lab_move_instrument(std::int32_t kind, std::int32_t index, float x, float y) {
    vt::wire::open_lab().move_instrument(kind, index, x, y);
}

VT_EXPORT(lab_instruments) void lab_instruments(double time_s) {
    vt::teaching::OpenLaboratory& open = vt::wire::laboratory();
    const std::optional<double> time = time_s >= 0 ? std::optional(time_s) : std::nullopt;
    const vt::InstrumentMoment moment = vt::shown_moment(open.lab(), time);
    vt::wire::set_result(
        vt::instruments_json(open.lab(), moment, open.latches(), open.latch_display()));
}

VT_EXPORT(lab_meters_as_recorded) void lab_meters_as_recorded(std::int32_t flag) {
    vt::wire::laboratory().latch_display().as_recorded = flag != 0;
}

// Sets a control's property. A run under way takes the change as it goes (a change the running
// world cannot take starts the run over with it); before a run, a nonzero `restart` resets the
// lab with the change. Answers 1 when the change was made, 0 when nothing changed (an index out
// of range, a property the target lacks, a value that is not a number) or the reset failed.
VT_EXPORT(lab_set_control)

std::int32_t lab_set_control(std::int32_t index, float value, std::int32_t restart) {
    vt::Lab& lab = vt::wire::open_lab();
    const auto& controls = lab.scene().controls;
    if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) {
        return 0;
    }
    std::optional<vt::doc::SceneModel> changed =
        vt::set_control(lab.scene(), controls[static_cast<std::size_t>(index)], value);
    if (!changed) {
        return 0;
    }
    vt::wire::laboratory().theory().clear();
    // A run under way takes the change as it goes, and so does a lab at its start unless asked
    // to start over; a new start starts the latches over with the run.
    const bool running = lab.snapshot() && lab.snapshot()->timestamp > 0;
    if (running || restart == 0) {
        return lab.change_values(std::move(*changed)) ? 1 : 0;
    }
    return vt::wire::install_and_describe(std::move(*changed)) == vt::wire::status_ok ? 1 : 0;
}

VT_EXPORT(lab_instrument_edit)

std::int32_t lab_instrument_edit(vt::wire::Address address, std::int32_t length) {
    vt::Result<std::string> text = vt::wire::input_text(address, length);
    if (!text) {
        vt::wire::set_result(text.error().message);
        return vt::wire::status_refused;
    }
    vt::Result<vt::InstrumentEdit> edit = vt::read_instrument_edit(*text);
    if (!edit) {
        vt::wire::set_result(edit.error().message);
        return vt::wire::status_refused;
    }
    vt::Lab& lab = vt::wire::open_lab();
    vt::Result<vt::doc::SceneModel> changed = vt::edit_instrument(lab.scene(), *edit, translated);
    if (!changed) {
        vt::wire::set_result(changed.error().message);
        return vt::wire::status_refused;
    }
    // Installing starts the run over, and with it every latch.
    return vt::wire::install_and_describe(std::move(*changed));
}
