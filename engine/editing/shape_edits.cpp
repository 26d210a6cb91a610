/*
 * Turns the shape keys of a JSON request into changes of the scene: adding a drawn shape,
 * replacing or rounding corners, mirroring, combining and cutting bodies. apply_shape_edits walks
 * a fixed table and hands each value it finds to its applier, which reads a typed payload, checks
 * it against the scene as it stands at that moment and then writes to context.scene. Cutting and
 * combining work on regions in scene coordinates: body_outline supplies them, clip_polygons
 * computes with them and set_outline writes the result back to a body. Records that name bodies by
 * id, such as joints, forces and marked points, are then moved to a body that still exists. The
 * first failure ends the run, and nothing here restores what earlier keys changed.
 */
#include "editing/shape_edits.h"

#include "base/unique_id.h"
#include "core/convex_pieces.h"
#include "core/shape_geometry.h"
#include "document/json_codec.h"
#include "editing/outline.h"
#include "editing/polygon_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vt::editing {

namespace {

// ---- payloads ------------------------------------------------------------------------------

/// A point of a payload, [x, y] in metres.
struct XY {
    double x = 0;
    double y = 0;
};

bool read_json(doc::ValueReader& in, XY& out) {
    const rapidjson::Value& v = in.json();
    // IsNumber accepts integers as well as decimals, so [1, 2.5] is read as 1.0 and 2.5, while a
    // third element is refused.
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) {
        return in.fail("must be [x, y]");
    }
    out = {v[0].GetDouble(), v[1].GetDouble()};
    // Written as a negated "within" test so that a NaN, for which each comparison is false, is
    // refused along with values that are too large.
    if (!(std::fabs(out.x) <= clip_reach_m && std::fabs(out.y) <= clip_reach_m)) {
        return in.fail("must lie within 1e9 m of the origin");
    }
    return true;
}

PlanePoint plane(XY p) {
    return {p.x, p.y};
}

struct CutPayload {
    XY from;
    XY to;
};

// The quoted names are the keys a request must use, so changing one changes the request format.
// The same holds for the other describe functions below.
template <class Io>
void describe(Io& io, CutPayload& p) {
    io.member("from", p.from);
    io.member("to", p.to);
}

struct CombinePayload {
    // Indices into scene.bodies. Order matters: the first body is the one that survives, and for a
    // difference it is the one the others are taken from.
    std::vector<std::int64_t> bodies;
    std::string op;
};

template <class Io>
void describe(Io& io, CombinePayload& p) {
    io.member("bodies", p.bodies);
    io.member("op", p.op);
}

struct MirrorPayload {
    // Any two separate points of the mirror line. Swapping them gives the same reflection.
    XY a;
    XY b;
    std::vector<std::int64_t> bodies;
};

template <class Io>
void describe(Io& io, MirrorPayload& p) {
    io.member("a", p.a);
    io.member("b", p.b);
    io.member("bodies", p.bodies);
}

struct BodyPayload {
    std::int64_t body = 0;
};

template <class Io>
void describe(Io& io, BodyPayload& p) {
    io.member("body", p.body);
}

struct PolygonPayload {
    std::int64_t body = 0;
    std::vector<XY> vertices;
};

template <class Io>
void describe(Io& io, PolygonPayload& p) {
    io.member("body", p.body);
    io.member("vertices", p.vertices);
}

struct AddShapePayload {
    // Absent means false: the points are then taken as exact corners and the tolerance is not
    // looked at.
    std::optional<bool> freehand;
    std::string name;
    std::vector<XY> points;
    std::optional<double> tolerance;
};

template <class Io>
void describe(Io& io, AddShapePayload& p) {
    io.optional("freehand", p.freehand);
    io.member("name", p.name);
    io.member("points", p.points);
    io.optional("tolerance", p.tolerance);
}

/// The payload of `key`, read as T; a payload of the wrong shape fails with the reader's
/// description, after the key.
template <class T>
Result<T> payload(const rapidjson::Value& value, std::string_view key) {
    auto read = doc::read_record<T>(value);
    if (!read) {
        // The key goes in front because the reader's own message describes the value and was not
        // told which key of the request it came from.
        return Error{ErrorCode::Unreadable, std::string(key) + ": " + read.error().message};
    }
    return read;
}

// Treats a key set to null like a missing key, so a request may carry "cut": null without asking
// for a cut. FindMember needs a JSON object, which the caller must ensure. The pointer returned
// points into the request and lives no longer than it.
const rapidjson::Value* key_of(const rapidjson::Value& request, const char* key) {
    auto it = request.FindMember(key);
    if (it == request.MemberEnd() || it->value.IsNull()) {
        return nullptr;
    }
    return &it->value;
}

// ---- the scene -----------------------------------------------------------------------------

constexpr std::string_view no_such_body = "Δεν υπάρχει τέτοιο σώμα.";

/// Most corners a polygon's outline may be given.
constexpr std::size_t max_polygon_corners = 64;

// Turns an index from a request into one that is valid for scene.bodies now: with three bodies, 0
// to 2 pass while -1 and 3 are refused. The result goes stale as soon as bodies are removed.
Result<std::size_t> body_index(const doc::SceneModel& scene, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= scene.bodies.size()) {
        return refuse(std::string(no_such_body));
    }
    return static_cast<std::size_t>(index);
}

bool name_taken(const doc::SceneModel& scene, std::string_view name) {
    return std::any_of(scene.bodies.begin(), scene.bodies.end(),
                       [&](const doc::BodyModel& b) { return b.name == name; });
}

/// "Box" gives "Box 2", "Box 2" gives "Box 3": the first name after the name's stem that is
/// neither in the scene nor in `also_taken`.
std::string next_name(const doc::SceneModel& scene, const std::string& name,
                      const std::vector<doc::BodyModel>& also_taken) {
    // The number is taken off only when a space is followed by nothing but digits. The size test
    // matters because all_of is true for an empty range: without it "Box " would lose its trailing
    // space.
    std::string stem = name;
    const std::size_t space = name.find_last_of(' ');
    if (space != std::string::npos && space + 1 < name.size() &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(space) + 1, name.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        stem = name.substr(0, space);
    }
    // Counting starts at 2 whatever number the name had, so "Box 5" becomes "Box 2" if that is
    // free. It ends because only finitely many names are taken.
    for (int k = 2;; ++k) {
        std::string candidate = stem + " " + std::to_string(k);
        if (!name_taken(scene, candidate) &&
            std::none_of(also_taken.begin(), also_taken.end(),
                         [&](const doc::BodyModel& b) { return b.name == candidate; })) {
            return candidate;
        }
    }
}

