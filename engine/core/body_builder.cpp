/*
 * Turns a document body into a Box2D body with its fixtures, mass and extent. build_body first
 * checks the plain numbers, then has the shape, parts or strip broken into a list of Pieces in the
 * body's own axes, and only then touches the world. Each Piece becomes one fixture; a custom mass
 * is applied after the last of them, and the extent is measured last because it depends on the
 * final centre of mass. Errors travel up as Status values and end the build at the first one.
 */
#include "core/body_builder.h"

#include "core/contact_rules.h"
#include "core/convex_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vt {

namespace {

// Strip outlines on fixed bodies become chains; points closer than this are one point, which
// keeps every chain edge well above Box2D's own minimum.
constexpr double chain_gap = 0.002;

Error fail(std::string message) {
    return Error{ErrorCode::WorldNotBuilt, std::move(message)};
}

Error invalid_shape() {
    return fail("Invalid shape configuration");
}

bool finite(const doc::Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A shape of the body placed in the body's axes, as convex fixtures ready to be made.
struct Piece {
    // Circle uses centre and radius, Polygon and Chain use points, and loop matters to Chain
    // alone.
    enum class Kind { Circle, Polygon, Chain } kind = Kind::Circle;
    b2Vec2 centre;
    float radius = 0;
    std::vector<b2Vec2> points;
    bool loop = false;
};

struct Placement {
    b2Vec2 offset{0, 0};
    float angle = 0;

    // Rotates first and shifts afterwards: with offset (1, 0) and a quarter turn, the point (1, 0)
    // lands on (1, 1).
    b2Vec2 apply(const doc::Vector2& v) const {
        const b2Rot r(angle);
        return offset + b2Mul(r, b2Vec2(v.x, v.y));
    }
};

// Appends the fixtures of one shape to `out`. A circle sits on its own origin, so only the offset
// moves it and the angle has no effect; the other shapes become an outline that is split into
// convex pieces. On an error `out` may still hold pieces of earlier parts, so callers must give up
// the whole list.
Status add_shape(const doc::Shape& shape, const Placement& at, std::vector<Piece>& out) {
    if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
        if (!(std::isfinite(c->radius) && c->radius > 0)) {
            return invalid_shape();
        }
        Piece p;
        p.centre = at.offset;
        p.radius = c->radius;
        out.push_back(std::move(p));
        return {};
    }
    std::vector<doc::Vector2> outline;
    if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
        if (!(std::isfinite(r->width) && std::isfinite(r->height) && r->width > corner_weld_m &&
              r->height > corner_weld_m)) {
            return invalid_shape();
        }
        const float hx = r->width / 2;
        const float hy = r->height / 2;
        // Corners run counter-clockwise from the lower left, centred on the origin: a 2 by 1
        // rectangle gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
        outline = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    } else {
        outline = std::get<doc::PolygonShape>(shape).vertices;
    }
    auto pieces = convex_pieces(outline);
    if (!pieces) {
        return pieces.error();
    }
    // A Box2D polygon must be convex, so one outline may need several fixtures.
    for (const ConvexPiece& corners : *pieces) {
        Piece p;
        p.kind = Piece::Kind::Polygon;
        for (const doc::Vector2& v : corners) {
            p.points.push_back(at.apply(v));
        }
        out.push_back(std::move(p));
    }
    return {};
}

// Needs model.strip to be set, since it is dereferenced unchecked; pieces_of sees to that. A shape
// other than a polygon is handled like that of an ordinary body.
Status add_strip(const doc::BodyModel& model, std::vector<Piece>& out) {
    const doc::Strip& strip = *model.strip;
    const auto* outline = std::get_if<doc::PolygonShape>(&model.shape);
    if (outline == nullptr) {
        return add_shape(model.shape, {}, out);
    }
    // Checked here because the chain branch goes around add_shape and its checks.
    for (const doc::Vector2& v : outline->vertices) {
        if (!finite(v)) {
            return invalid_shape();
        }
    }
    // A chain has no area and thus no mass, which is enough for bodies that forces do not move. A
    // dynamic strip needs filled polygons to get its mass and inertia.
    if (model.type != doc::BodyType::Dynamic) {
        std::vector<doc::Vector2> points = merge_close_points(outline->vertices, chain_gap, true);
        // An outline that shrinks below two points adds nothing and still succeeds; the body is
        // then made without fixtures and its extent is 0.
        if (points.size() < 2) {
            return {};
        }
        Piece p;
        p.kind = Piece::Kind::Chain;
        // Box2D closes a loop only from three points up; two points make an open chain.
        p.loop = points.size() >= 3;
        for (const doc::Vector2& v : points) {
            p.points.emplace_back(v.x, v.y);
        }
        out.push_back(std::move(p));
        return {};
    }
    if (Status s = add_shape(model.shape, {}, out); !s) {
        return s;
    }
    if (strip.round_ends && !strip.points.empty()) {
        if (!(std::isfinite(strip.thickness) && strip.thickness > 0)) {
            return invalid_shape();
        }
        // Each end gets a circle as wide as the strip: a thickness of 0.1 gives a radius of 0.05.
        for (const doc::Vector2& end : {strip.points.front(), strip.points.back()}) {
            if (!finite(end)) {
                return invalid_shape();
            }
            Piece p;
            p.centre.Set(end.x, end.y);
            p.radius = strip.thickness / 2;
            out.push_back(std::move(p));
        }
    }
    return {};
}

