/*
 * Declares a C interface through which a native caller drives the same functions as the page,
 * working on one open lab held by the engine. Text goes in as an address and a byte length: take a
 * block from lab_alloc, fill it, pass it to a call such as lab_open_scene, then give it back with
 * lab_free. Longer answers are left in the result buffer for lab_result_ptr and lab_result_len,
 * while the return value carries a status, a count or a number. Opening or resetting a scene
 * changes what later calls read.
 */
#pragma once

// Declarations of the exported calls, for native callers (tools, benchmarks). The page reaches
// the same functions through the module's export table.

#include "exports/export.h"

#include <cstdint>

extern "C" {
// A size of 0 or less still yields a one-byte block. Above 1 GiB, or when malloc fails, the answer
// is 0; check for it, since the text readers take address 0 as empty text, not as an error.
vt::wire::Address lab_alloc(std::int32_t size);
// Releases only an address that lab_alloc returned and that is still live, so 0, a repeated free
// or a pointer into the middle of a block does nothing.
void lab_free(vt::wire::Address address);
vt::wire::Address lab_result_ptr();
std::int32_t lab_result_len();
std::int32_t lab_new_scene();
// The text is copied before it is read, so the block may be freed as soon as this returns.
std::int32_t lab_open_scene(vt::wire::Address address, std::int32_t length);
void lab_scene_json();
std::int32_t lab_reset();
void lab_review(double time_s);
std::int32_t lab_samples_until(double time_s);
std::int32_t lab_made();
std::int32_t lab_edit(vt::wire::Address address, std::int32_t length);
std::int32_t lab_copy(vt::wire::Address address, std::int32_t length);
std::int32_t lab_view_edit(vt::wire::Address address, std::int32_t length);
std::int32_t lab_hand(std::int32_t index, float lx, float ly, float tx, float ty, float max_force);
void lab_apply_force(std::int32_t index, float fx, float fy, double duration);
void lab_apply_impulse(std::int32_t index, float jx, float jy);
std::int32_t lab_snapped_velocity(float speed, float angle);
std::int32_t lab_snap_body(std::int32_t index, float x, float y, float angle, float distance);
std::int32_t lab_grid_snap(std::int32_t index, float x, float y, float angle, float step_x,
                           float step_y);
std::int32_t lab_drawing_snap(float x, float y, float radius);
std::int32_t lab_snapped_anchor(std::int32_t index, float x, float y, float distance);
void lab_shape_options(std::int32_t corners, float size);
std::int32_t lab_drawn_shape(std::int32_t tool, float x1, float y1, float x2, float y2);
std::int32_t lab_wedge_corner(std::int32_t index, std::int32_t corner, float x, float y);
std::int32_t lab_carried_links(std::int32_t index, float x, float y, float angle);
std::int32_t lab_end_target(std::int32_t index, std::int32_t end, float x, float y, float distance);
std::int32_t lab_loose_ends(float x1, float y1, float x2, float y2, float distance);
void lab_set_translations(vt::wire::Address address, std::int32_t length);
double lab_measure(vt::wire::Address address, std::int32_t length);
void lab_move_instrument(std::int32_t kind, std::int32_t index, float x, float y);
// A time of 0 or more selects that moment; a negative one or NaN passes no time at all.
void lab_instruments(double time_s);
void lab_meters_as_recorded(std::int32_t flag);
// `restart` counts only while the latest snapshot is missing or at time 0. At 2 s into a run the
// value is changed in place even with restart = 1.
std::int32_t lab_set_control(std::int32_t index, float value, std::int32_t restart);
// Success installs the edited scene and starts the run over; a refusal leaves the lab as it was.
std::int32_t lab_instrument_edit(vt::wire::Address address, std::int32_t length);
vt::wire::Address lab_state();
std::int32_t lab_step(std::int32_t frames);
void lab_set_frame_divisor(std::int32_t divisor);
void lab_quantities();
std::int32_t lab_series(std::int32_t body, std::int32_t x, std::int32_t y, std::int32_t from);
std::int32_t lab_point_series(std::int32_t point, std::int32_t x, std::int32_t y,
                              std::int32_t from);
std::int32_t lab_path(std::int32_t body, std::int32_t from);
std::int32_t lab_circuit_series(std::int32_t part, std::int32_t x, std::int32_t y,
                                std::int32_t from);
std::int32_t lab_toggle_switch(std::int32_t part);
void lab_gas_quantities();
std::int32_t lab_gas_series(std::int32_t gas, std::int32_t x, std::int32_t y, std::int32_t from);
void lab_lab_readings(std::int32_t kind, std::int32_t index);
void lab_body_energies();
std::int32_t lab_energy();
std::int32_t lab_run_checks();
void lab_sweep_parameters();
double lab_sweep_run(vt::wire::Address address, std::int32_t length);
double lab_expected(vt::wire::Address address, std::int32_t length);
void lab_keep_run(vt::wire::Address address, std::int32_t length);
void lab_clear_kept();
std::int32_t lab_kept_version();
void lab_kept_runs();
std::int32_t lab_kept_series(std::int32_t run, std::int32_t body, std::int32_t x, std::int32_t y);
std::int32_t lab_kept_path(std::int32_t run, std::int32_t body);
std::int32_t lab_fit(std::int32_t kind, vt::wire::Address points, std::int32_t n,
                     vt::wire::Address guesses, std::int32_t guess_count, std::int32_t refine);
std::int32_t lab_theory(std::int32_t body, std::int32_t x, std::int32_t y, double duration);
void lab_frame();
void lab_arrows(std::int32_t with_forces);
std::int32_t lab_details(std::int32_t body);
void lab_setup_issues();
void lab_templates();
std::int32_t lab_open_template(std::int32_t index);
void lab_worksheets();
std::int32_t lab_open_worksheet(std::int32_t index);
}
