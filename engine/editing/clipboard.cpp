/*
 * Turns chosen bodies and what is attached to them into a text, and turns such a text back into
 * new bodies in a scene. Copying is generous: it takes a connection when either of its bodies is
 * chosen. Pasting then decides what can stand on its own. It gives the bodies new ids first and
 * records old id to new id, and connections, gears, forces and points are rewired through those
 * maps or left out. The order of these passes therefore matters.
 */
#include "editing/clipboard.h"

#include "base/unique_id.h"
#include "document/json_codec.h"
#include "editing/part_payload.h"
#include "formula/formula_text.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace vt::editing {

namespace {

// One message for a clipboard that is missing, unreadable or without bodies, so the three cases
// look the same to the user.
constexpr std::string_view nothing_to_paste = "Δεν υπάρχει κάτι για επικόλληση.";

struct CopyRequest {
    // Positions in the scene's list of bodies, not ids. They are signed so that a negative one can
    // be read and then skipped.
    std::vector<std::int64_t> bodies;
};

template <class Io>
void describe(Io& io, CopyRequest& r) {
    io.member("bodies", r.bodies);
}

// All three are optional, so a request without a clipboard still reads and gets its own refusal
// instead of a reader's error.
struct PasteRequest {
    std::optional<std::string> clipboard;
    std::optional<EditPoint> offset;
    std::optional<EditPoint> at;
};

template <class Io>
void describe(Io& io, PasteRequest& p) {
    io.optional("at", p.at);
    io.optional("clipboard", p.clipboard);
    io.optional("offset", p.offset);
}

// Where a pasted copy lands when the request does not say: beside the original, not on it.
constexpr EditPoint default_offset{0.5f, 0.5f};

// The sum is made in double and narrowed once, to the float precision the document stores.
doc::Vector2 shifted(doc::Vector2 p, double dx, double dy) {
    return {static_cast<float>(p.x + dx), static_cast<float>(p.y + dy)};
}

// Names already in use, and the next free one for a name: "Ball", then "Ball 2", "Ball 3" ….
class Names {
public:
    // Works for any list of records, with `name` picking the text out of each. The names are
    // copied, so the list may grow afterwards.
    template <class Range, class Name>
    Names(const Range& records, Name name) {
        for (const auto& r : records) {
            used_.insert(name(r));
        }
    }

    // A free name comes back unchanged. Otherwise the number is added to the whole given name:
    // with "Ball" and "Ball 2" in use, "Ball" becomes "Ball 3", but "Ball 2" becomes "Ball 2 2".
    // The result is recorded at once, so two records pasted together cannot get the same name.
    std::string fresh(const std::string& name, bool spaced) {
        std::string candidate = name;
        for (int n = 2; used_.contains(candidate); ++n) {
            candidate = name + (spaced ? " " : "") + std::to_string(n);
        }
        used_.insert(candidate);
        return candidate;
    }

private:
    std::set<std::string> used_;
};

// A one-letter name takes its number without a space ("F2", "Κ2"); a longer one with it.
bool spaced(std::string_view name) {
    // Counts characters, not bytes: the Greek "Κ" takes two bytes in UTF-8 but is one letter.
    return formula::count_chars(name, name.size()) > 1;
}

} // namespace

Result<std::string> copy_bodies(const doc::SceneModel& scene, std::string_view request) {
    Result<CopyRequest> read = doc::read_record_text<CopyRequest>(request);
    if (!read) {
        return refuse("Δεν διαβάστηκε.");
    }
    Clipboard clipboard;
    std::set<doc::UniqueID> chosen;
    for (std::int64_t index : read->bodies) {
        if (!in_range(index, scene.bodies.size())) {
            continue;
        }
        const doc::BodyModel& body = scene.bodies[static_cast<std::size_t>(index)];
        // The insertion succeeds only the first time an id appears, so a repeated index adds
        // nothing and the order of first mention is kept.
        if (chosen.insert(body.id).second) {
            clipboard.bodies.push_back(body);
        }
    }
    if (clipboard.bodies.empty()) {
        return refuse("Δεν επιλέχθηκε σώμα.");
    }
    for (const doc::JointModel& joint : scene.joints) {
        // One chosen end is enough here, so the text may hold a connection whose other body is
        // absent from it. `apply_paste` drops those.
        if (chosen.contains(joint.body_a) || chosen.contains(joint.body_b)) {
            clipboard.joints.push_back(joint);
        }
    }
    for (const doc::ForceModel& force : scene.forces) {
        if (chosen.contains(force.body)) {
            clipboard.forces.push_back(force);
        }
    }
    for (const doc::BodyPoint& point : scene.points) {
        if (chosen.contains(point.body)) {
            clipboard.points.push_back(point);
        }
    }
    return doc::write_record(clipboard);
}

