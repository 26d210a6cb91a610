/*
 * Gives the edit keys their common ground: it turns JSON values into indices, numbers and points,
 * finds and names bodies, and keeps a scene consistent when a body moves or goes. Readers check a
 * value's type and range before converting it and report failure through their return value. The
 * pair to_scene and to_local carries the geometry: outlines are built with the first, and
 * attachments are carried by using both in turn. Removal works by identifier, collecting what has
 * gone so that later lists can be tested against it.
 */
#include "editing/edit_targets.h"

#include "editing/edit_context.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace vt::editing {

// Turns counterclockwise by the pose's angle, then shifts. With the pose at (10, 0) turned a
// quarter, local (-1, 0.5) lands at (10 - 0.5, -1) = (9.5, -1).
doc::Vector2 to_scene(const doc::Transform& pose, doc::Vector2 local) {
    const double c = std::cos(pose.angle);
    const double s = std::sin(pose.angle);
    return {static_cast<float>(pose.position.x + c * local.x - s * local.y),
            static_cast<float>(pose.position.y + s * local.x + c * local.y)};
}

// Undoes to_scene up to float rounding, so the steps run in reverse: the shift comes off first,
// then the opposite turn. For the pose at (10, 0) turned a quarter, (9.5, -1) gives dx = -0.5, dy
// = -1 and so (-1, 0.5).
doc::Vector2 to_local(const doc::Transform& pose, doc::Vector2 scene) {
    const double c = std::cos(pose.angle);
    const double s = std::sin(pose.angle);
    const double dx = static_cast<double>(scene.x) - pose.position.x;
    const double dy = static_cast<double>(scene.y) - pose.position.y;
    return {static_cast<float>(c * dx + s * dy), static_cast<float>(-s * dx + c * dy)};
}