// The pointer refers to an element of scene.bodies, so adding or erasing bodies can invalidate it.
// Null means no body has the id.
doc::BodyModel* body_by_id(doc::SceneModel& scene, const doc::UniqueID& id) {
    for (doc::BodyModel& b : scene.bodies) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

/// Index of the piece a scene point belongs to: the first holding it, else the nearest.
std::size_t piece_holding(const std::vector<Region>& pieces, PlanePoint p) {
    std::size_t best = 0;
    double best_distance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // When two pieces hold the point, as may happen on the cut line, the earlier one wins.
        // split_body passes its pieces sorted by area, so that is the larger.
        if (region_contains(pieces[i], p)) {
            return i;
        }
        // A joint anchor may lie outside its body's outline, so a point that no piece holds still
        // needs an owner.
        const double d = distance_to(pieces[i], p);
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    // An empty list would also give 0, so callers must pass at least one piece.
    return best;
}

// ---- cut -----------------------------------------------------------------------------------

constexpr std::string_view no_cut = "Η γραμμή δεν περνά πέρα για πέρα από κάποιο σώμα.";

/// Segments shorter than this cut nothing, m.
constexpr double shortest_cut_m = 1e-4;

/// Edges whose direction's cross product with the segment's is within this are parallel to it.
constexpr double parallel_cross = 1e-12;

// Counts where the segment meets the outline's edges by solving from + s·d = a + t·e with cross
// products, d being the segment and e the edge. A segment right across a square gives 2, one that
// ends inside it gives 1.
int crossings(const std::vector<Region>& outline, PlanePoint from, PlanePoint to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    int count = 0;
    auto count_ring = [&](const Ring& ring) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const PlanePoint a = ring[i];
            const PlanePoint b = ring[(i + 1) % ring.size()];
            const double ex = b.x - a.x;
            const double ey = b.y - a.y;
            const double denom = dx * ey - dy * ex;
            // Skipping these edges also keeps the divisions below away from zero. An edge of no
            // length has a cross product of 0 and is skipped too.
            if (std::fabs(denom) <= parallel_cross) {
                continue;
            }
            const double wx = a.x - from.x;
            const double wy = a.y - from.y;
            const double s = (wx * ey - wy * ex) / denom; // along the segment
            const double t = (wx * dy - wy * dx) / denom; // along the edge
            // Both ends of an edge count, so a line through a corner can be counted on both edges
            // that meet there: the diagonal of a unit square from (-1, -1) to (2, 2) gives 4. The
            // caller therefore asks for at least two, not for an exact number. A segment that
            // starts on an edge counts it, one that ends on an edge does not.
            if (s >= 0 && s < 1 && t >= 0 && t <= 1) {
                ++count;
            }
        }
    };
    for (const Region& region : outline) {
        count_ring(region.outer);
        for (const Ring& hole : region.holes) {
            // Edges of holes count as well: a segment from outside a ring into its hole meets the
            // outer edge and the hole's edge, which makes 2.
            count_ring(hole);
        }
    }
    return count;
}

/// The half-plane left of the line from `from` towards `to` (right when `side` is -1), as a
/// square of side 2·size.
Region half_plane(PlanePoint from, PlanePoint to, double size, double side) {
    // The two points must differ, or the divisions below fail. apply_cut ensures this by demanding
    // more than shortest_cut_m between them.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double ux = (to.x - from.x) / length;
    const double uy = (to.y - from.y) / length;
    // The direction turned a quarter turn to the left, or to the right when side is -1. From (0,
    // 0) towards (1, 0) with size 10 and side 1, the square has the corners (-10, 0), (10, 0),
    // (10, 20) and (-10, 20).
    const double nx = -uy * side;
    const double ny = ux * side;
    return {{{from.x - ux * size, from.y - uy * size},
             {from.x + ux * size, from.y + uy * size},
             {from.x + ux * size + nx * 2 * size, from.y + uy * size + ny * 2 * size},
             {from.x - ux * size + nx * 2 * size, from.y - uy * size + ny * 2 * size}},
            {}};
}

