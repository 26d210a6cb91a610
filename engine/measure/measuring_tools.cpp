/*
 * Converts measuring points between two forms: the stored one, in a body's own axes or in scene
 * coordinates, and the one seen with the bodies at given poses. A caller builds the poses with
 * body_poses, may lay its own over them with take_poses, then passes them to measures_json to read
 * the tools or to edit_measuring_tools to lay and lift them. read_point takes a stored point to
 * the scene and placed goes the other way, so a change to one needs the matching change to the
 * other. The scene is only read; an edit returns changed copies of its lists.
 */
#include "measure/measuring_tools.h"

#include "base/unique_id.h"
#include "document/json_codec.h"
#include "document/json_writer.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace vt {

namespace {

// An arm this short has no direction, and its angle reads 0.
constexpr double shortest_arm_m = 1e-9;
constexpr double degrees_per_radian = 180 / std::numbers::pi;

struct Point {
    double x = 0;
    double y = 0;
};

using BodyIndex = std::unordered_map<std::string_view, std::size_t>;

// The keys are views into the bodies' own id strings, so the index must not outlive the scene or a
// change to its body list. With a duplicate id, emplace keeps the first body.
BodyIndex index_of(const doc::SceneModel& scene) {
    BodyIndex index;
    index.reserve(scene.bodies.size());
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        index.emplace(scene.bodies[i].id, i);
    }
    return index;
}

// Where a stored point stands at the poses: a point on a body turns and moves with it; a scene
// point, or one whose body is gone, stays where it is.
Point read_point(doc::Vector2 stored, const std::optional<doc::UniqueID>& body,
                 const BodyIndex& index, const std::vector<BodyPose>& poses) {
    const Point p{stored.x, stored.y};
    if (!body) {
        return p;
    }
    auto it = index.find(*body);
    // A body can be in the scene yet lie past the end of a shorter pose list; its point is then
    // read as a scene point too.
    if (it == index.end() || it->second >= poses.size()) {
        return p;
    }
    const BodyPose& pose = poses[it->second];
    const double c = std::cos(pose.angle);
    const double s = std::sin(pose.angle);
    // Turns the stored point by the body's angle, then shifts it by the body's origin. With a pose
    // at (2, 1) turned 90°, the stored point (2, 0) gives x = 2 + 2·0 − 0·1 = 2 and y = 1 + 2·1 +
    // 0·0 = 3.
    return {pose.x + p.x * c - p.y * s, pose.y + p.x * s + p.y * c};
}

// An end that names a body the scene lacks counts as unattached, which agrees with read_point
// leaving such a point in place.
bool attached(const std::optional<doc::UniqueID>& body, const BodyIndex& index) {
    return body && index.contains(*body);
}

void write_point(doc::JsonWriter& out, std::string_view key, Point p) {
    out.key(key);
    out.begin_array();
    out.number(p.x);
    out.number(p.y);
    out.end_array();
}

// The flags carry no names, so a caller passes them in the same order as the points it has just
// written.
void write_flags(doc::JsonWriter& out, std::initializer_list<bool> flags) {
    out.key("fixed");
    out.begin_array();
    for (bool f : flags) {
        out.boolean(f);
    }
    out.end_array();
}

// The smallest n ≥ 1 for which no label of `list` is `stem` followed by n.
template <class T>
std::string next_label(const std::vector<T>& list, std::string_view stem) {
    // The loop ends because a list of k items can take at most k labels, so some n up to k + 1 is
    // free. Gaps are filled: with "Ruler 1" and "Ruler 3" present, the result is "Ruler 2".
    for (std::size_t n = 1;; ++n) {
        std::string label(stem);
        label.append(std::to_string(n));
        bool taken = false;
        for (const T& item : list) {
            taken = taken || item.label == label;
        }
        if (!taken) {
            return label;
        }
    }
}

// One end of a request: a scene point, and the body it is laid on when that is a body of the
// scene.
struct End {
    Point point;
    std::optional<std::size_t> body;
};

Error unreadable(std::string_view what) {
    std::string message("The measuring request does not read: ");
    message.append(what);
    return Error{ErrorCode::Unreadable, message};
}

