#pragma once

// The engine's contact filter and contact listener. Box2D 2.4.1 is used unmodified: friction and
// restitution are set on each contact before it is solved, and impulses are read after.

#include <box2d/box2d.h>

#include <cstddef>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vt {

/// Contact properties of one pair of bodies that replace the mixed ones.
struct PairMaterial {
    std::optional<float> friction;        ///< μk
    std::optional<float> static_friction; ///< μs
    std::optional<float> restitution;     ///< 0..1
};

/// What one body brings to its contacts.
struct BodyContactInfo {
    bool point_contact = false;           ///< rests only on a surface under its centre
    bool collides_with_moving = true;     ///< false: passes through other moving bodies
    std::optional<float> static_friction; ///< μs, registered only when above μk
    int group = 0;                        ///< mechanism group; 0 for none
    float extent = 0;                     ///< m, farthest fixture point from the centre of mass
};

/// A contact that began between two solid fixtures while they approached each other.
struct ImpactEvent {
    std::size_t body_a = 0;  ///< document index
    std::size_t body_b = 0;  ///< document index
    b2Vec2 normal;           ///< from A towards B
    b2Vec2 point;            ///< internal length units, world
    float normal_speed = 0;  ///< relative normal speed at the point, negative when approaching
    float separation = 0;    ///< of the visible outlines, negative when they overlap
    float time_fraction = 0; ///< of the sub-step at which the contact began, 0..1
    bool velocity_after_solve = false; ///< the contact began within the sub-step
};

/// The pair rules, friction model, point contact and impact events of one world. Bodies are
/// known by the document index kept in their user data (index + 1; 0 for none).
class ContactRules : public b2ContactFilter, public b2ContactListener {
public:
    /// Speed below which collisions are inelastic (internal units).
    static constexpr float restitution_threshold = 0.05f;

    /// Document index of a body made by the adapter.
    static std::optional<std::size_t> index_of(const b2Body* body);

    std::vector<BodyContactInfo>& bodies() { return bodies_; }

    const std::vector<BodyContactInfo>& bodies() const { return bodies_; }

    void disable_pair(std::size_t a, std::size_t b);

    void set_pair_material(std::size_t a, std::size_t b, PairMaterial material);

    /// Centre of mass and velocity of each body before the sub-step, filled by the stepper for
    /// the impact time fraction.
    std::vector<std::pair<b2Vec2, b2Vec2>>& step_start() { return step_start_; }

    /// The length of the sub-step about to run.
    void set_step(float step) { step_ = step; }

    /// The impact events of the sub-steps since the last call.
    std::vector<ImpactEvent> take_impacts();

    /// Whether the contact is sticking (μs applies); empty when it keeps no stick/slip state.
    std::optional<bool> is_sticking(const b2Contact* contact) const;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* old_manifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    struct SlipState {
        bool sliding = false;
        float kinetic = 0; ///< μk
        float stat = 0;    ///< μs
    };

    static std::pair<std::size_t, std::size_t> key(std::size_t a, std::size_t b) {
        return a < b ? std::pair{a, b} : std::pair{b, a};
    }

    const PairMaterial* pair_material(const b2Contact* contact) const;
    bool point_contact_holds(b2Contact* contact) const;

    std::vector<BodyContactInfo> bodies_;
    std::set<std::pair<std::size_t, std::size_t>> disabled_pairs_;
    std::vector<std::pair<std::pair<std::size_t, std::size_t>, PairMaterial>> pair_materials_;
    std::unordered_map<const b2Contact*, SlipState> slip_;
    std::vector<ImpactEvent> impacts_;
    float step_ = 0;
    std::vector<std::pair<b2Vec2, b2Vec2>> step_start_; ///< centre and velocity per body index
};

/// The largest tangential speed at the contact's points (internal units).
float tangential_speed(const b2Contact* contact);

} // namespace vt
