/*
 * Holds the catalogue of built-in scenes and worksheets as two constant tables and hands them out
 * as read-only spans. A template row joins an English name and topic to the laboratory it needs
 * and to the code behind it; a worksheet row points to a template by repeating its name, so
 * renaming a template means changing both tables. The array sizes are written out: a row too many
 * fails to compile, while a row too few leaves a blank entry at the end. Two further functions
 * tell which laboratories exist and word the message for an experiment that is not built.
 */
#include "teaching/library/template_list.h"

#include "teaching/library/charge_templates.h"
#include "teaching/library/circuit_templates.h"
#include "teaching/library/collision_templates.h"
#include "teaching/library/field_templates.h"
#include "teaching/library/forces_templates.h"
#include "teaching/library/gas_templates.h"
#include "teaching/library/gravitation_templates.h"
#include "teaching/library/liquid_templates.h"
#include "teaching/library/mechanism_templates.h"
#include "teaching/library/motion_templates.h"
#include "teaching/library/optics_templates.h"
#include "teaching/library/oscillation_templates.h"
#include "teaching/library/photo_templates.h"
#include "teaching/library/problem_templates.h"
#include "teaching/library/rotation_templates.h"
#include "teaching/library/wave_templates.h"

#include <array>

namespace vt::teaching {

namespace {

using L = Laboratory;

// Names and topics are the English texts the page lists and translates.
constexpr std::array<SceneTemplate, 156> template_rows{{
    {"Ball Drop", "Motion", L::Mechanics, &motion::ball_drop},
    {"Projectile", "Motion", L::Mechanics, &motion::projectile},
    {"Drop and Throw", "Motion", L::Mechanics, &motion::drop_and_throw},
    {"Air Resistance", "Motion", L::Mechanics, &motion::air_resistance},
    {"Ball Dropped in a Moving Cart", "Motion", L::Mechanics, &motion::cart_drop},
    {"Stop When It Lands", "Motion", L::Mechanics, &motion::stop_when_it_lands},
    {"Inclined Plane", "Forces & Friction", L::Mechanics, &forces::inclined_plane},
    {"Sliding to a Stop", "Forces & Friction", L::Mechanics, &forces::sliding_to_a_stop},
    {"Push Set by a Slider", "Forces & Friction", L::Mechanics, &forces::push_set_by_a_slider},
    {"Hanging Sign", "Forces & Friction", L::Mechanics, &forces::hanging_sign},
    {"Breaking Rope", "Forces & Friction", L::Mechanics, &forces::breaking_rope},
    {"Spring", "Energy & Oscillations", L::Mechanics, &oscillations::spring},
    {"Horizontal Spring", "Energy & Oscillations", L::Mechanics, &oscillations::horizontal_spring},
    {"Pendulum", "Energy & Oscillations", L::Mechanics, &oscillations::pendulum},
    {"Coupled Oscillators", "Energy & Oscillations", L::Mechanics,
     &oscillations::coupled_oscillators},
    {"Resonance", "Energy & Oscillations", L::Mechanics, &oscillations::resonance},
    {"Shock Absorber", "Energy & Oscillations", L::Mechanics, &oscillations::shock_absorber},
    {"Loss of Contact", "Energy & Oscillations", L::Mechanics, &oscillations::loss_of_contact},
    {"Collision", "Collisions", L::Mechanics, &collisions::collision},
    {"Heavy and Light Ball", "Collisions", L::Mechanics, &collisions::heavy_and_light_ball},
    {"Inelastic Collision", "Collisions", L::Mechanics, &collisions::inelastic_collision},
    {"Newton's Cradle", "Collisions", L::Mechanics, &collisions::newtons_cradle},
    {"Glancing Collision", "Collisions", L::Mechanics, &collisions::glancing_collision},
    {"Ballistic Pendulum", "Collisions", L::Mechanics, &collisions::ballistic_pendulum},
    {"Bullet Through a Block", "Collisions", L::Mechanics, &collisions::bullet_through_a_block},
    {"Head-on Elastic Collision", "Collisions", L::Mechanics,
     &collisions::head_on_elastic_collision},
    {"Rolling and Sliding", "Rotation", L::Mechanics, &rotation::rolling_and_sliding},
    {"Thrown Dumbbell", "Rotation", L::Mechanics, &rotation::thrown_dumbbell},
    {"Physical Pendulum", "Rotation", L::Mechanics, &rotation::physical_pendulum},
    {"Hoop and Disc Race", "Rotation", L::Mechanics, &rotation::hoop_and_disc_race},
    {"Disc with a Hole", "Rotation", L::Mechanics, &rotation::disc_with_a_hole},
    {"A Point on a Rolling Wheel", "Rotation", L::Mechanics, &rotation::point_on_a_rolling_wheel},
    {"Measuring Along a Slope", "Forces & Friction", L::Mechanics,
     &forces::measuring_along_a_slope},
    {"Toppling L-Shape", "Rotation", L::Mechanics, &rotation::toppling_l_shape},
    {"Uniform Circular Motion", "Rotation", L::Mechanics, &rotation::uniform_circular_motion},
    {"Ladder Against a Wall", "Rotation", L::Mechanics, &rotation::ladder_against_a_wall},
    {"Plank on Two Supports", "Rotation", L::Mechanics, &rotation::plank_on_two_supports},
    {"Puck on a Thread Through a Hole", "Rotation", L::Mechanics, &rotation::puck_on_a_thread},
    {"Loop the Loop", "Rotation", L::Mechanics, &rotation::loop_the_loop},
    {"Ball Leaving a Spiral", "Rotation", L::Mechanics, &rotation::ball_leaving_a_spiral},
    {"Atwood Machine", "Mechanisms", L::Mechanics, &mechanisms::atwood_machine},
    {"Block on a Table", "Mechanisms", L::Mechanics, &mechanisms::block_on_a_table},
    {"Frictionless Track", "Forces & Friction", L::Mechanics, &forces::frictionless_track},
    {"Bead on a Circular Track", "Mechanisms", L::Mechanics, &mechanisms::bead_on_a_circular_track},
    {"Car with Suspension", "Mechanisms", L::Mechanics, &mechanisms::car_with_suspension},
    {"Hanging Chain", "Mechanisms", L::Mechanics, &mechanisms::hanging_chain},
    {"Piston and Crank", "Mechanisms", L::Mechanics, &mechanisms::piston_and_crank},
    {"Gear Train", "Mechanisms", L::Mechanics, &mechanisms::gear_train},
    {"Belt Drive", "Mechanisms", L::Mechanics, &mechanisms::belt_drive},
    {"Rack and Pinion", "Mechanisms", L::Mechanics, &mechanisms::rack_and_pinion},
    {"Archimedes' Principle", "Fluids", L::Fluids, &liquids::archimedes_principle},
    {"Bobbing Block", "Fluids", L::Fluids, &liquids::bobbing_block},
    {"Connected Vessels", "Fluids", L::Fluids, &liquids::connected_vessels},
    {"Torricelli's Law", "Fluids", L::Fluids, &liquids::torricellis_law},
    {"What Floats", "Fluids", L::Fluids, &liquids::what_floats},
    {"Water Seeps into Sand", "Fluids", L::Fluids, &liquids::water_seeps_into_sand},
    {"Water, Honey, Jelly and Sand", "Fluids", L::Fluids, &liquids::water_honey_jelly_and_sand},
    {"A Tap Fills a Tank", "Fluids", L::Fluids, &liquids::a_tap_fills_a_tank},
    {"Coulomb's Law", "Electricity & Magnetism", L::Mechanics, &charges::coulombs_law},
    {"Electric Dipole", "Electricity & Magnetism", L::Mechanics, &charges::electric_dipole},
    {"Charged Pendulums", "Electricity & Magnetism", L::Mechanics, &charges::charged_pendulums},
    {"Charge in a Capacitor", "Electricity & Magnetism", L::Fields, &fields::charge_in_a_capacitor},
    {"Charge in a Magnetic Field", "Electricity & Magnetism", L::Fields,
     &fields::charge_in_a_magnetic_field},
    {"Velocity Selector", "Electricity & Magnetism", L::Fields, &fields::velocity_selector},
    {"Mass Spectrometer", "Electricity & Magnetism", L::Fields, &fields::mass_spectrometer},
    {"Electron in a Capacitor", "Electricity & Magnetism", L::Fields,
     &fields::electron_in_a_capacitor},
    {"Proton in a Magnetic Field", "Electricity & Magnetism", L::Fields,
     &fields::proton_in_a_magnetic_field},
    {"Carbon Isotopes", "Electricity & Magnetism", L::Fields, &fields::carbon_isotopes},
    {"Rutherford Scattering", "Atomic Physics", L::Fields, &fields::rutherford_scattering},
    {"Hydrogen Spectrum", "Atomic Physics", L::Optics, &optics::hydrogen_spectrum},
    {"Spectra of the Elements", "Atomic Physics", L::Optics, &optics::spectra_of_the_elements},
    {"Photoelectric Effect", "Atomic Physics", L::Photocell, &photo::photoelectric_effect},
    {"Stopping Voltage", "Atomic Physics", L::Photocell, &photo::stopping_voltage},
    {"Field of a Straight Wire", "Electricity & Magnetism", L::Fields,
     &fields::field_of_a_straight_wire},
    {"Parallel Currents", "Electricity & Magnetism", L::Fields, &fields::parallel_currents},
    {"Rod Falling on Rails", "Electricity & Magnetism", L::Fields, &fields::rod_falling_on_rails},
    {"Rod Turning in a Magnetic Field", "Electricity & Magnetism", L::Fields,
     &fields::rod_turning_in_a_magnetic_field},
    {"Rod Pushed on Rails", "Electricity & Magnetism", L::Fields, &fields::rod_pushed_on_rails},
    {"Loop Through a Magnetic Field", "Electricity & Magnetism", L::Fields,
     &fields::loop_through_a_magnetic_field},
    {"Earth and Moon", "Gravitation", L::Mechanics, &gravitation::earth_and_moon},
    {"Satellites (Kepler's Third Law)", "Gravitation", L::Mechanics, &gravitation::satellites},
    {"Elliptical Orbit", "Gravitation", L::Mechanics, &gravitation::elliptical_orbit},
    {"Escape Velocity", "Gravitation", L::Mechanics, &gravitation::escape_velocity},
    {"Inner Planets", "Gravitation", L::Mechanics, &gravitation::inner_planets},
    {"Binary Stars", "Gravitation", L::Mechanics, &gravitation::binary_stars},
    {"Three-Body Problem", "Gravitation", L::Mechanics, &gravitation::three_body_problem},
    {"Reflection", "Optics", L::Optics, &optics::reflection},
    {"Refraction", "Optics", L::Optics, &optics::refraction},
    {"Total Internal Reflection", "Optics", L::Optics, &optics::total_internal_reflection},
    {"Prism and White Light", "Optics", L::Optics, &optics::prism_and_white_light},
    {"Image by a Converging Lens", "Optics", L::Optics, &optics::image_by_a_converging_lens},
    {"Diverging Lens", "Optics", L::Optics, &optics::diverging_lens},
    {"Concave Mirror", "Optics", L::Optics, &optics::concave_mirror},
    // Timed by the photogate log of the detectors, which comes with the photocell.
    {"Photogate and Pendulum", "Optics", L::Photocell, &photo::photogate_and_pendulum},
    {"Rotating Mirror", "Optics", L::Optics, &optics::rotating_mirror},
    {"Pulse on a String", "Waves", L::Waves, &waves::pulse_on_a_string},
    {"Reflection at a Free End", "Waves", L::Waves, &waves::reflection_at_a_free_end},
    {"Two Pulses Meet", "Waves", L::Waves, &waves::two_pulses_meet},
    {"Standing Waves", "Waves", L::Waves, &waves::standing_waves},
    {"Interference of Two Sources", "Waves", L::Waves, &waves::interference_of_two_sources},
    {"Double Slit", "Waves", L::Waves, &waves::double_slit},
    {"Diffraction by a Slit", "Waves", L::Waves, &waves::diffraction_by_a_slit},
    {"Doppler Effect", "Waves", L::Waves, &waves::doppler_effect},
    {"Molecules in a Box", "Heat & Gases", L::Gases, &gases::molecules_in_a_box},
    {"Boyle's Law", "Heat & Gases", L::Gases, &gases::boyles_law},
    {"Charles' Law", "Heat & Gases", L::Gases, &gases::charles_law},
    {"Gay-Lussac's Law", "Heat & Gases", L::Gases, &gases::gay_lussacs_law},
    {"Adiabatic Compression", "Heat & Gases", L::Gases, &gases::adiabatic_compression},
    {"Faster Than Sound", "Waves", L::Waves, &waves::faster_than_sound},
    {"Ohm's Law", "Circuits", L::Circuits, &circuits::ohms_law},
    {"Bulbs in Series and in Parallel", "Circuits", L::Circuits,
     &circuits::bulbs_in_series_and_in_parallel},
    {"Voltage Divider", "Circuits", L::Circuits, &circuits::voltage_divider},
    {"Charging a Capacitor", "Circuits", L::Circuits, &circuits::charging_a_capacitor},
    {"Diodes and LEDs", "Circuits", L::Circuits, &circuits::diodes_and_leds},
    {"A Coil Delays the Current", "Circuits", L::Circuits, &circuits::a_coil_delays_the_current},
    {"LC Oscillation", "Circuits", L::Circuits, &circuits::lc_oscillation},
    {"RLC Resonance", "Circuits", L::Circuits, &circuits::rlc_resonance},
    {"Alternating Current in a Resistor", "Circuits", L::Circuits,
     &circuits::alternating_current_in_a_resistor},
    {"Half-Wave Rectifier", "Circuits", L::Circuits, &circuits::half_wave_rectifier},
    {"AC to DC: Bridge Rectifier", "Circuits", L::Circuits, &circuits::bridge_rectifier},
    // The solved problems, nine per school year, in the order of their worksheets.
    {"Puck Gliding on Ice", "Problems: Gymnasium", L::Mechanics, &problems::puck_gliding_on_ice},
    {"Spring Under a Hanging Load", "Problems: Gymnasium", L::Mechanics,
     &problems::spring_under_a_hanging_load},
    {"Two Pulls on a Crate", "Problems: Gymnasium", L::Mechanics, &problems::two_pulls_on_a_crate},
    {"How Deep Does a Plank Float?", "Problems: Gymnasium", L::Fluids,
     &liquids::how_deep_does_a_plank_float},
    {"Swing Released from 60°", "Problems: Gymnasium", L::Mechanics,
     &problems::swing_released_from_60},
    {"Repelling Charges on a Table", "Problems: Gymnasium", L::Mechanics,
     &problems::repelling_charges_on_a_table},
    {"Circuit with Three Resistors", "Problems: Gymnasium", L::Circuits,
     &circuits::circuit_with_three_resistors},
    {"Period of a Cart on a Spring", "Problems: Gymnasium", L::Mechanics,
     &problems::period_of_a_cart_on_a_spring},
    {"Wavelength on a String", "Problems: Gymnasium", L::Waves, &waves::wavelength_on_a_string},
    {"Braking After a Reaction Time", "Problems: Lyceum Year 1", L::Mechanics,
     &problems::braking_after_a_reaction_time},
    {"Catching Up", "Problems: Lyceum Year 1", L::Mechanics, &problems::catching_up},
    {"Ball Thrown Up from a Balcony", "Problems: Lyceum Year 1", L::Mechanics,
     &problems::ball_thrown_up_from_a_balcony},
    {"A Constant Force Stops a Cart", "Problems: Lyceum Year 1", L::Mechanics,
     &problems::a_constant_force_stops_a_cart},
    {"The Weight Lands, the Block Slides On", "Problems: Lyceum Year 1", L::Mechanics,
     &problems::the_weight_lands},
    {"Lamp on Two Ropes", "Problems: Lyceum Year 1", L::Mechanics, &problems::lamp_on_two_ropes},
    {"Up a Rough Ramp and Back", "Problems: Lyceum Year 1", L::Mechanics,
     &problems::up_a_rough_ramp_and_back},
    {"Lifting a Crate", "Problems: Lyceum Year 1", L::Mechanics, &problems::lifting_a_crate},
    {"A Bounce Loses Energy", "Problems: Lyceum Year 1", L::Mechanics,
     &problems::a_bounce_loses_energy},
    {"Where the Field Vanishes", "Problems: Lyceum Year 2", L::Mechanics,
     &problems::where_the_field_vanishes},
    {"Proton Between Two Plates", "Problems: Lyceum Year 2", L::Fields,
     &fields::proton_between_two_plates},
    {"Battery with Internal Resistance", "Problems: Lyceum Year 2", L::Circuits,
     &circuits::battery_with_internal_resistance},
    {"Two Lamps: Series or Parallel", "Problems: Lyceum Year 2", L::Circuits,
     &circuits::two_lamps_series_or_parallel},
    {"Ball Off a Shed Roof", "Problems: Lyceum Year 2", L::Mechanics,
     &problems::ball_off_a_shed_roof},
    {"Puck on a String", "Problems: Lyceum Year 2", L::Mechanics, &problems::puck_on_a_string},
    {"Carts That Couple", "Problems: Lyceum Year 2", L::Mechanics, &problems::carts_that_couple},
    {"A Bullet Passes Through a Crate", "Problems: Lyceum Year 2", L::Mechanics,
     &problems::a_bullet_passes_through_a_crate},
    {"Electron Beam Between Plates", "Problems: Lyceum Year 2", L::Fields,
     &fields::electron_beam_between_plates},
    {"Cart on a Spring: Period and Top Speed", "Problems: Lyceum Year 3", L::Mechanics,
     &problems::cart_on_a_spring_period_and_top_speed},
    {"Block Hanging from Two Springs", "Problems: Lyceum Year 3", L::Mechanics,
     &problems::block_hanging_from_two_springs},
    {"LC Circuit: Period and Peak Current", "Problems: Lyceum Year 3", L::Circuits,
     &circuits::lc_circuit_period_and_peak_current},
    {"Bucket on a Winch", "Problems: Lyceum Year 3", L::Mechanics, &problems::bucket_on_a_winch},
    {"Light Ball Bounces Back", "Problems: Lyceum Year 3", L::Mechanics,
     &problems::light_ball_bounces_back},
    {"Bullet into a Block on a Spring", "Problems: Lyceum Year 3", L::Mechanics,
     &problems::bullet_into_a_block_on_a_spring},
    {"Charge Circling in a Magnetic Field", "Problems: Lyceum Year 3", L::Fields,
     &fields::charge_circling_in_a_magnetic_field},
    {"Rod Pulled on Rails", "Problems: Lyceum Year 3", L::Fields, &fields::rod_pulled_on_rails},
    {"Third Harmonic on a String", "Problems: Lyceum Year 3", L::Waves,
     &waves::third_harmonic_on_a_string},
}};

// Each row gives the school year, the chapter, the worksheet's title, the name of its template,
// whether it is a solved problem, and its steps. The fourth text is the link and must match a name
// in template_rows letter by letter; the title may differ, as "The Point of Zero Field" uses
// "Where the Field Vanishes". One template may serve several worksheets: "Ball Drop" stands behind
// both "Free Fall" and "Velocity and Acceleration". School years run through the table twice,
// first for the 29 plain worksheets and then for the 36 solved problems, so the rows of one year
// are not all adjacent.
constexpr std::array<Worksheet, 65> worksheet_rows{{
    {"Gymnasium, Year 2", "Motion", "Free Fall", "Ball Drop", false, motion::free_fall_steps},
    {"Gymnasium, Year 2", "Forces", "Friction Stops a Block", "Sliding to a Stop", false,
     forces::friction_stops_a_block_steps},
    {"Gymnasium, Year 2", "Pressure", "Buoyancy", "Archimedes' Principle", false,
     liquids::buoyancy_steps},
    {"Gymnasium, Year 2", "Energy", "Energy in a Pendulum", "Pendulum", false,
     oscillations::energy_in_a_pendulum_steps},
    {"Gymnasium, Year 2", "Heat", "What Is Temperature?", "Molecules in a Box", false,
     gases::what_is_temperature_steps},
    {"Gymnasium, Year 3", "Electric Interaction", "Charges Push and Pull", "Coulomb's Law", false,
     charges::charges_push_and_pull_steps},
    {"Gymnasium, Year 3", "Electric Current", "Ohm's Law", "Ohm's Law", false,
     circuits::ohms_law_steps},
    {"Gymnasium, Year 3", "Electrical Energy", "Bulbs in Series and in Parallel",
     "Bulbs in Series and in Parallel", false, circuits::bulbs_in_series_and_in_parallel_steps},
    {"Gymnasium, Year 3", "Oscillations", "A Mass on a Spring", "Spring", false,
     oscillations::a_mass_on_a_spring_steps},
    {"Gymnasium, Year 3", "Mechanical Waves", "A Pulse on a String", "Pulse on a String", false,
     waves::a_pulse_on_a_string_steps},
    {"Gymnasium, Year 3", "Light", "Refraction of Light", "Refraction", false,
     optics::refraction_of_light_steps},
    {"Lyceum, Year 1", "Straight-Line Motion", "Velocity and Acceleration", "Ball Drop", false,
     motion::velocity_and_acceleration_steps},
    {"Lyceum, Year 1", "Dynamics in One Dimension", "Newton's Second Law", "Atwood Machine", false,
     mechanisms::newtons_second_law_steps},
    {"Lyceum, Year 1", "Dynamics in the Plane", "On an Inclined Plane", "Inclined Plane", false,
     forces::on_an_inclined_plane_steps},
    {"Lyceum, Year 1", "Conservation of Mechanical Energy", "Energy on a Track",
     "Bead on a Circular Track", false, mechanisms::energy_on_a_track_steps},
    {"Lyceum, Year 2 (Science)", "Curved Motion", "Horizontal Throw", "Drop and Throw", false,
     motion::horizontal_throw_steps},
    {"Lyceum, Year 2 (Science)", "Curved Motion", "Centripetal Force", "Uniform Circular Motion",
     false, rotation::centripetal_force_steps},
    {"Lyceum, Year 2 (Science)", "Conservation of Momentum", "The Ballistic Pendulum",
     "Ballistic Pendulum", false, collisions::ballistic_pendulum_steps},
    {"Lyceum, Year 2 (Science)", "Kinetic Theory of Gases", "Speeds of Molecules",
     "Molecules in a Box", false, gases::speeds_of_molecules_steps},
    {"Lyceum, Year 2 (Science)", "Thermodynamics", "Isothermal Compression", "Boyle's Law", false,
     gases::isothermal_compression_steps},
    {"Lyceum, Year 2 (Science)", "Thermodynamics", "Adiabatic Compression", "Adiabatic Compression",
     false, gases::adiabatic_compression_steps},
    {"Lyceum, Year 2 (Science)", "Electric Field", "A Charge in a Capacitor",
     "Charge in a Capacitor", false, fields::a_charge_in_a_capacitor_steps},
    {"Lyceum, Year 3 (Science)", "Oscillations", "Electrical Oscillations (LC)", "LC Oscillation",
     false, circuits::electrical_oscillations_steps},
    {"Lyceum, Year 3 (Science)", "Oscillations", "Resonance", "Resonance", false,
     oscillations::resonance_steps},
    {"Lyceum, Year 3 (Science)", "Waves", "Standing Waves", "Standing Waves", false,
     waves::standing_waves_steps},
    {"Lyceum, Year 3 (Science)", "Waves", "Interference by Two Slits", "Double Slit", false,
     waves::interference_by_two_slits_steps},
    {"Lyceum, Year 3 (Science)", "Rigid Body", "Rolling and Sliding", "Rolling and Sliding", false,
     rotation::rolling_and_sliding_steps},
    {"Lyceum, Year 3 (Science)", "Collisions and Doppler", "The Doppler Effect", "Doppler Effect",
     false, waves::the_doppler_effect_steps},
    {"Lyceum, Year 3 (Science)", "Collisions and Doppler", "Elastic Collision", "Collision", false,
     collisions::elastic_collision_steps},
    // The solved problems start from the template of the same name.
    {"Gymnasium, Year 2", "Ch. 2 Motion", "Puck Gliding on Ice", "Puck Gliding on Ice", true,
     problems::puck_gliding_on_ice_steps},
    {"Gymnasium, Year 2", "Ch. 3 Forces", "Spring Under a Hanging Load",
     "Spring Under a Hanging Load", true, problems::spring_under_a_hanging_load_steps},
    {"Gymnasium, Year 2", "Ch. 3 Forces", "Two Pulls on a Crate", "Two Pulls on a Crate", true,
     problems::two_pulls_on_a_crate_steps},
    {"Gymnasium, Year 2", "Ch. 4 Pressure", "How Deep Does a Plank Float?",
     "How Deep Does a Plank Float?", true, liquids::how_deep_does_a_plank_float_steps},
    {"Gymnasium, Year 2", "Ch. 5 Energy", "Swing Released from 60°", "Swing Released from 60°",
     true, problems::swing_released_from_60_steps},
    {"Gymnasium, Year 3", "Ch. 1 Electric Force and Charge", "Repelling Charges on a Table",
     "Repelling Charges on a Table", true, problems::repelling_charges_on_a_table_steps},
    {"Gymnasium, Year 3", "Ch. 2 Electric Current", "Circuit with Three Resistors",
     "Circuit with Three Resistors", true, circuits::circuit_with_three_resistors_steps},
    {"Gymnasium, Year 3", "Ch. 4 Oscillations", "Period of a Cart on a Spring",
     "Period of a Cart on a Spring", true, problems::period_of_a_cart_on_a_spring_steps},
    {"Gymnasium, Year 3", "Ch. 5 Mechanical Waves", "Wavelength on a String",
     "Wavelength on a String", true, waves::wavelength_on_a_string_steps},
    {"Lyceum, Year 1", "§1.1 Straight-Line Motion", "Braking After a Reaction Time",
     "Braking After a Reaction Time", true, problems::braking_after_a_reaction_time_steps},
    {"Lyceum, Year 1", "§1.1 Straight-Line Motion", "Catching Up", "Catching Up", true,
     problems::catching_up_steps},
    {"Lyceum, Year 1", "§1.2 Dynamics in One Dimension", "Ball Thrown Up from a Balcony",
     "Ball Thrown Up from a Balcony", true, problems::ball_thrown_up_from_a_balcony_steps},
    {"Lyceum, Year 1", "§1.2 Dynamics in One Dimension", "A Constant Force Stops a Cart",
     "A Constant Force Stops a Cart", true, problems::a_constant_force_stops_a_cart_steps},
    {"Lyceum, Year 1", "§1.3 Dynamics in a Plane", "The Weight Lands, the Block Slides On",
     "The Weight Lands, the Block Slides On", true, problems::the_weight_lands_steps},
    {"Lyceum, Year 1", "§1.3 Dynamics in a Plane", "Lamp on Two Ropes", "Lamp on Two Ropes", true,
     problems::lamp_on_two_ropes_steps},
    {"Lyceum, Year 1", "§2.1 Conservation of Mechanical Energy", "Up a Rough Ramp and Back",
     "Up a Rough Ramp and Back", true, problems::up_a_rough_ramp_and_back_steps},
    {"Lyceum, Year 1", "§2.1 Conservation of Mechanical Energy", "Lifting a Crate",
     "Lifting a Crate", true, problems::lifting_a_crate_steps},
    {"Lyceum, Year 1", "§2.2 Total Energy", "A Bounce Loses Energy", "A Bounce Loses Energy", true,
     problems::a_bounce_loses_energy_steps},
    {"Lyceum, Year 2 (General)", "Ch. 1 Forces Between Charges", "The Point of Zero Field",
     "Where the Field Vanishes", true, problems::where_the_field_vanishes_steps},
    {"Lyceum, Year 2 (General)", "§1.4 Potential", "Accelerated by a Voltage",
     "Proton Between Two Plates", true, fields::proton_between_two_plates_steps},
    {"Lyceum, Year 2 (General)", "Ch. 2 Direct Current", "EMF and Internal Resistance",
     "Battery with Internal Resistance", true, circuits::battery_with_internal_resistance_steps},
    {"Lyceum, Year 2 (General)", "Ch. 2 Direct Current", "Power in Series and in Parallel",
     "Two Lamps: Series or Parallel", true, circuits::two_lamps_series_or_parallel_steps},
    {"Lyceum, Year 2 (Science)", "§1.1 Horizontal Projection", "Off the Edge of a Roof",
     "Ball Off a Shed Roof", true, problems::ball_off_a_shed_roof_steps},
    {"Lyceum, Year 2 (Science)", "§1.2–1.4 Uniform Circular Motion",
     "How Fast Before the String Breaks?", "Puck on a String", true,
     problems::puck_on_a_string_steps},
    {"Lyceum, Year 2 (Science)", "Ch. 2 Conservation of Momentum", "Coupling Carts",
     "Carts That Couple", true, problems::carts_that_couple_steps},
    {"Lyceum, Year 2 (Science)", "Ch. 2 Conservation of Momentum", "Through the Crate",
     "A Bullet Passes Through a Crate", true, problems::a_bullet_passes_through_a_crate_steps},
    {"Lyceum, Year 2 (Science)", "Ch. 5 Electric Field", "Deflecting an Electron Beam",
     "Electron Beam Between Plates", true, fields::electron_beam_between_plates_steps},
    {"Lyceum, Year 3 (Science)", "Ch. 1 Oscillations", "Cart on a Spring: Period and Top Speed",
     "Cart on a Spring: Period and Top Speed", true,
     problems::cart_on_a_spring_period_and_top_speed_steps},
    {"Lyceum, Year 3 (Science)", "Ch. 1 Oscillations", "Block Hanging from Two Springs",
     "Block Hanging from Two Springs", true, problems::block_hanging_from_two_springs_steps},
    {"Lyceum, Year 3 (Science)", "Ch. 1 Oscillations", "LC Circuit: Period and Peak Current",
     "LC Circuit: Period and Peak Current", true,
     circuits::lc_circuit_period_and_peak_current_steps},
    {"Lyceum, Year 3 (Science)", "Ch. 4 Rigid Body", "Bucket on a Winch", "Bucket on a Winch", true,
     problems::bucket_on_a_winch_steps},
    {"Lyceum, Year 3 (Science)", "Ch. 5 Collisions", "Light Ball Bounces Back",
     "Light Ball Bounces Back", true, problems::light_ball_bounces_back_steps},
    {"Lyceum, Year 3 (Science)", "Ch. 5 Collisions", "Bullet into a Block on a Spring",
     "Bullet into a Block on a Spring", true, problems::bullet_into_a_block_on_a_spring_steps},
    {"Lyceum, Year 3 (Science)", "Book B, Ch. 4 Magnetic Field",
     "Charge Circling in a Magnetic Field", "Charge Circling in a Magnetic Field", true,
     fields::charge_circling_in_a_magnetic_field_steps},
    {"Lyceum, Year 3 (Science)", "Book B, Ch. 5 Electromagnetic Induction", "Rod Pulled on Rails",
     "Rod Pulled on Rails", true, fields::rod_pulled_on_rails_steps},
    {"Lyceum, Year 3 (Science)", "Ch. 2 Waves", "Third Harmonic on a String",
     "Third Harmonic on a String", true, waves::third_harmonic_on_a_string_steps},
}};

} // namespace

// The answer is about the laboratory as a whole, not about a single template. It is a fixed list
// rather than a look at template_rows, so adding a row for a new laboratory does not change the
// result; the laboratory has to be added to this condition as well.
bool laboratory_built(Laboratory lab) {
    // A laboratory counts as built only when it is named here, so a new enumerator starts out as
    // not built. Of the laboratories handled in not_built_message, Atomic is the one absent from
    // this list: laboratory_built(Laboratory::Atomic) is false, while Photocell and Fluids give
    // true.
    return lab == Laboratory::Mechanics || lab == Laboratory::Circuits ||
           lab == Laboratory::Fields || lab == Laboratory::Optics || lab == Laboratory::Gases ||
           lab == Laboratory::Waves || lab == Laboratory::Photocell || lab == Laboratory::Fluids;
}

// Chooses between two kinds of message: a general one when the laboratory exists and just the
// experiment is absent, and one naming the laboratory when that is what is lacking. The result
// views a string literal, so it stays valid for the whole run and needs no copy. The text is
// English and is not translated here, so a change of wording also changes the key under which a
// translation table would find it.
std::string_view not_built_message(Laboratory lab) {
    // This test comes before the switch so that a built laboratory is not reported as lacking. For
    // Laboratory::Optics it returns the general sentence, although the switch below has an optics
    // text too; without the test, that text would claim the laboratory is not built. Adding a
    // laboratory to laboratory_built therefore changes its message with no edit to the switch.
    if (laboratory_built(lab)) {
        // The same sentence ends the function. Keep the two alike, so that one translation entry
        // serves both ways out.
        return "This experiment is not built yet.";
    }
    // Reached only for laboratories that laboratory_built rejects. There is no default label,
    // which lets a compiler that checks switches over enumerations warn when a new laboratory has
    // no case here.
    switch (lab) {
    // Mechanics has no sentence of its own: it leaves the switch and takes the general one at the
    // end. The label is still needed to keep the list of laboratories complete for the compiler's
    // check.
    case Laboratory::Mechanics:
        break;
    // The laboratory follows what a scene needs and not its topic. "Coulomb's Law" and "Electric
    // Dipole" are listed under Electricity & Magnetism but ask for Mechanics, whereas "Rutherford
    // Scattering" is listed under Atomic Physics and asks for Fields.
    case Laboratory::Fields:
        // The two literals are joined into one string at compile time. The space after "not" in
        // the first half keeps the words apart, and a translation key has to hold the joined
        // sentence, not the halves.
        return "This experiment needs the electric and magnetic fields laboratory, which is not "
               "built yet.";
    // Besides the Fluids topic, this laboratory also carries the solved problem "How Deep Does a
    // Plank Float?", whose entry lives with the liquids and not with the other problems.
    case Laboratory::Fluids:
        return "This experiment needs the fluids laboratory, which is not built yet.";
    // The spectra scenes, "Hydrogen Spectrum" and "Spectra of the Elements", depend on this
    // laboratory too, though their topic is Atomic Physics. "Photogate and Pendulum" is the
    // reverse case: its topic is Optics but its laboratory is Photocell.
    case Laboratory::Optics:
        return "This experiment needs the optics laboratory, which is not built yet.";
    // Two solved problems depend on this laboratory along with the Waves topic: "Wavelength on a
    // String" and "Third Harmonic on a String". Their entries come from the waves namespace.
    case Laboratory::Waves:
        return "This experiment needs the waves laboratory, which is not built yet.";
    // Here topic and laboratory coincide: the rows that ask for Gases are exactly those listed
    // under Heat & Gases, from "Molecules in a Box" to "Adiabatic Compression".
    case Laboratory::Gases:
        return "This experiment needs the gases laboratory, which is not built yet.";
    // Solved problems use this laboratory as well, among them "Circuit with Three Resistors" and
    // "LC Circuit: Period and Peak Current", so a change to its status reaches beyond the Circuits
    // topic.
    case Laboratory::Circuits:
        return "This experiment needs the circuits laboratory, which is not built yet.";
    // This is the case that laboratory_built lets through at present, so for Atomic the caller
    // gets this sentence and not the general one. Once Atomic is added to that function, the early
    // return answers for it instead.
    case Laboratory::Atomic:
        // No row of template_rows asks for Atomic. The scenes under the topic Atomic Physics ask
        // for Fields, Optics or Photocell, so their topic alone does not lead to this text.
        return "This experiment needs the atomic physics laboratory, which is not built yet.";
    // Three rows ask for this laboratory: "Photoelectric Effect", "Stopping Voltage" and
    // "Photogate and Pendulum". The last is a mechanics experiment by content, but its timing ties
    // it to the detectors.
    case Laboratory::Photocell:
        return "This experiment needs the photocell laboratory, which is not built yet.";
    }
    // Catches Mechanics after its break, and also a value outside the named enumerators, which an
    // enum can hold after a cast. Without this return, such a value would run off the end of a
    // function that must return something, which is undefined behaviour.
    return "This experiment is not built yet.";
}

// The span gives the templates in the order the table is written, so moving a row changes the
// order a caller iterates in. The solved problems come last and stand in the same order as their
// worksheets; a new problem should be put at the matching place in both tables.
std::span<const SceneTemplate> scene_templates() {
    // The array converts to a span without copying. It has static storage, so the span and the
    // rows it shows stay valid for the whole run, and the const element type keeps callers from
    // altering the shared table.
    return template_rows;
}

// Pairs with scene_templates: a caller that wants the scene of a worksheet has to search those
// rows for the name in the worksheet's fourth field, because the row holds neither an index nor a
// pointer to its template. Topics do not help in that search, since a worksheet's chapter is
// worded apart from the template's topic: "Buoyancy" is in the chapter "Pressure", its template
// under "Fluids".
std::span<const Worksheet> worksheets() {
    // As with the templates, this is a view of a constant table and not a copy, so calling it
    // repeatedly is cheap and gives the same rows each time. The span takes its length from the
    // array's declared size, so that number has to be raised together with each added row.
    return worksheet_rows;
}

} // namespace vt::teaching