// A malformed end fails the whole request, but a numeric body index that fits no body only drops
// the attachment. The point is in scene coordinates either way; placed converts it later.
Result<End> read_end(const rapidjson::Value& value, std::size_t bodies) {
    if (!value.IsObject()) {
        return unreadable("each end is an object with a point");
    }
    auto point = value.FindMember("point");
    if (point == value.MemberEnd() || !point->value.IsArray() || point->value.Size() != 2 ||
        !point->value[0].IsNumber() || !point->value[1].IsNumber()) {
        return unreadable("each end's point is [x, y]");
    }
    End end{{point->value[0].GetDouble(), point->value[1].GetDouble()}, std::nullopt};
    // Stops a non-finite coordinate before it can reach the stored tools or the trigonometry in
    // placed.
    if (!std::isfinite(end.point.x) || !std::isfinite(end.point.y)) {
        return unreadable("each end's point is [x, y]");
    }
    auto body = value.FindMember("body");
    if (body != value.MemberEnd() && !body->value.IsNull()) {
        if (!body->value.IsNumber()) {
            return unreadable("an end's body is an index");
        }
        const double index = body->value.GetDouble();
        // The range is checked on the double, before the cast, because casting a negative or too
        // large value to size_t is undefined. With two bodies, 1 and 1.0 are accepted, while −1,
        // 1.5 and 2 leave the end on the scene.
        if (index >= 0 && index < static_cast<double>(bodies) && index == std::floor(index)) {
            end.body = static_cast<std::size_t>(index);
        }
    }
    return end;
}

// The ends of a `ruler` or `protractor` list; an absent member is no ends at all.
Result<std::vector<End>> read_ends(const rapidjson::Value& request, const char* key,
                                   std::size_t bodies) {
    std::vector<End> ends;
    auto list = request.FindMember(key);
    if (list == request.MemberEnd() || list->value.IsNull()) {
        return ends;
    }
    if (!list->value.IsArray()) {
        return unreadable(std::string(key) + " is a list of ends");
    }
    // The length of the list is not judged here; edit_measuring_tools does that. The ends are
    // still all read, so one bad end is an error even in a list whose length would be ignored.
    for (const rapidjson::Value& v : list->value.GetArray()) {
        Result<End> end = read_end(v, bodies);
        if (!end) {
            return end.error();
        }
        ends.push_back(*end);
    }
    return ends;
}

// An index to remove: absent is none; a number that is no index of the list is none too.
Result<std::optional<std::size_t>> read_index(const rapidjson::Value& request, const char* key,
                                              std::size_t size) {
    // There are three outcomes: an error for a member that is not a number, an empty optional for
    // nothing to remove, and an index below `size` that can be used for erasing without another
    // check.
    auto member = request.FindMember(key);
    if (member == request.MemberEnd() || member->value.IsNull()) {
        return std::optional<std::size_t>{};
    }
    if (!member->value.IsNumber()) {
        return unreadable(std::string(key) + " is an index");
    }
    const double index = member->value.GetDouble();
    if (index >= 0 && index < static_cast<double>(size) && index == std::floor(index)) {
        return std::optional(static_cast<std::size_t>(index));
    }
    return std::optional<std::size_t>{};
}

// The stored form of an end: in its body's own axes at its present pose, or the scene point.
std::pair<doc::Vector2, std::optional<doc::UniqueID>>
placed(const End& end, const doc::SceneModel& scene, const std::vector<BodyPose>& poses) {
    // An end without a body, or with one that has no pose, is stored as a plain scene point with
    // no body id, so it will not follow anything.
    if (!end.body || *end.body >= poses.size()) {
        return {{static_cast<float>(end.point.x), static_cast<float>(end.point.y)}, std::nullopt};
    }
    const BodyPose& pose = poses[*end.body];
    const double dx = end.point.x - pose.x;
    const double dy = end.point.y - pose.y;
    const double c = std::cos(pose.angle);
    const double s = std::sin(pose.angle);
    // The inverse of read_point: subtract the body's origin, then turn by the negative angle. For
    // the point (2, 3) on a body at (2, 1) turned 90°, dx = 0 and dy = 2, which gives (0·0 + 2·1,
    // −0·1 + 2·0) = (2, 0). The arithmetic is in double and only the result is narrowed to float.
    return {{static_cast<float>(dx * c + dy * s), static_cast<float>(-dx * s + dy * c)},
            scene.bodies[*end.body].id};
}

} // namespace

