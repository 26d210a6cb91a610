/*
 * Reads and writes a body's outline as an object whose `type` names the form. Reading takes `type`
 * first, then passes over the same object again for the members of that form; writing goes the
 * other way and puts `type` last.
 */
#include "document/shape.h"

#include "document/json_codec.h"

namespace vt::doc {

namespace {

template <class Io>
void describe_form(Io& io, CircleShape& s) {
    io.member("radius", s.radius);
}

template <class Io>
void describe_form(Io& io, RectangleShape& s) {
    io.member("height", s.height);
    io.member("width", s.width);
}

template <class Io>
void describe_form(Io& io, PolygonShape& s) {
    io.member("vertices", s.vertices);
}

template <class Form>
bool read_form(ValueReader& in, Shape& out) {
    Form form;
    ObjectReader io(in.json(), in.context());
    describe_form(io, form);
    if (in.context().failed()) {
        return false;
    }
    // Assigned only after the form was read without error, so a failed reading leaves `out` as it
    // was.
    out = std::move(form);
    return true;
}

} // namespace

bool read_json(ValueReader& in, Shape& out) {
    if (!expect_object(in)) {
        return false;
    }
    std::string type;
    ObjectReader io(in.json(), in.context());
    io.member("type", type);
    // Without this a missing `type` would go on as an empty string and be reported as an unknown
    // shape.
    if (in.context().failed()) {
        return false;
    }
    if (type == "circle") {
        return read_form<CircleShape>(in, out);
    }
    if (type == "rectangle") {
        return read_form<RectangleShape>(in, out);
    }
    if (type == "polygon") {
        return read_form<PolygonShape>(in, out);
    }
    return in.fail("Unknown shape type: " + excerpt(type));
}

void write_json(JsonWriter& out, const Shape& shape) {
    // Indexed by the variant's alternative, so the order must match that of `Shape`.
    static constexpr const char* types[] = {"circle", "rectangle", "polygon"};
    out.begin_object();
    ObjectWriter io(out);
    std::visit(
        [&io](const auto& form) {
            // describe_form takes a changeable reference because reading shares it; the writer
            // does not alter the form.
            describe_form(io, const_cast<std::decay_t<decltype(form)>&>(form));
        },
        shape);
    std::string type = types[shape.index()];
    io.member("type", type);
    out.end_object();
}

} // namespace vt::doc