bool read_json(doc::ValueReader& in, EditPoint& out) {
    const rapidjson::Value& v = in.json();
    // The order matters: the size is asked only of an array, and the elements are touched only
    // when there are exactly two.
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) {
        return in.fail("must be [x, y]");
    }
    const double x = v[0].GetDouble();
    const double y = v[1].GetDouble();
    // The document's floats hold this much; how far a scene may reach is checked on the edited
    // scene as a whole, in its own length unit.
    constexpr double limit = 1e30;
    // Written as a negated "within", so a NaN, which fails every comparison, is refused too. It
    // must precede the casts, since a double beyond float's range has no defined conversion.
    if (!(std::abs(x) <= limit && std::abs(y) <= limit)) {
        return in.fail("must be [x, y] of numbers no larger than 1e30");
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

namespace {

// The outline of a circle, as the other shape operations take it.
constexpr int circle_corners = 48;

// Appends to `out` without clearing it, which lets a compound body gather the corners of its parts
// in one list.
void add_shape_points(const doc::Shape& shape, const doc::Transform& at,
                      std::vector<doc::Vector2>& out) {
    if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
        for (int k = 0; k < circle_corners; ++k) {
            // The corners lie on the circle. As 48 divides by 4, an unturned circle has corners
            // exactly on its axes and its box is exact; at other angles the box can fall short by
            // up to 1 - cos(3.75°), about 0.2% of the radius.
            const double a = 2 * std::numbers::pi * k / circle_corners;
            out.push_back(to_scene(at, {static_cast<float>(c->radius * std::cos(a)),
                                        static_cast<float>(c->radius * std::sin(a))}));
        }
    } else if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
        const float hx = r->width / 2;
        const float hy = r->height / 2;
        for (doc::Vector2 v : {doc::Vector2{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}) {
            out.push_back(to_scene(at, v));
        }
    } else {
        // std::get throws if the shape holds something else, so a new kind of shape needs its own
        // branch above.
        for (const doc::Vector2& v : std::get<doc::PolygonShape>(shape).vertices) {
            out.push_back(to_scene(at, v));
        }
    }
}

// An absent id is never in the set, so things that refer to nothing survive a removal.
bool named_in(const std::optional<doc::UniqueID>& id, const std::set<doc::UniqueID>& ids) {
    return id && ids.count(*id) != 0;
}

// Keeps the order of what remains, but later elements move down: an index or pointer taken before
// the removal may name another element afterwards.
template <class T, class Pred>
void erase_if(std::vector<T>& list, Pred pred) {
    list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

} // namespace

// Accepts both ways JSON can write a whole number, 2 and 2.0. For a double the range is tested
// before the cast, so 1e300 never reaches it, and floor turns away 1.5. With a size of 0 nothing
// passes.
Result<std::size_t> index_in(const rapidjson::Value& index, std::size_t size,
                             std::string_view missing) {
    if (index.IsInt64()) {
        const std::int64_t i = index.GetInt64();
        if (i >= 0 && static_cast<std::uint64_t>(i) < size) {
            return static_cast<std::size_t>(i);
        }
    } else if (index.IsDouble()) {
        const double d = index.GetDouble();
        if (d >= 0 && d < static_cast<double>(size) && std::floor(d) == d) {
            return static_cast<std::size_t>(d);
        }
    }
    return refuse(std::string(missing));
}

Result<doc::BodyModel*> body_at(doc::SceneModel& scene, const rapidjson::Value& index,
                                std::string_view missing) {
    // The pointer handed back points into scene.bodies, so it holds only until that list grows or
    // shrinks.
    auto i = index_in(index, scene.bodies.size(), missing);
    if (!i) {
        return i.error();
    }
    return &scene.bodies[*i];
}

const rapidjson::Value* member(const rapidjson::Value& object, std::string_view key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    // StringRef borrows the key's characters with their length, so nothing is copied and the view
    // need not end in a null character. The result points into `object` and lives no longer than
    // it.
    auto it = object.FindMember(rapidjson::Value(
        rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size()))));
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::optional<double> finite_number(const rapidjson::Value& value) {
    if (!value.IsNumber()) {
        return std::nullopt;
    }
    const double d = value.GetDouble();
    if (!std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

// Has the same limits as read_json for EditPoint but gives no message; the caller words the
// refusal.
std::optional<doc::Vector2> point_of(const rapidjson::Value& value) {
    if (!value.IsArray() || value.Size() != 2) {
        return std::nullopt;
    }
    auto x = finite_number(value[0]);
    auto y = finite_number(value[1]);
    // A coordinate must also survive the document's 32-bit floats.
    if (!x || !y || std::abs(*x) > 1e30 || std::abs(*y) > 1e30) {
        return std::nullopt;
    }
    return doc::Vector2{static_cast<float>(*x), static_cast<float>(*y)};
}

// The match is exact, and the first in list order wins if several bodies share the name.
const doc::BodyModel* body_named(const doc::SceneModel& scene, std::string_view name) {
    for (const doc::BodyModel& b : scene.bodies) {
        if (b.name == name) {
            return &b;
        }
    }
    return nullptr;
}

std::string unique_body_name(const doc::SceneModel& scene, std::string_view base) {
    std::string name(base);
    // Each try starts again from `base`, so the numbers never pile up. With "Ball" and "Ball 3"
    // taken the result is "Ball 2".
    for (int n = 2; body_named(scene, name) != nullptr; ++n) {
        name = std::string(base) + " " + std::to_string(n);
    }
    return name;
}

std::vector<doc::Vector2> outline_points(const doc::BodyModel& body) {
    std::vector<doc::Vector2> out;
    // Parts, when there are some, stand in for body.shape altogether; an empty list counts as
    // having none.
    if (body.parts && !body.parts->empty()) {
        for (const doc::BodyPart& part : *body.parts) {
            // A part's offset is in body axes, so the body's pose places it, and the two angles
            // add. A body at (1, 1), unturned, puts a part with offset (-1, 0) at (0, 1).
            const doc::Vector2 offset = to_scene(body.transform, part.offset);
            add_shape_points(part.shape, {offset, body.transform.angle + part.angle}, out);
        }
    } else {
        add_shape_points(body.shape, body.transform, out);
    }
    return out;
}

Bounds bounds_of(const std::vector<doc::Vector2>& points) {
    if (points.empty()) {
        return {};
    }
    // Starts from the first point rather than from zero, which would stretch the box to the
    // origin.
    Bounds b{points.front(), points.front()};
    for (const doc::Vector2& p : points) {
        b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y)};
        b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y)};
    }
    return b;
}

