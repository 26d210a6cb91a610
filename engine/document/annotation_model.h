#pragma once

#include "document/values.h"

#include <string>

namespace vt::doc {

/// A text label on the canvas; a part in braces is a formula shown by its current value.
struct AnnotationModel {
    UniqueID id;
    std::string text;
    Vector2 position; ///< m, scene coordinates
    float font_size = 0;
    Color color;
    float anchor_x = 0; ///< stored layout value, written back unchanged
    float anchor_y = 0; ///< stored layout value, written back unchanged
};

template <class Io>
void describe(Io& io, AnnotationModel& a) {
    io.member("anchorX", a.anchor_x);
    io.member("anchorY", a.anchor_y);
    io.member("color", a.color);
    io.member("fontSize", a.font_size);
    io.member("id", a.id);
    io.member("position", a.position);
    io.member("text", a.text);
}

} // namespace vt::doc