// Starts from the document's placement and overwrites it with what the frame holds, so the result
// has one entry per scene body whatever the frame contains. Other functions here rely on that by
// using a body's index as its pose index.
std::vector<BodyPose> body_poses(const doc::SceneModel& scene, const PhysicsSnapshot* frame) {
    std::vector<BodyPose> poses;
    poses.reserve(scene.bodies.size());
    for (const doc::BodyModel& b : scene.bodies) {
        poses.push_back({b.transform.position.x, b.transform.position.y, b.transform.angle});
    }
    if (frame == nullptr) {
        return poses;
    }
    const BodyIndex index = index_of(scene);
    for (std::size_t i = 0; i < frame->bodies.size(); ++i) {
        const BodySnapshot& b = frame->bodies[i];
        // A frame lists its bodies in document order, so the position is tried first.
        std::size_t at = i;
        // The id is compared as well, since the frame and the scene may list different bodies. If
        // the frame holds A, B, C and the scene A, C, then B matches nothing and is skipped, and
        // C, at 2 in the frame, is found by id at 1.
        if (at >= scene.bodies.size() || scene.bodies[at].id != b.id) {
            auto it = index.find(b.id);
            if (it == index.end()) {
                continue;
            }
            at = it->second;
        }
        poses[at] = {b.transform.position.x, b.transform.position.y, b.transform.angle};
    }
    return poses;
}

void take_poses(std::string_view text, std::vector<BodyPose>& poses) {
    std::string copy(text);
    rapidjson::Document document;
    if (!doc::parse_json(copy, document) || !document.IsArray()) {
        return;
    }
    const auto values = document.GetArray();
    // Stops at the last complete triple or the last pose, whichever comes first. With five numbers
    // and two bodies, the first takes values 0 to 2; the second would need value 5, so it keeps
    // its pose.
    for (std::size_t i = 0; i < poses.size() && 3 * i + 2 < values.Size(); ++i) {
        const rapidjson::Value& x = values[static_cast<rapidjson::SizeType>(3 * i)];
        const rapidjson::Value& y = values[static_cast<rapidjson::SizeType>(3 * i + 1)];
        const rapidjson::Value& a = values[static_cast<rapidjson::SizeType>(3 * i + 2)];
        // A null marks a body the caller has no pose for. Only that triple is passed over; later
        // bodies still take theirs.
        if (!x.IsNumber() || !y.IsNumber() || !a.IsNumber()) {
            continue;
        }
        const BodyPose pose{x.GetDouble(), y.GetDouble(), a.GetDouble()};
        // The three values are taken together or not at all, so a pose never mixes old and new
        // parts.
        if (std::isfinite(pose.x) && std::isfinite(pose.y) && std::isfinite(pose.angle)) {
            poses[i] = pose;
        }
    }
}

std::string measures_json(const doc::SceneModel& scene, const std::vector<BodyPose>& poses) {
    const BodyIndex index = index_of(scene);
    doc::JsonWriter out;
    out.begin_object();
    out.key("rulers");
    out.begin_array();
    for (const doc::RulerMeasurement& r : scene.rulers) {
        const Point start = read_point(r.start_point, r.start_body, index, poses);
        const Point end = read_point(r.end_point, r.end_body, index, poses);
        const double dx = end.x - start.x;
        const double dy = end.y - start.y;
        out.begin_object();
        out.key("label");
        out.string(r.label);
        write_point(out, "start", start);
        write_point(out, "end", end);
        out.key("length");
        // Length and angle come from the ends as they stand at the poses, not from the stored
        // points, so a ruler between two moving bodies changes with them.
        out.number(std::hypot(dx, dy));
        out.key("dx");
        out.number(dx);
        out.key("dy");
        out.number(dy);
        out.key("angle");
        // The direction from start to end, from −180 to 180 degrees, counted from the +x axis.
        // Swapping the ends turns it by half a turn. For coinciding ends atan2(0, 0) gives 0.
        out.number(std::atan2(dy, dx) * degrees_per_radian);
        write_flags(out, {attached(r.start_body, index), attached(r.end_body, index)});
        out.end_object();
    }
    out.end_array();
    out.key("protractors");
    out.begin_array();
    for (const doc::ProtractorMeasurement& p : scene.protractors) {
        const Point vertex = read_point(p.vertex, p.vertex_body, index, poses);
        const Point a = read_point(p.point_a, p.a_body, index, poses);
        const Point b = read_point(p.point_b, p.b_body, index, poses);
        const Point u{a.x - vertex.x, a.y - vertex.y};
        const Point w{b.x - vertex.x, b.y - vertex.y};
        double degrees = 0;
        if (std::hypot(u.x, u.y) > shortest_arm_m && std::hypot(w.x, w.y) > shortest_arm_m) {
            // The absolute cross product makes the angle unsigned, from 0 to 180, so swapping a
            // and b changes nothing. For u = (1, 0) and w = (0, 2) the cross product is 2 and the
            // dot product 0, giving 90; w = (0, −2) gives 90 as well. Unlike acos of a normalised
            // dot product, atan2 needs no clamping and stays accurate near 0 and 180.
            degrees = std::atan2(std::abs(u.x * w.y - u.y * w.x), u.x * w.x + u.y * w.y) *
                      degrees_per_radian;
        }
        out.begin_object();
        out.key("label");
        out.string(p.label);
        write_point(out, "vertex", vertex);
        write_point(out, "a", a);
        write_point(out, "b", b);
        out.key("degrees");
        out.number(degrees);
        write_flags(out, {attached(p.vertex_body, index), attached(p.a_body, index),
                          attached(p.b_body, index)});
        out.end_object();
    }
    out.end_array();
    out.end_object();
    return out.take();
}