// Parts win over a strip, and a strip over the plain shape. An empty parts list counts as no
// parts, as it does in inertia_of of the collision report.
Status pieces_of(const doc::BodyModel& model, std::vector<Piece>& out) {
    if (model.parts && !model.parts->empty()) {
        for (const doc::BodyPart& part : *model.parts) {
            if (!finite(part.offset) || !std::isfinite(part.angle)) {
                return invalid_shape();
            }
            Placement at{b2Vec2(part.offset.x, part.offset.y), part.angle};
            if (Status s = add_shape(part.shape, at, out); !s) {
                return s;
            }
        }
        return {};
    }
    if (model.strip) {
        return add_strip(model, out);
    }
    return add_shape(model.shape, {}, out);
}

// Reports the first bad value in the order below. Density may be 0 but not negative.
Status check_body(const doc::BodyModel& m) {
    auto bad = [&](const char* what) {
        return fail(std::string("Invalid parameter: ") + what);
    };
    if (!finite(m.transform.position) || !std::isfinite(m.transform.angle)) {
        return bad("transform");
    }
    if (!finite(m.velocity) || !std::isfinite(m.angular_velocity)) {
        return bad("velocity");
    }
    if (!(std::isfinite(m.material.density) && m.material.density >= 0)) {
        return bad("density");
    }
    if (!std::isfinite(m.gravity_scale)) {
        return bad("gravityScale");
    }
    if (!std::isfinite(m.linear_damping) || !std::isfinite(m.angular_damping)) {
        return bad("damping");
    }
    if (m.custom_center_of_mass && !finite(*m.custom_center_of_mass)) {
        return bad("customCenterOfMass");
    }
    // Zero and negative values pass here, because set_custom_mass treats them as not given.
    if (m.custom_inertia && !std::isfinite(*m.custom_inertia)) {
        return bad("customInertia");
    }
    return {};
}

b2BodyType type_of(doc::BodyType t) {
    switch (t) {
    case doc::BodyType::Static:
        return b2_staticBody;
    case doc::BodyType::Kinematic:
        return b2_kinematicBody;
    case doc::BodyType::Dynamic:
        break;
    }
    // Reached by Dynamic and by a value outside the enumeration.
    return b2_dynamicBody;
}

// Custom centre of mass or inertia: the mass stays density × area, the inertia about the centre
// is the given one or the shape's own moved to the new centre.
void set_custom_mass(b2Body* body, const doc::BodyModel& m) {
    b2MassData own;
    body->GetMassData(&own);
    // With no mass of its own the body counts as mass 1, and the same value must go into data.I
    // below.
    const float mass = own.mass > 0 ? own.mass : 1.0f;
    const b2Vec2 centre = m.custom_center_of_mass
                              ? b2Vec2(m.custom_center_of_mass->x, m.custom_center_of_mass->y)
                              : own.center;
    float inertia = 0;
    if (m.custom_inertia && *m.custom_inertia > 0) {
        inertia = *m.custom_inertia;
    } else {
        // Box2D gives inertia about the body's origin, so the parallel axis theorem is used twice.
        // With mass 2, centre (1, 0) and I = 5, the inertia about the own centre is 5 - 2·1 = 3;
        // about a new centre (3, 0) it is 3 + 2·4 = 11.
        const float about_own_centre = own.I - own.mass * own.center.LengthSquared();
        inertia = about_own_centre + own.mass * (centre - own.center).LengthSquared();
    }
    b2MassData data;
    data.mass = mass;
    data.center = centre;
    // SetMassData expects inertia about the origin again and subtracts this term itself; leaving
    // it out would make the inertia too small.
    data.I = inertia + mass * centre.LengthSquared();
    body->SetMassData(&data);
}

// Distances are taken from the current centre of mass, so call this after set_custom_mass. A
// circle of radius 0.5 at distance 1 from that centre gives 1.5. For a polygon the vertices
// suffice, as no point of a convex shape lies farther out than its farthest corner.
float extent_of(const b2Body* body) {
    const b2Vec2 c = body->GetLocalCenter();
    float extent = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        const b2Shape* s = f->GetShape();
        switch (s->GetType()) {
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(s);
            extent = std::max(extent, (circle->m_p - c).Length() + circle->m_radius);
            break;
        }
        case b2Shape::e_polygon: {
            const auto* poly = static_cast<const b2PolygonShape*>(s);
            for (int i = 0; i < poly->m_count; ++i) {
                extent = std::max(extent, (poly->m_vertices[i] - c).Length() + poly->m_radius);
            }
            break;
        }
        case b2Shape::e_chain: {
            const auto* chain = static_cast<const b2ChainShape*>(s);
            for (int i = 0; i < chain->m_count; ++i) {
                extent = std::max(extent, (chain->m_vertices[i] - c).Length());
            }
            break;
        }
        default:
            break;
        }
    }
    return extent;
}

} // namespace