// `gone` holds the bodies' ids and `gone_parts` those of the joints, forces and points that fall
// with them; meters and controls are tested against both, so they must come after those lists.
void remove_bodies(doc::SceneModel& scene, const std::vector<doc::UniqueID>& ids) {
    std::set<doc::UniqueID> gone(ids.begin(), ids.end());
    erase_if(scene.bodies, [&](const doc::BodyModel& b) { return gone.count(b.id) != 0; });

    // Connections on a removed body go, and so do gears and belts coupling a connection that
    // went, until nothing more falls.
    std::set<doc::UniqueID> gone_parts;
    // Repeats because a gear may stand before the joint it couples. With the gear first and its
    // joint on a removed body, pass one takes the joint, pass two the gear, and pass three finds
    // nothing and ends the loop. Each further pass needs a new id, so it must end.
    for (bool more = true; more;) {
        more = false;
        for (const doc::JointModel& j : scene.joints) {
            if (gone_parts.count(j.id) == 0 &&
                (gone.count(j.body_a) != 0 || gone.count(j.body_b) != 0 ||
                 named_in(j.gear_joint_a, gone_parts) || named_in(j.gear_joint_b, gone_parts))) {
                gone_parts.insert(j.id);
                more = true;
            }
        }
    }
    erase_if(scene.joints, [&](const doc::JointModel& j) { return gone_parts.count(j.id) != 0; });
    // The ids are noted before the forces are erased; afterwards nothing would tell which meters
    // aimed at them.
    for (const doc::ForceModel& f : scene.forces) {
        if (gone.count(f.body) != 0) {
            gone_parts.insert(f.id);
        }
    }
    erase_if(scene.forces, [&](const doc::ForceModel& f) { return gone.count(f.body) != 0; });
    for (const doc::BodyPoint& p : scene.points) {
        if (gone.count(p.body) != 0) {
            gone_parts.insert(p.id);
        }
    }
    erase_if(scene.points, [&](const doc::BodyPoint& p) { return gone.count(p.body) != 0; });
    erase_if(scene.contact_pairs, [&](const doc::ContactPair& c) {
        return gone.count(c.body_a) != 0 || gone.count(c.body_b) != 0;
    });
    auto aimed_at_gone = [&](const std::optional<doc::UniqueID>& target) {
        return named_in(target, gone) || named_in(target, gone_parts);
    };
    erase_if(scene.meters, [&](const doc::MeterModel& m) { return aimed_at_gone(m.target); });
    erase_if(scene.controls, [&](const doc::ControlModel& c) { return aimed_at_gone(c.target); });

    for (doc::RulerMeasurement& r : scene.rulers) {
        // Loops over addresses, so that reset acts on the ruler's own links and not on copies.
        for (std::optional<doc::UniqueID>* end : {&r.start_body, &r.end_body}) {
            if (named_in(*end, gone)) {
                end->reset();
            }
        }
    }
    for (doc::ProtractorMeasurement& p : scene.protractors) {
        for (std::optional<doc::UniqueID>* end : {&p.vertex_body, &p.a_body, &p.b_body}) {
            if (named_in(*end, gone)) {
                end->reset();
            }
        }
    }
    if (scene.exercise && named_in(scene.exercise->body_id, gone)) {
        scene.exercise->body_id.reset();
    }
    // Both settings are cleared together, so the graphs' setting does not outlast the reference it
    // was stored with.
    if (named_in(scene.view_settings.reference_body_id, gone)) {
        scene.view_settings.reference_body_id.reset();
        scene.view_settings.graphs_from_reference.reset();
    }
}

// Changes only the attachments, not the body's own transform. `before` must be the pose the points
// were written for, and a second call would carry them twice.
void carry_attachments(doc::SceneModel& scene, const doc::UniqueID& body,
                       const doc::Transform& before, const doc::Transform& after) {
    auto carry = [&](doc::Vector2& p) {
        // The point keeps its place in the body's axes. From (0, 0) unturned to (3, 0) turned a
        // quarter, an anchor at (1, 0) goes to (3, 1).
        p = to_scene(after, to_local(before, p));
    };
    // The two ends are tested separately: an anchor on another body stays put, and a joint with
    // both ends on this body has both carried.
    for (doc::JointModel& j : scene.joints) {
        if (j.body_a == body) {
            carry(j.anchor_a);
        }
        if (j.body_b == body) {
            carry(j.anchor_b);
        }
    }
    for (doc::ForceModel& f : scene.forces) {
        if (f.body == body) {
            carry(f.point);
        }
    }
    for (doc::RulerMeasurement& r : scene.rulers) {
        // An end that follows no body compares unequal to every id and stays where it is.
        if (r.start_body == body) {
            carry(r.start_point);
        }
        if (r.end_body == body) {
            carry(r.end_point);
        }
    }
    for (doc::ProtractorMeasurement& p : scene.protractors) {
        if (p.vertex_body == body) {
            carry(p.vertex);
        }
        if (p.a_body == body) {
            carry(p.point_a);
        }
        if (p.b_body == body) {
            carry(p.point_b);
        }
    }
}

} // namespace vt::editing