Status apply_paste(const rapidjson::Value& request, EditContext& context) {
    const rapidjson::Value* payload = payload_of(request, "paste");
    // Without a `paste` key there is nothing to do, which counts as success.
    if (payload == nullptr) {
        return {};
    }
    Result<PasteRequest> given = read_payload<PasteRequest>(*payload, "paste");
    if (!given) {
        return given.error();
    }
    if (!given->clipboard) {
        return refuse(std::string(nothing_to_paste));
    }
    Result<Clipboard> read = doc::read_record_text<Clipboard>(*given->clipboard);
    if (!read || read->bodies.empty()) {
        return refuse(std::string(nothing_to_paste));
    }
    Clipboard& clip = *read;
    // Every refusal lies above this point. Nothing below returns an error, so a refused paste
    // leaves the scene as it was.
    doc::SceneModel& scene = context.scene;

    // Where the copy goes: its centre to `at`, then `offset`.
    double dx = 0;
    double dy = 0;
    if (given->at) {
        double cx = 0;
        double cy = 0;
        // The centre is the plain mean of the body positions, regardless of mass. For bodies at
        // (1, 2) and (3, 2) and `at` = (0, 5) it is (2, 2), so the shift is (-2, 3). The division
        // is sound because an empty clipboard has already been refused.
        for (const doc::BodyModel& b : clip.bodies) {
            cx += b.transform.position.x;
            cy += b.transform.position.y;
        }
        const auto n = static_cast<double>(clip.bodies.size());
        dx = given->at->x - cx / n;
        dy = given->at->y - cy / n;
    }
    const EditPoint offset = given->offset.value_or(given->at ? EditPoint{} : default_offset);
    dx += offset.x;
    dy += offset.y;

    // Ids are random; one already in the document (or given twice) is drawn again.
    std::set<doc::UniqueID> ids;
    for (const doc::BodyModel& b : scene.bodies) {
        ids.insert(b.id);
    }
    for (const doc::JointModel& j : scene.joints) {
        ids.insert(j.id);
    }
    for (const doc::ForceModel& f : scene.forces) {
        ids.insert(f.id);
    }
    for (const doc::BodyPoint& p : scene.points) {
        ids.insert(p.id);
    }
    const auto fresh_id = [&] {
        std::string id = new_unique_id();
        // The insertion both tests the id and reserves it, so later draws in the same paste cannot
        // repeat it.
        while (!ids.insert(id).second) {
            id = new_unique_id();
        }
        return id;
    };

    Names body_names(scene.bodies, [](const doc::BodyModel& b) { return b.name; });
    std::map<doc::UniqueID, doc::UniqueID> new_body;
    std::vector<doc::BodyModel> bodies;
    for (doc::BodyModel& body : clip.bodies) {
        if (new_body.contains(body.id)) {
            continue; // a body given twice is pasted once
        }
        const doc::UniqueID id = fresh_id();
        // The old id must be recorded before the next line overwrites it; connections, forces and
        // points still refer to the body by that old id.
        new_body[body.id] = id;
        body.id = id;
        body.name = body_names.fresh(body.name, true);
        body.transform.position = shifted(body.transform.position, dx, dy);
        bodies.push_back(std::move(body));
    }

    Names joint_names(scene.joints, [](const doc::JointModel& j) { return j.name; });
    std::map<doc::UniqueID, doc::UniqueID> new_joint;
    std::vector<doc::JointModel> joints;
    for (doc::JointModel& joint : clip.joints) {
        const auto a = new_body.find(joint.body_a);
        const auto b = new_body.find(joint.body_b);
        // The last condition also drops a connection listed twice in the clipboard.
        if (a == new_body.end() || b == new_body.end() || new_joint.contains(joint.id)) {
            continue; // its other body stays behind, and so does the connection
        }
        const doc::UniqueID id = fresh_id();
        new_joint[joint.id] = id;
        joint.id = id;
        joint.name = joint_names.fresh(joint.name, true);
        joint.body_a = a->second;
        joint.body_b = b->second;
        joint.anchor_a = shifted(joint.anchor_a, dx, dy);
        joint.anchor_b = shifted(joint.anchor_b, dx, dy);
        if (joint.pulley_center) {
            joint.pulley_center = shifted(*joint.pulley_center, dx, dy);
        }
        joints.push_back(std::move(joint));
    }
    // Gears couple two pasted connections, or are left behind.
    std::erase_if(joints, [&](doc::JointModel& joint) {
        // This needs a pass of its own, after all new connection ids are known, because a gear may
        // be listed before the connections it couples. An unset coupling is left alone; one whose
        // connection was not pasted removes the gear.
        for (std::optional<doc::UniqueID>* coupled : {&joint.gear_joint_a, &joint.gear_joint_b}) {
            if (!*coupled) {
                continue;
            }
            const auto found = new_joint.find(**coupled);
            if (found == new_joint.end()) {
                return true;
            }
            *coupled = found->second;
        }
        return false;
    });

    Names force_names(scene.forces, [](const doc::ForceModel& f) { return f.name; });
    for (doc::ForceModel& force : clip.forces) {
        const auto body = new_body.find(force.body);
        if (body == new_body.end()) {
            continue;
        }
        force.id = fresh_id();
        // "F" becomes "F2" when taken, while "Fg" becomes "Fg 2".
        force.name = force_names.fresh(force.name, spaced(force.name));
        force.body = body->second;
        force.point = shifted(force.point, dx, dy);
        scene.forces.push_back(std::move(force));
    }

    Names point_names(scene.points, [](const doc::BodyPoint& p) { return p.name; });
    for (doc::BodyPoint& point : clip.points) {
        const auto body = new_body.find(point.body);
        if (body == new_body.end()) {
            continue;
        }
        point.id = fresh_id();
        point.name = point_names.fresh(point.name, spaced(point.name));
        point.body = body->second; // `local` is in the body's own axes and moves with it
        scene.points.push_back(std::move(point));
    }

    for (doc::BodyModel& body : bodies) {
        // The id has to be read before the body is moved into the scene on the next line.
        context.made.push_back(body.id);
        scene.bodies.push_back(std::move(body));
    }
    for (doc::JointModel& joint : joints) {
        scene.joints.push_back(std::move(joint));
    }
    return {};
}

} // namespace vt::editing