// NaN fails the comparison and so ends as 0.
float usable_friction(float friction) {
    return friction > 0 ? friction : 0.0f;
}

// -0.2 and NaN give 0, 0.6 stays, 1.4 gives 1.
float usable_restitution(float restitution) {
    return restitution > 0 ? std::min(restitution, 1.0f) : 0.0f;
}

// The world owns the returned body, and Box2D refuses to create one during a step, so call this
// between steps.
Result<BuiltBody> build_body(b2World& world, const doc::BodyModel& m, std::size_t index,
                             const doc::WorldSettings& settings, const BodyBuildOptions& options) {
    if (Status s = check_body(m); !s) {
        return s.error();
    }
    // Every shape is checked before anything is made, so a refused body leaves no trace.
    std::vector<Piece> pieces;
    if (Status s = pieces_of(m, pieces); !s) {
        return s.error();
    }

    b2BodyDef def;
    def.type = type_of(m.type);
    def.position.Set(m.transform.position.x, m.transform.position.y);
    def.angle = m.transform.angle;
    def.linearVelocity.Set(m.velocity.x, m.velocity.y);
    def.angularVelocity = m.angular_velocity;
    def.linearDamping = m.linear_damping + settings.linear_damping;
    def.angularDamping = m.angular_damping + settings.angular_damping;
    def.allowSleep = m.allow_sleep;
    // A body that starts with a velocity is woken whatever its record says, since a sleeping body
    // would not move.
    def.awake = m.is_awake || m.velocity.x != 0 || m.velocity.y != 0 || m.angular_velocity != 0;
    def.fixedRotation = m.fixed_rotation || options.school_point;
    def.bullet = true;
    def.enabled = true;
    def.gravityScale = m.gravity_scale;
    // Stored one higher, so body 0 is told apart from user data left at 0; readers must subtract
    // 1.
    def.userData.pointer = static_cast<std::uintptr_t>(index + 1);
    b2Body* body = world.CreateBody(&def);
    if (body == nullptr) {
        return fail("Failed to create Box2D body");
    }

    b2FixtureDef fixture;
    fixture.density = m.material.density;
    fixture.friction = usable_friction(m.material.friction);
    fixture.restitution = usable_restitution(m.material.restitution);
    fixture.restitutionThreshold = ContactRules::restitution_threshold;
    // Bodies that pass through others on impact never collide physically.
    const bool passes_through = m.impact && !std::holds_alternative<doc::ImpactStick>(*m.impact);
    // A sensor reports overlaps without pushing back, yet its density still counts towards the
    // body's mass.
    fixture.isSensor = m.is_sensor || passes_through;
    // CreateFixture copies the shape, which is why each case may use a local one and `fixture` can
    // be reused for the next piece.
    for (const Piece& p : pieces) {
        b2Fixture* made = nullptr;
        switch (p.kind) {
        case Piece::Kind::Circle: {
            b2CircleShape circle;
            circle.m_p = p.centre;
            circle.m_radius = p.radius;
            fixture.shape = &circle;
            made = body->CreateFixture(&fixture);
            break;
        }
        case Piece::Kind::Polygon: {
            b2PolygonShape polygon;
            polygon.Set(p.points.data(), static_cast<int32>(p.points.size()));
            fixture.shape = &polygon;
            made = body->CreateFixture(&fixture);
            break;
        }
        case Piece::Kind::Chain: {
            b2ChainShape chain;
            const auto n = static_cast<int32>(p.points.size());
            if (p.loop) {
                chain.CreateLoop(p.points.data(), n);
            } else {
                chain.CreateChain(p.points.data(), n, p.points.front(), p.points.back());
            }
            fixture.shape = &chain;
            made = body->CreateFixture(&fixture);
            break;
        }
        }
        if (made == nullptr) {
            // Destroying the body also removes the fixtures made for earlier pieces.
            world.DestroyBody(body);
            return fail("Failed to create Box2D fixture");
        }
    }

    // Must follow the loop, because adding a fixture with density makes Box2D recompute the mass
    // from the fixtures and would wipe the custom values.
    if (m.type == doc::BodyType::Dynamic && !def.fixedRotation &&
        (m.custom_inertia || m.custom_center_of_mass)) {
        set_custom_mass(body, m);
    }
    return BuiltBody{body, extent_of(body)};
}

} // namespace vt