/// The pieces the segment cuts `outline` into (empty when it does not cut it through).
std::vector<Region> cut_pieces(const std::vector<Region>& outline, PlanePoint from, PlanePoint to) {
    // The half-planes below follow the endless line through the two points, so this count is what
    // makes the length of the segment matter.
    if (outline.empty() || crossings(outline, from, to) < 2) {
        return {};
    }
    // The outer rings are enough for the bounds, since holes lie within them. The upper bounds
    // start at lowest(), because min() of a double is the smallest positive value and would be
    // wrong for outlines at negative coordinates.
    double lo_x = std::numeric_limits<double>::max();
    double lo_y = lo_x;
    double hi_x = std::numeric_limits<double>::lowest();
    double hi_y = hi_x;
    for (const Region& region : outline) {
        for (PlanePoint p : region.outer) {
            lo_x = std::min(lo_x, p.x);
            lo_y = std::min(lo_y, p.y);
            hi_x = std::max(hi_x, p.x);
            hi_y = std::max(hi_y, p.y);
        }
    }
    // Far larger than anything the outline reaches from the line's start.
    const double size =
        4 * (std::hypot(hi_x - lo_x, hi_y - lo_y) + std::hypot(from.x - lo_x, from.y - lo_y) + 1);
    std::vector<Region> pieces;
    for (double side : {1.0, -1.0}) {
        // For a 3 by 4 m box whose low corner is the line's start, size is 4·(5 + 0 + 1) = 24 m:
        // the square runs 24 m each way along the line and 48 m to the side, so it covers all of
        // the box on that side.
        const Region half = half_plane(from, to, size, side);
        // A square too large for the clipper yields no pieces, which the caller treats like a line
        // that misses the body.
        if (!within_clip_reach({half})) {
            return {};
        }
        // One side can give several pieces. A level cut through both arms of a U leaves two tips
        // above and one base below, three in all.
        for (Region& piece : clip_polygons(ClipOp::Intersection, outline, {half})) {
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

/// Replaces body `index` by one body per piece: the largest piece keeps the body's identity (so
/// meters and controls stay on it), the others are new bodies appended to the list. Each
/// connection, force and marked point goes with the piece that holds it.
Status split_body(doc::SceneModel& scene, std::size_t index, std::vector<Region> pieces,
                  EditContext& context) {
    // Sorting comes first because pieces[i] and bodies[i] must describe the same piece from here
    // on. The sort is stable, so of two equal halves the one left of the line stays in front and
    // keeps the identity.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Region& a, const Region& b) { return area_of(a) > area_of(b); });
    // A copy, because the body's old id and old frame are still needed below to find its records
    // and to place its marked points.
    const doc::BodyModel original = scene.bodies[index];
    std::vector<doc::BodyModel> bodies;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        doc::BodyModel piece = original;
        // Outlines are set on copies before the scene is touched, so a piece that cannot become a
        // body leaves the scene as it was on entry.
        if (Status s = set_outline(piece, {pieces[i]}, no_cut); !s) {
            return s;
        }
        // Piece 0 keeps the id and the name. The others are checked against `bodies` too, since
        // they are not in the scene yet: cutting "Box" in three gives "Box", "Box 2" and "Box 3"
        // when those are free.
        if (i > 0) {
            piece.id = new_unique_id();
            piece.name = next_name(scene, original.name, bodies);
        }
        bodies.push_back(std::move(piece));
    }

    // The reference points into `bodies`, which no longer grows and is moved from only after the
    // last use of owner.
    auto owner = [&](PlanePoint p) -> const doc::UniqueID& {
        return bodies[piece_holding(pieces, p)].id;
    };
    for (doc::JointModel& joint : scene.joints) {
        // Anchors are scene points, so they can be tested against the pieces directly. Each end is
        // decided by its own anchor, and the anchors themselves do not move.
        if (joint.body_a == original.id) {
            joint.body_a = owner({joint.anchor_a.x, joint.anchor_a.y});
        }
        if (joint.body_b == original.id) {
            joint.body_b = owner({joint.anchor_b.x, joint.anchor_b.y});
        }
    }
    for (doc::ForceModel& force : scene.forces) {
        if (force.body == original.id) {
            force.body = owner({force.point.x, force.point.y});
        }
    }
    for (doc::BodyPoint& point : scene.points) {
        if (point.body == original.id) {
            // Marked points are stored in the body's own axes. They go to the scene through the
            // old body and back through the new one, because each piece has a frame of its own and
            // an unchanged local point would land elsewhere.
            const PlanePoint at = to_scene(original, point.local);
            const doc::BodyModel& piece = bodies[piece_holding(pieces, at)];
            point.body = piece.id;
            point.local = to_local(piece, at);
        }
    }
    // Each new piece gets its own copy of the pairs the body had, while the existing entry goes on
    // serving the piece that kept the id. One pair and three pieces give two copies. They are
    // gathered apart because growing contact_pairs while looping over it would invalidate the
    // loop.
    std::vector<doc::ContactPair> pairs;
    for (const doc::ContactPair& pair : scene.contact_pairs) {
        for (std::size_t i = 1; i < bodies.size(); ++i) {
            if (pair.body_a == original.id || pair.body_b == original.id) {
                doc::ContactPair copy = pair;
                (copy.body_a == original.id ? copy.body_a : copy.body_b) = bodies[i].id;
                pairs.push_back(copy);
            }
        }
    }
    scene.contact_pairs.insert(scene.contact_pairs.end(), pairs.begin(), pairs.end());

    scene.bodies[index] = std::move(bodies[0]);
    // The id is noted before the body is moved away. push_back may reallocate the list, so
    // references to scene.bodies held by the caller are invalid after this call.
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        context.made.push_back(bodies[i].id);
        scene.bodies.push_back(std::move(bodies[i]));
    }
    return {};
}

Status apply_cut(const rapidjson::Value& value, EditContext& context) {
    auto cut = payload<CutPayload>(value, "cut");
    if (!cut) {
        return cut.error();
    }
    doc::SceneModel& scene = context.scene;
    const PlanePoint from = plane(cut->from);
    const PlanePoint to = plane(cut->to);
    bool cut_any = false;
    if (std::hypot(to.x - from.x, to.y - from.y) > shortest_cut_m) {
        // Fixed before the loop: split_body appends new pieces to the list, and they must not be
        // cut again by the same line.
        const std::size_t count = scene.bodies.size();
        for (std::size_t i = 0; i < count; ++i) {
            const doc::BodyModel& body = scene.bodies[i];
            // Only bodies that meet all of these conditions are passed over. The same circle with
            // parts, or one that is not static, is still cut.
            if (body.type == doc::BodyType::Static && body.is_sensor &&
                std::holds_alternative<doc::CircleShape>(body.shape) &&
                (!body.parts || body.parts->empty())) {
                continue;
            }
            std::vector<Region> pieces = cut_pieces(body_outline(body), from, to);
            // Two crossings do not guarantee a division, so the number of pieces decides. A body
            // that stays whole is not an error as long as another one is cut.
            if (pieces.size() < 2) {
                continue;
            }
            if (Status s = split_body(scene, i, std::move(pieces), context); !s) {
                return s;
            }
            cut_any = true;
        }
    }
    // A segment that is too short ends here as well, because it skips the loop altogether.
    if (!cut_any) {
        return refuse(std::string(no_cut));
    }
    return {};
}

// ---- combine -------------------------------------------------------------------------------

/// Moves what hangs on the bodies `gone` onto `kept` (connections, forces, marked points, at
/// the same scene points), drops what only made sense for them (meters, controls, contact
/// pairs, a view from them, connections between them and `kept`), and removes them.
void absorb_bodies(doc::SceneModel& scene, const doc::UniqueID& kept,
                   const std::set<doc::UniqueID>& gone) {
    auto is_gone = [&](const doc::UniqueID& id) {
        return gone.count(id) > 0;
    };
    // `kept` must be in the scene, as the pointer is used unchecked. It stays valid through the
    // loops below because bodies are erased last. The kept body must already have its final
    // outline and frame, since the points are converted into that frame.
    const doc::BodyModel* kept_body = body_by_id(scene, kept);
    for (doc::BodyPoint& point : scene.points) {
        if (is_gone(point.body)) {
            const doc::BodyModel* from = body_by_id(scene, point.body);
            point.local = to_local(*kept_body, to_scene(*from, point.local));
            point.body = kept;
        }
    }
    for (doc::ForceModel& force : scene.forces) {
        if (is_gone(force.body)) {
            // The force's point is a scene point, so changing the owner leaves it where it was.
            force.body = kept;
        }
    }
    std::set<doc::UniqueID> dropped_joints;
    for (doc::JointModel& joint : scene.joints) {
        if (is_gone(joint.body_a)) {
            joint.body_a = kept;
        }
        if (is_gone(joint.body_b)) {
            joint.body_b = kept;
        }
        // Both ends now lie on one body, which happens for a joint between the kept body and a
        // removed one, or between two removed ones. If A absorbs B and C, a B-C joint becomes A-A
        // and goes.
        if (joint.body_a == joint.body_b) {
            dropped_joints.insert(joint.id);
        }
    }
    // A joint that names a dropped joint as one of its gears goes with it, as it would otherwise
    // refer to an id that no longer exists.
    std::erase_if(scene.joints, [&](const doc::JointModel& j) {
        return dropped_joints.count(j.id) > 0 ||
               (j.gear_joint_a && dropped_joints.count(*j.gear_joint_a) > 0) ||
               (j.gear_joint_b && dropped_joints.count(*j.gear_joint_b) > 0);
    });
    // An unset target counts as not gone, so meters and controls without a target stay.
    auto targets_gone = [&](const std::optional<doc::UniqueID>& target) {
        return target && (is_gone(*target) || dropped_joints.count(*target) > 0);
    };
    std::erase_if(scene.meters, [&](const doc::MeterModel& m) { return targets_gone(m.target); });
    std::erase_if(scene.controls,
                  [&](const doc::ControlModel& c) { return targets_gone(c.target); });
    std::erase_if(scene.contact_pairs, [&](const doc::ContactPair& p) {
        return is_gone(p.body_a) || is_gone(p.body_b);
    });
    if (targets_gone(scene.view_settings.reference_body_id)) {
        scene.view_settings.reference_body_id.reset();
    }
    // This comes last: the loops above look up removed bodies by id, and `kept` may itself be a
    // reference into this list. Erasing shifts the bodies behind, so indices taken earlier no
    // longer hold.
    std::erase_if(scene.bodies, [&](const doc::BodyModel& b) { return is_gone(b.id); });
}

Status apply_combine(const rapidjson::Value& value, EditContext& context) {
    auto combine = payload<CombinePayload>(value, "combine");
    if (!combine) {
        return combine.error();
    }
    doc::SceneModel& scene = context.scene;
    std::vector<std::size_t> indices;
    for (std::int64_t i : combine->bodies) {
        auto index = body_index(scene, i);
        if (!index) {
            return index.error();
        }
        // Repeats are dropped while the given order is kept, which a set would lose: [2, 0, 2]
        // becomes 2, 0 and body 2 survives. [1, 1] leaves one body and is refused below.
        if (std::find(indices.begin(), indices.end(), *index) == indices.end()) {
            indices.push_back(*index);
        }
    }
    if (indices.size() < 2) {
        return refuse("Διάλεξε τουλάχιστον δύο σώματα.");
    }
    ClipOp op = ClipOp::Union;
    if (combine->op == "union") {
        op = ClipOp::Union;
    } else if (combine->op == "difference") {
        op = ClipOp::Difference;
    } else if (combine->op == "intersection") {
        op = ClipOp::Intersection;
    } else {
        return refuse("Άγνωστη πράξη: " + combine->op);
    }

    // Folds the bodies in from left to right, so a difference of A, B and C is (A - B) - C. The
    // loop stops once nothing is left, as no later difference or intersection could bring anything
    // back.
    std::vector<Region> result = body_outline(scene.bodies[indices[0]]);
    for (std::size_t k = 1; k < indices.size() && !result.empty(); ++k) {
        std::vector<Region> other = body_outline(scene.bodies[indices[k]]);
        result = clip_polygons(op, result, other);
    }
    if (result.empty()) {
        return refuse(op == ClipOp::Intersection ? "Τα σώματα δεν επικαλύπτονται."
                                                 : "Δεν μένει τίποτα από το σώμα.");
    }

    // Holds the old frame, which set_outline is about to replace and the loop below needs to find
    // where each point was.
    const doc::BodyModel before = scene.bodies[indices[0]];
    doc::BodyModel& first = scene.bodies[indices[0]];
    if (Status s = set_outline(first, result, "Δεν μένει τίποτα από το σώμα."); !s) {
        return s;
    }
    // The body's origin moved to the new centroid: its marked points stay where they were.
    for (doc::BodyPoint& point : scene.points) {
        if (point.body == first.id) {
            point.local = to_local(first, to_scene(before, point.local));
        }
    }

    // The ids are collected while the indices still hold, before absorb_bodies erases anything.
    // Taking over the removed bodies' points also has to wait until the kept body's frame is
    // final.
    std::set<doc::UniqueID> gone;
    for (std::size_t k = 1; k < indices.size(); ++k) {
        gone.insert(scene.bodies[indices[k]].id);
    }
    absorb_bodies(scene, scene.bodies[indices[0]].id, gone);
    return {};
}

// ---- mirror --------------------------------------------------------------------------------

/// Points of a mirror line closer than this do not give a line, m.
constexpr double shortest_mirror_m = 1e-6;

// A reflection in the line through a with direction (ux, uy). That direction must have length 1,
// or the formulas below would scale as well as reflect.
struct Mirror {
    PlanePoint a;
    double ux = 1;
    double uy = 0;
    double angle = 0; ///< rad, direction of the line

    // Keeps the part of p - a along the line and negates the part across it: 2·along·u - d. For
    // the x axis, (3, 2) has along = 3 and goes to (6 - 3, 0 - 2) = (3, -2).
    PlanePoint point(PlanePoint p) const {
        const double dx = p.x - a.x;
        const double dy = p.y - a.y;
        const double along = dx * ux + dy * uy;
        return {a.x + 2 * along * ux - dx, a.y + 2 * along * uy - dy};
    }

    // Computes in double and rounds to float once, at the end.
    doc::Vector2 point(doc::Vector2 p) const {
        const PlanePoint m = point(PlanePoint{p.x, p.y});
        return {static_cast<float>(m.x), static_cast<float>(m.y)};
    }

    // For vectors such as velocities and axes, which have no position: the line's offset from the
    // origin must not enter.
    doc::Vector2 direction(doc::Vector2 v) const {
        const double along = v.x * ux + v.y * uy;
        return {static_cast<float>(2 * along * ux - v.x), static_cast<float>(2 * along * uy - v.y)};
    }
};

// In the body's own axes a reflection is the flip y → −y once the body is turned to 2θ − α.
doc::Vector2 flip(doc::Vector2 v) {
    return {v.x, -v.y};
}

// Other shapes need no change here: a circle or rectangle centred on the body's origin looks the
// same after y → −y.
void flip_shape(doc::Shape& shape) {
    if (auto* polygon = std::get_if<doc::PolygonShape>(&shape)) {
        for (doc::Vector2& v : polygon->vertices) {
            v = flip(v);
        }
        // The flip turns a counter-clockwise outline into a clockwise one, and reversing the order
        // restores the winding. (0, 0), (1, 0), (0, 1) flips to a clockwise triangle and is
        // counter-clockwise again once reversed.
        std::reverse(polygon->vertices.begin(), polygon->vertices.end());
    }
}

void mirror_body(doc::BodyModel& body, const Mirror& m) {
    body.transform.position = m.point(body.transform.position);
    // remainder brings the angle into −π to π. With the line at 90°, a body at 30° goes to 150°,
    // and one at −30° goes to 210°, stored as −150°.
    body.transform.angle = static_cast<float>(
        std::remainder(2 * m.angle - body.transform.angle, 2 * std::numbers::pi));
    flip_shape(body.shape);
    if (body.parts) {
        for (doc::BodyPart& part : *body.parts) {
            // Parts sit in the body's axes, so they take the plain flip and a negated angle. The
            // new body angle supplies the rest of the reflection.
            part.offset = flip(part.offset);
            part.angle = -part.angle;
            flip_shape(part.shape);
        }
    }
    if (body.strip) {
        for (doc::Vector2& p : body.strip->points) {
            p = flip(p);
        }
        // The strip's points keep their order, so the flip reverses their sense of turning and the
        // flag has to follow. An unset flag stays unset.
        if (body.strip->clockwise) {
            body.strip->clockwise = !*body.strip->clockwise;
        }
    }
    if (body.custom_center_of_mass) {
        body.custom_center_of_mass = flip(*body.custom_center_of_mass);
    }
    // Velocity is a scene vector and is reflected in the line itself, not flipped in the body's
    // axes. The spin changes sign because a reflection swaps clockwise and counter-clockwise.
    body.velocity = m.direction(body.velocity);
    body.angular_velocity = -body.angular_velocity;
}

Status apply_mirror(const rapidjson::Value& value, EditContext& context) {
    auto mirror = payload<MirrorPayload>(value, "mirror");
    if (!mirror) {
        return mirror.error();
    }
    doc::SceneModel& scene = context.scene;
    std::set<doc::UniqueID> mirrored;
    std::vector<std::size_t> indices;
    for (std::int64_t i : mirror->bodies) {
        auto index = body_index(scene, i);
        if (!index) {
            return index.error();
        }
        // A body listed twice is mirrored once, since a second reflection would bring it back to
        // where it started.
        if (mirrored.insert(scene.bodies[*index].id).second) {
            indices.push_back(*index);
        }
    }
    const double dx = mirror->b.x - mirror->a.x;
    const double dy = mirror->b.y - mirror->a.y;
    const double length = std::hypot(dx, dy);
    // Checked before dividing by the length. Nothing in the scene has changed up to here, so each
    // refusal leaves it as it was.
    if (length <= shortest_mirror_m) {
        return refuse("Σύρε τη γραμμή του καθρέφτη.");
    }
    const Mirror m{plane(mirror->a), dx / length, dy / length, std::atan2(dy, dx)};
    for (std::size_t i : indices) {
        mirror_body(scene.bodies[i], m);
    }
    auto is_mirrored = [&](const doc::UniqueID& id) {
        return mirrored.count(id) > 0;
    };
    // Each anchor follows its own body, so a joint with one mirrored end has only that end moved.
    // The axis goes with body_a, and the pulley's centre moves only when both bodies do.
    for (doc::JointModel& joint : scene.joints) {
        const bool a = is_mirrored(joint.body_a);
        const bool b = is_mirrored(joint.body_b);
        if (a) {
            joint.anchor_a = m.point(joint.anchor_a);
            if (joint.axis) {
                joint.axis = m.direction(*joint.axis);
            }
        }
        if (b) {
            joint.anchor_b = m.point(joint.anchor_b);
        }
        if (a && b && joint.pulley_center) {
            joint.pulley_center = m.point(*joint.pulley_center);
        }
    }
    for (doc::ForceModel& force : scene.forces) {
        if (is_mirrored(force.body)) {
            force.point = m.point(force.point);
        }
    }
    // The flip is enough, as the body's new position and angle do the rest. With the x axis as the
    // line, an unturned body at (0, 3) has local (1, 1) at (1, 4). Afterwards the body is at (0,
    // -3), the point is local (1, -1), and it lands on (1, -4).
    for (doc::BodyPoint& point : scene.points) {
        if (is_mirrored(point.body)) {
            point.local = flip(point.local);
        }
    }
    return {};
}

// ---- corners -------------------------------------------------------------------------------

/// The smallest rounding radius: below it the arcs' corners crowd together, m.
constexpr double smallest_round_m = 0.02;

/// Each arc of a rounded corner turns by at most this between two of its corners (rad): 15°,
/// well above the 3° under which the world's splitting drops a corner as flat.
constexpr double arc_step_rad = std::numbers::pi / 12;

// Replaces each corner by an arc of the given radius that touches both of its sides. One pass
// measures the turns, one checks that neighbouring arcs fit on their shared side, and one emits
// the points. The result runs counter-clockwise whatever the input did.
Result<std::vector<doc::Vector2>> rounded(const std::vector<doc::Vector2>& corners, double radius) {
    const std::size_t n = corners.size();
    // Counter-clockwise, so that a left turn is a convex corner.
    std::vector<PlanePoint> p;
    for (const doc::Vector2& v : corners) {
        p.push_back({v.x, v.y});
    }
    if (signed_area(p) < 0) {
        std::reverse(p.begin(), p.end());
    }
    std::vector<double> cut(n);  // how far each corner's arc reaches along its sides, m
    std::vector<double> turn(n); // signed turning angle at each corner, rad
    for (std::size_t i = 0; i < n; ++i) {
        const PlanePoint prev = p[(i + n - 1) % n];
        const PlanePoint next = p[(i + 1) % n];
        const double ix = p[i].x - prev.x;
        const double iy = p[i].y - prev.y;
        const double ox = next.x - p[i].x;
        const double oy = next.y - p[i].y;
        // The cross and dot products of the incoming and outgoing sides give the turn with its
        // sign: +90° at each corner of a square, negative at a corner that points inwards.
        turn[i] = std::atan2(ix * oy - iy * ox, ix * ox + iy * oy);
        // The distance from the corner to where the arc touches the side. A 90° turn with radius
        // 0.5 uses up 0.5 m. The sharper the turn the longer the reach, and a corner that nearly
        // doubles back fails the check below.
        cut[i] = radius * std::tan(std::fabs(turn[i]) / 2);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const PlanePoint next = p[(i + 1) % n];
        const double side = std::hypot(next.x - p[i].x, next.y - p[i].y);
        // The two arcs on a side must not overlap. On a 1 m square, radius 0.5 needs 0.5 + 0.5 = 1
        // m and just fits, while 0.6 needs 1.2 m and is refused. The small factor keeps rounding
        // from refusing the exact fit.
        if (cut[i] + cut[(i + 1) % n] > side * (1 + 1e-9)) {
            return refuse("Οι γωνίες είναι πολύ κοντά για τόση ακτίνα.");
        }
    }
    Ring out;
    for (std::size_t i = 0; i < n; ++i) {
        const PlanePoint prev = p[(i + n - 1) % n];
        const double in_len = std::hypot(p[i].x - prev.x, p[i].y - prev.y);
        const PlanePoint in_dir{(p[i].x - prev.x) / in_len, (p[i].y - prev.y) / in_len};
        const PlanePoint start{p[i].x - in_dir.x * cut[i], p[i].y - in_dir.y * cut[i]};
        // The arc's centre lies at the radius to the left of the incoming side for a left
        // turn, to its right for a right turn.
        const double side = turn[i] >= 0 ? 1 : -1;
        const PlanePoint centre{start.x - in_dir.y * radius * side,
                                start.y + in_dir.x * radius * side};
        // The angle at which the arc starts, seen from its centre. Adding the signed turn sweeps
        // counter-clockwise at convex corners and clockwise at inward ones.
        const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
        // A turn of 100° gives 100 / 15 = 6.7, hence 7 steps of about 14.3° and 8 points. A
        // straight corner still gets one step, and its two points coincide.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(std::fabs(turn[i]) / arc_step_rad)));
        for (int k = 0; k <= steps; ++k) {
            const double a = a0 + turn[i] * k / steps;
            out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
    }
    std::vector<doc::Vector2> result;
    for (PlanePoint q : out) {
        result.push_back({static_cast<float>(q.x), static_cast<float>(q.y)});
    }
    // Joins points that fall together, such as the end of one arc and the start of the next when
    // they use up a whole side, or the doubled point of a straight corner.
    return merge_close_points(result, corner_weld_m, true);
}

// The radius is not a member of BodyPayload. It is read here from the same object, so that a
// missing or non-numeric value gets a message of its own.
Result<double> rounding_radius(const rapidjson::Value& value) {
    const rapidjson::Value* radius = value.IsObject() ? key_of(value, "radius") : nullptr;
    if (radius == nullptr || !radius->IsNumber()) {
        return refuse("Η ακτίνα πρέπει να είναι αριθμός.");
    }
    const double r = radius->GetDouble();
    // The negated form refuses NaN as well as zero and negative values. A positive radius such as
    // 0.01 passes here and gets the message about the minimum instead.
    if (!(r > 0)) {
        return refuse("Η ακτίνα πρέπει να είναι πάνω από μηδέν.");
    }
    if (r < smallest_round_m) {
        return refuse("Η ακτίνα πρέπει να είναι τουλάχιστον 0,02 m.");
    }
    return r;
}

Status apply_round_corners(const rapidjson::Value& value, EditContext& context) {
    auto target = payload<BodyPayload>(value, "roundCorners");
    if (!target) {
        return target.error();
    }
    auto index = body_index(context.scene, target->body);
    if (!index) {
        return index.error();
    }
    doc::BodyModel& body = context.scene.bodies[*index];
    // An empty list of parts counts as having none.
    if (body.parts && !body.parts->empty()) {
        return refuse("Το σώμα δεν είναι πολύγωνο.");
    }
    if (std::holds_alternative<doc::CircleShape>(body.shape)) {
        return refuse("Ο κύκλος δεν έχει γωνίες.");
    }
    auto radius = rounding_radius(value);
    if (!radius) {
        return radius.error();
    }
    std::vector<doc::Vector2> corners;
    // A rectangle is stored by its size around the body's origin, so its corners are spelled out
    // here, counter-clockwise. A 2 by 1 box gives (-1, -0.5), (1, -0.5), (1, 0.5) and (-1, 0.5).
    if (const auto* r = std::get_if<doc::RectangleShape>(&body.shape)) {
        const float hx = r->width / 2;
        const float hy = r->height / 2;
        corners = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    } else {
        // std::get throws for any alternative but a polygon. Circles have been refused and
        // rectangles handled above.
        corners = std::get<doc::PolygonShape>(body.shape).vertices;
    }
    auto round = rounded(corners, *radius);
    if (!round) {
        return round.error();
    }
    // Arcs that fit along their sides can still run into a distant part of a narrow outline, so
    // the finished outline is tested as a whole before the body is changed.
    if (!convex_pieces(*round)) {
        return refuse("Οι γωνίες είναι πολύ κοντά για τόση ακτίνα.");
    }
    body.shape = doc::PolygonShape{std::move(*round)};
    // The strip's points are not recomputed for the new corners, so the strip is dropped instead
    // of being left to disagree with them.
    body.strip.reset();
    return {};
}

// ---- polygons ------------------------------------------------------------------------------

bool sides_cross(const std::vector<doc::Vector2>& corners) {
    // convex_pieces refuses outlines that cross themselves, repeat a corner or have no area.
    return !convex_pieces(corners);
}

Status apply_polygon(const rapidjson::Value& value, EditContext& context) {
    auto polygon = payload<PolygonPayload>(value, "polygon");
    if (!polygon) {
        return polygon.error();
    }
    auto index = body_index(context.scene, polygon->body);
    if (!index) {
        return index.error();
    }
    doc::BodyModel& body = context.scene.bodies[*index];
    if (!std::holds_alternative<doc::PolygonShape>(body.shape) ||
        (body.parts && !body.parts->empty())) {
        return refuse("Το σώμα δεν είναι πολύγωνο.");
    }
    // Both limits are allowed: 3 and 64 corners pass, 2 and 65 are refused.
    if (polygon->vertices.size() < 3 || polygon->vertices.size() > max_polygon_corners) {
        return refuse("Ένα πολύγωνο έχει από 3 έως " + std::to_string(max_polygon_corners) +
                      " γωνίες.");
    }
    std::vector<doc::Vector2> corners;
    // The vertices are stored as given, without to_local, so the request must supply them in the
    // body's own axes. The body's position and angle stay as they are.
    for (XY v : polygon->vertices) {
        corners.push_back({static_cast<float>(v.x), static_cast<float>(v.y)});
    }
    if (sides_cross(corners)) {
        return refuse("Οι πλευρές δεν πρέπει να τέμνονται.");
    }
    body.shape = doc::PolygonShape{std::move(corners)};
    body.strip.reset();
    // A centre of mass or inertia set by hand belonged to the old corners and would otherwise
    // carry over to an outline it does not fit.
    body.custom_center_of_mass.reset();
    body.custom_inertia.reset();
    return {};
}

Status apply_make_polygon(const rapidjson::Value& value, EditContext& context) {
    // The value of this key is a bare body index, not an object with a "body" member.
    auto target = doc::read_record<std::int64_t>(value);
    if (!target) {
        return Error{ErrorCode::Unreadable, "makePolygon: " + target.error().message};
    }
    auto index = body_index(context.scene, *target);
    if (!index) {
        return index.error();
    }
    doc::BodyModel& body = context.scene.bodies[*index];
    const auto* box = std::get_if<doc::RectangleShape>(&body.shape);
    if (box == nullptr || (body.parts && !body.parts->empty())) {
        return refuse("Μόνο ένα κουτί γίνεται πολύγωνο.");
    }
    // Both halves are read before the assignment below, which destroys the rectangle that `box`
    // points into. The corners trace the same outline, so the body's frame and its other
    // properties can stay.
    const float hx = box->width / 2;
    const float hy = box->height / 2;
    body.shape = doc::PolygonShape{{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}};
    return {};
}

// ---- drawn shapes --------------------------------------------------------------------------

/// A freehand stroke is simplified to this much by default, m.
constexpr double default_freehand_tolerance_m = 0.02;

/// A freehand stroke is closed when its ends are at most this fraction of its extent apart.
constexpr double closing_gap_fraction = 0.2;

double distance_to_segment(PlanePoint p, PlanePoint a, PlanePoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the place along the segment nearest to p, held to its ends. For (0, 0) to (4, 0) and p
    // = (7, 4), t is 28 / 16 = 1.75, clamped to 1, and the distance is 5. A segment of no length
    // uses its start point.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Douglas-Peucker: keeps the points that stray more than `tolerance` from the chord.
void simplify(const std::vector<PlanePoint>& p, std::size_t first, std::size_t last,
              double tolerance, std::vector<bool>& keep) {
    std::size_t worst = first;
    double worst_distance = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double d = distance_to_segment(p[i], p[first], p[last]);
        if (d > worst_distance) {
            worst_distance = d;
            worst = i;
        }
    }
    // A point exactly at the tolerance is dropped. `worst` lies strictly between first and last
    // here, so both halves are shorter and the recursion ends. The run's two ends are not marked
    // here: the caller has to keep them.
    if (worst_distance > tolerance) {
        keep[worst] = true;
        simplify(p, first, worst, tolerance, keep);
        simplify(p, worst, last, tolerance, keep);
    }
}

std::vector<PlanePoint> simplified(const std::vector<PlanePoint>& p, double tolerance) {
    // The point farthest from the first splits the closed stroke into two open runs.
    std::size_t far = 0;
    // Without this split the chord would run from the first point to itself and have no direction.
    // p must not be empty.
    double far_distance = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double d = std::hypot(p[i].x - p[0].x, p[i].y - p[0].y);
        if (d > far_distance) {
            far_distance = d;
            far = i;
        }
    }
    std::vector<PlanePoint> loop = p;
    // Repeating the first point lets the second run close the loop from the far point back to the
    // start. The output loop stops one short of the end so that the start is not given twice.
    loop.push_back(p[0]);
    std::vector<bool> keep(loop.size(), false);
    keep[0] = keep[far] = true;
    simplify(loop, 0, far, tolerance, keep);
    simplify(loop, far, loop.size() - 1, tolerance, keep);
    std::vector<PlanePoint> out;
    for (std::size_t i = 0; i + 1 < loop.size(); ++i) {
        if (keep[i]) {
            out.push_back(loop[i]);
        }
    }
    return out;
}

// Gives identity and looks only. The caller still has to set the position and the shape before the
// body goes into the scene.
doc::BodyModel drawn_body(const std::string& name) {
    doc::BodyModel body;
    body.id = new_unique_id();
    body.name = name;
    body.type = doc::BodyType::Dynamic;
    body.style.fill_color = {0.20f, 0.45f, 0.85f, 1};
    body.style.stroke_color = {0.12f, 0.27f, 0.51f, 1};
    body.style.stroke_width = 1;
    return body;
}

Status apply_add_shape(const rapidjson::Value& value, EditContext& context) {
    auto shape = payload<AddShapePayload>(value, "addShape");
    if (!shape) {
        return shape.error();
    }
    doc::SceneModel& scene = context.scene;
    if (shape->name.empty()) {
        return refuse("A body needs a name.");
    }
    // The comparison is exact, so "Box" and "box" are different names. The name is refused here,
    // not numbered as it is for the pieces of a cut.
    if (name_taken(scene, shape->name)) {
        return refuse("A body named '" + shape->name + "' already exists.");
    }
    std::vector<PlanePoint> points;
    for (XY p : shape->points) {
        points.push_back(plane(p));
    }
    const bool freehand = shape->freehand.value_or(false);
    // A stroke of fewer than three points skips this block, which reads points[0], and is refused
    // by the corner count below.
    if (freehand && points.size() >= 3) {
        const double tolerance = shape->tolerance.value_or(default_freehand_tolerance_m);
        if (!(tolerance > 0 && tolerance <= clip_reach_m)) {
            return refuse("The tolerance must be a positive number of metres.");
        }
        double lo_x = points[0].x;
        double lo_y = points[0].y;
        double hi_x = lo_x;
        double hi_y = lo_y;
        for (PlanePoint p : points) {
            lo_x = std::min(lo_x, p.x);
            lo_y = std::min(lo_y, p.y);
            hi_x = std::max(hi_x, p.x);
            hi_y = std::max(hi_y, p.y);
        }
        const double extent = std::hypot(hi_x - lo_x, hi_y - lo_y);
        const PlanePoint first = points.front();
        const PlanePoint last = points.back();
        // The permitted gap grows with the drawing: a stroke 5 m across may stay open by 1 m. For
        // one 0.1 m across at the default tolerance, a fifth would be 0.02 m, so twice the
        // tolerance, 0.04 m, applies instead.
        if (std::hypot(last.x - first.x, last.y - first.y) >
            std::max(closing_gap_fraction * extent, 2 * tolerance)) {
            return refuse("Draw a closed outline.");
        }
        // Simplifying comes before the corner limit, so a stroke of hundreds of samples is
        // accepted if 64 corners or fewer remain.
        points = simplified(points, tolerance);
    }
    if (points.size() < 3) {
        return refuse("A shape needs three corners or more.");
    }
    if (points.size() > max_polygon_corners) {
        return refuse("Ένα πολύγωνο έχει από 3 έως " + std::to_string(max_polygon_corners) +
                      " γωνίες.");
    }
    const Region region{points, {}};
    // Catches points that lie almost on one line, before the centroid of an outline with hardly
    // any area is taken.
    if (area_of(region) <= corner_weld_m * corner_weld_m) {
        return refuse("Draw a closed outline.");
    }
    doc::BodyModel body = drawn_body(shape->name);
    const PlanePoint centre = centroid_of(region);
    // The position must be set before the corners are converted, because to_local measures from
    // it. It is already rounded to float then, so the corners make up for that rounding.
    body.transform.position = {static_cast<float>(centre.x), static_cast<float>(centre.y)};
    std::vector<doc::Vector2> corners;
    for (PlanePoint p : points) {
        corners.push_back(to_local(body, p));
    }
    // The winding is measured on the scene points but holds for the local corners too, as moving
    // an outline does not change its sense. Stored corners thus run counter-clockwise.
    if (signed_area(points) < 0) {
        std::reverse(corners.begin(), corners.end());
    }
    if (sides_cross(corners)) {
        return refuse("The sides of the shape must not cross.");
    }
    body.shape = doc::PolygonShape{std::move(corners)};
    // The id is recorded first, because the next line moves the body away.
    context.made.push_back(body.id);
    scene.bodies.push_back(std::move(body));
    return {};
}

using ShapeApplier = Status (*)(const rapidjson::Value& value, EditContext& context);

// Ties a request key to the function that handles it. A new kind of edit needs an applier with
// this signature and an entry at the right place in the table below.
struct ShapeKey {
    const char* key;
    ShapeApplier apply;
};

/// The keys in the order they apply when a request carries several: a new shape first, then
/// the changes of single bodies, and the cut, which may split any body, last.
constexpr ShapeKey shape_keys[] = {
    {"addShape", apply_add_shape},
    {"makePolygon", apply_make_polygon},
    {"polygon", apply_polygon},
    {"roundCorners", apply_round_corners},
    {"mirror", apply_mirror},
    {"combine", apply_combine},
    {"cut", apply_cut},
};

} // namespace

// The request must be a JSON object. Indices refer to the scene as earlier keys left it: with
// three bodies, addShape appends number 3, and roundCorners in the same request can name it as
// body 3. The keys that take indices run no later than combine, the one that removes bodies, so
// none of them meets shifted numbers.
Status apply_shape_edits(const rapidjson::Value& request, EditContext& context) {
    for (const ShapeKey& k : shape_keys) {
        if (const rapidjson::Value* value = key_of(request, k.key)) {
            if (Status s = k.apply(*value, context); !s) {
                return s;
            }
        }
    }
    return {};
}

} // namespace vt::editing
