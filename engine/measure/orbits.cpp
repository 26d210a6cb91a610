/*
 * Lists the closed orbits in a frame as JSON, leaving the orbital mechanics to attracted_bodies
 * and only filtering and writing here. Without a frame or with universal gravitation off, the
 * result is still a valid empty array.
 */
#include "measure/orbits.h"

#include "core/orbit_elements.h"
#include "document/json_writer.h"

namespace vt {

std::string orbits_json(const doc::SceneModel& scene, const PhysicsSnapshot* frame) {
    doc::JsonWriter out;
    out.begin_array();
    if (frame != nullptr && scene.world_settings.universal_gravitation) {
        const std::vector<std::optional<AttractedBody>> bodies = attracted_bodies(scene, *frame);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // Skipped bodies leave gaps in the numbering, so readers must use `body` and not the
            // position in this list.
            if (!bodies[i] || !bodies[i]->elements.closed()) {
                continue;
            }
            const AttractedBody& b = *bodies[i];
            out.begin_object();
            out.key("body");
            out.integer(static_cast<std::int64_t>(i));
            out.key("focus");
            out.begin_array();
            out.number(double{b.focus.x});
            out.number(double{b.focus.y});
            out.end_array();
            out.key("a");
            // Dereferenced unchecked, relying on the closed() test above.
            out.number(*b.elements.semi_major_axis);
            out.key("e");
            out.number(b.elements.eccentricity);
            out.key("periapsisAngle");
            out.number(b.elements.periapsis_angle);
            // The key is left out when there is no period.
            if (auto period = b.elements.period()) {
                out.key("period");
                out.number(*period);
            }
            out.end_object();
        }
    }
    out.end_array();
    return out.take();
}

} // namespace vt
