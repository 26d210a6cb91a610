#pragma once

// The particle liquid: water, honey, jelly and sand as particles that flow, pile up, wet sand
// and push the rigid bodies, after double density relaxation. Blocks of liquid fill at the start
// and taps pour rows of particles; the rigid bodies are obstacles the particles cannot enter,
// and each obstacle gathers the impulse the particles gave it. Everything is in SI units.

#include "core/plane_vector.h"
#include "document/liquid_model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vt::labs {

/// Particle size and step of one resolution.
struct LiquidResolutionParameters {
    double spacing = 0;         ///< S, m
    double reach = 0;           ///< H, interaction radius, m
    double particle_radius = 0; ///< m, how close a particle comes to an obstacle
    double time_step = 0;       ///< s
    std::size_t limit = 0;      ///< most particles, round((0.05/S)² × 3500)
};

LiquidResolutionParameters resolution_parameters(doc::LiquidResolution resolution);

/// How one material of the particle liquid behaves.
struct LiquidMaterialParameters {
    double k = 0;      ///< stiffness of the pressure
    double k_near = 0; ///< stiffness of the near pressure
    double sigma = 0;  ///< linear viscosity
    double beta = 0;   ///< quadratic viscosity
    bool cohesive = false;
    double friction = 0; ///< against obstacles
    double density = 0;  ///< kg/m², the bodies' unit
    bool liquid = false;
    double spring = 0; ///< jelly's springs
    double grain = 0;  ///< > 0: a granular material
    double drag = 0;   ///< how strongly liquid and grains drag each other
    double seep = 0;   ///< how slowly liquid moves through grains
    double porosity = 0;
};

const LiquidMaterialParameters& material_parameters(doc::LiquidMaterial material);

/// A rigid body as the liquid sees it, world coordinates, SI.
struct LiquidObstacle {
    std::vector<std::vector<PlaneVector>> polygons;      ///< convex, counter-clockwise
    std::vector<std::pair<PlaneVector, double>> circles; ///< centre and radius
    bool takes_impulses = false;                         ///< a moving body
    PlaneVector velocity;                                ///< m/s of its centre of mass
    double angular_velocity = 0;                         ///< rad/s
    PlaneVector center_of_mass;                          ///< m
    double area = 0;                                     ///< m²
    PlaneVector impulse;                                 ///< N·s gathered from the particles
    double angular_impulse = 0;                          ///< N·m·s about the centre of mass
    double submerged = 0;        ///< fraction of its outline under the liquid level
    std::optional<double> level; ///< m, smoothed level of the liquid over it
    // Bounds, m, worked out by `refresh_bounds`.
    PlaneVector low;
    PlaneVector high;

    void refresh_bounds();
};

/// A tap pouring rows of particles.
struct LiquidTap {
    std::string id;
    std::size_t entry = 0; ///< its index in the document's liquids
    PlaneVector position;  ///< m, mouth centre
    double angle = 0;      ///< rad
    double speed = 0.1;    ///< m/s, at least 0.1
    double width = 0.01;   ///< m, at least 0.01
    std::uint8_t material = 0;
    bool is_on = true;
    std::optional<long> left; ///< particles it may still pour
    double poured = 0;        ///< outflow length not yet emitted, m
};

class ParticleLiquid {
public:
    /// The liquid of `liquids` (document order) at `resolution`, filling the blocks and setting
    /// up the taps. Entries whose numbers are not finite, that lie farther than 100 km from
    /// the origin, or (blocks) whose sizes are not positive add nothing. `bounds_low`,
    /// `bounds_high` bound every body outline (m); with the liquids they make the cull box.
    ParticleLiquid(std::span<const doc::LiquidModel> liquids, doc::LiquidResolution resolution,
                   PlaneVector bounds_low, PlaneVector bounds_high);

    /// One step of the resolution's time step under `gravity` (m/s²) among `obstacles`, whose
    /// impulses and submerged fractions it updates.
    void step(PlaneVector gravity, std::span<LiquidObstacle> obstacles);

    const LiquidResolutionParameters& resolution() const { return res_; }

    std::size_t size() const { return x_.size(); }

    double time() const { return time_; }

    std::size_t steps() const { return steps_; }

    PlaneVector position(std::size_t i) const { return {x_[i], y_[i]}; }

    PlaneVector velocity(std::size_t i) const { return {vx_[i], vy_[i]}; }

    std::uint8_t material(std::size_t i) const { return mat_[i]; }

    bool is_wet(std::size_t i) const { return wet_[i] != 0; }

    std::size_t spring_count() const { return springs_.size(); }

    const std::vector<LiquidTap>& taps() const { return taps_; }

    /// Opens or closes the tap of document entry `entry`; false when the entry is no tap.
    bool set_tap(std::size_t entry, bool open);

private:
    struct Spring {
        std::uint32_t i = 0;
        std::uint32_t j = 0;
        double rest = 0;
    };

    struct ClosePair {
        std::uint32_t i = 0;
        std::uint32_t j = 0;
        double dx = 0;
        double dy = 0;
        double r = 0;
    };

    struct NearObstacle {
        std::uint32_t particle = 0;
        std::uint32_t obstacle = 0;
    };

    void add_particle(double x, double y, double vx, double vy, std::uint8_t material);
    void emit(double dt);
    void find_neighbours();
    void remove_outside();
    double random_unit();

    LiquidResolutionParameters res_;
    std::vector<double> x_, y_, px_, py_, vx_, vy_, in_sand_;
    std::vector<std::uint8_t> mat_, wet_, contacts_;
    std::vector<Spring> springs_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
    std::vector<LiquidTap> taps_;
    PlaneVector cull_low_;
    PlaneVector cull_high_;
    double rest_density_ = 0;
    // The wall table: density, near density and the two push sums at H·i/64 from a wall.
    std::array<std::array<double, 4>, 65> wall_{};
    double time_ = 0;
    std::size_t steps_ = 0;
    std::uint64_t random_ = 7;
    // Room reused from step to step.
    std::vector<double> density_, near_density_, pressure_, near_pressure_, moved_x_, moved_y_;
    std::vector<ClosePair> close_;        ///< pairs within H, with their offsets
    std::vector<NearObstacle> near_;      ///< particles near an obstacle's bounds
    std::vector<double> near_distance_;   ///< and their distance to its surface
    std::vector<std::uint32_t> moved_to_; ///< where removal moved each particle
    std::vector<std::uint32_t> cell_start_, cell_fill_, cell_items_, cell_slot_;
    std::vector<std::int64_t> cell_x_, cell_y_;
};

} // namespace vt::labs