Result<MeasuringTools> edit_measuring_tools(const doc::SceneModel& scene,
                                            const std::vector<BodyPose>& poses,
                                            std::string_view text) {
    std::string copy(text);
    rapidjson::Document request;
    if (!doc::parse_json(copy, request) || !request.IsObject()) {
        return unreadable("it is not a JSON object");
    }
    const std::size_t bodies = scene.bodies.size();
    // Both lists are read before anything is built, so a malformed protractor also stops the ruler
    // sent with it.
    Result<std::vector<End>> ruler = read_ends(request, "ruler", bodies);
    if (!ruler) {
        return ruler.error();
    }
    Result<std::vector<End>> protractor = read_ends(request, "protractor", bodies);
    if (!protractor) {
        return protractor.error();
    }
    // Edits go to copies, so an error return further down drops additions already made and leaves
    // the scene's lists as they were.
    MeasuringTools tools{scene.rulers, scene.protractors};
    if (ruler->size() == 2) {
        doc::RulerMeasurement r;
        r.id = new_unique_id();
        // The label is chosen against the list before the new ruler joins it, and removals come
        // later, so a label freed by this same request is not reused.
        r.label = next_label(tools.rulers, "Ruler ");
        std::tie(r.start_point, r.start_body) = placed((*ruler)[0], scene, poses);
        std::tie(r.end_point, r.end_body) = placed((*ruler)[1], scene, poses);
        tools.rulers.push_back(std::move(r));
    }
    if (protractor->size() == 3) {
        doc::ProtractorMeasurement p;
        p.id = new_unique_id();
        p.label = next_label(tools.protractors, "Angle ");
        // The order of the ends matters: the first is the vertex, the other two are the arms.
        std::tie(p.vertex, p.vertex_body) = placed((*protractor)[0], scene, poses);
        std::tie(p.point_a, p.a_body) = placed((*protractor)[1], scene, poses);
        std::tie(p.point_b, p.b_body) = placed((*protractor)[2], scene, poses);
        tools.protractors.push_back(std::move(p));
    }
    // The indices count in the lists as they stand after the additions.
    Result<std::optional<std::size_t>> ruler_gone =
        read_index(request, "removeRuler", tools.rulers.size());
    if (!ruler_gone) {
        return ruler_gone.error();
    }
    // This tests the inner optional; the Result itself was checked above. With one ruler in the
    // scene and one laid by this request, index 1 removes the new one.
    if (*ruler_gone) {
        tools.rulers.erase(tools.rulers.begin() + static_cast<std::ptrdiff_t>(**ruler_gone));
    }
    Result<std::optional<std::size_t>> protractor_gone =
        read_index(request, "removeProtractor", tools.protractors.size());
    if (!protractor_gone) {
        return protractor_gone.error();
    }
    if (*protractor_gone) {
        tools.protractors.erase(tools.protractors.begin() +
                                static_cast<std::ptrdiff_t>(**protractor_gone));
    }
    return tools;
}

} // namespace vt
