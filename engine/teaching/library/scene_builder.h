#pragma once

// The vocabulary the built-in scenes are written in. A template says what a teacher would put on
// the bench ("a 0.5 kg ball 5 m above the ground") and the builder fills in the document: ids,
// densities from masses, outlines, colours, the canvas places of meters and controls. Every text
// goes through the translation table on its way in, so a scene built while Greek is set is Greek
// throughout; formulas and conditions keep the English body names (the library's finishing step
// renames the bodies in the stop condition).

#include "document/scene_model.h"
#include "teaching/library/template_scene.h"
#include "teaching/translation_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::teaching {

/// Colours that read well on the canvas's light background.
namespace colors {
inline constexpr doc::Color red{0.86f, 0.24f, 0.20f, 1};
inline constexpr doc::Color blue{0.20f, 0.45f, 0.85f, 1};
inline constexpr doc::Color green{0.22f, 0.66f, 0.35f, 1};
inline constexpr doc::Color orange{0.96f, 0.58f, 0.12f, 1};
inline constexpr doc::Color purple{0.55f, 0.35f, 0.80f, 1};
inline constexpr doc::Color yellow{0.95f, 0.80f, 0.15f, 1};
inline constexpr doc::Color grey{0.55f, 0.57f, 0.60f, 1};
inline constexpr doc::Color dark{0.25f, 0.27f, 0.30f, 1};
inline constexpr doc::Color wood{0.72f, 0.52f, 0.32f, 1};
inline constexpr doc::Color ground{0.45f, 0.40f, 0.33f, 1};
inline constexpr doc::Color steel{0.62f, 0.66f, 0.72f, 1};
inline constexpr doc::Color text{0.15f, 0.15f, 0.18f, 1};
} // namespace colors

/// A solid ball. Its mass sets the density of the disc.
struct Ball {
    std::string_view name = "Ball";
    doc::Vector2 at{};              ///< m, centre
    float radius = 0.2f;            ///< m
    float mass = 0.5f;              ///< kg
    doc::Color color = colors::red; ///<
    doc::Vector2 velocity{};        ///< m/s at the start
    float elasticity = 0.5f;        ///< 0..1
    float friction = 0.3f;          ///< μk
    std::optional<doc::AirDrag> air_drag{};
};

/// A block (dynamic) or a fixed slab (`fixed`).
struct Box {
    std::string_view name = "Box";
    doc::Vector2 at{};   ///< m, centre
    float width = 0.5f;  ///< m
    float height = 0.5f; ///< m
    float mass = 2;      ///< kg; ignored when fixed
    float angle_deg = 0; ///< counter-clockwise
    doc::Color color = colors::blue;
    doc::Vector2 velocity{}; ///< m/s
    float elasticity = 0.1f;
    float friction = 0.3f;
    bool fixed = false;
};

/// The ground: a fixed slab whose top is at `top`, from `from` to `to`.
struct Floor {
    std::string_view name = "Ground";
    float top = 0;       ///< m
    float from = -15;    ///< m
    float to = 15;       ///< m
    float thickness = 1; ///< m
    float friction = 0.5f;
    float elasticity = 0.5f;
};

/// A fixed upright wall whose face towards the scene is at `x`.
struct Wall {
    std::string_view name = "Wall";
    float x = 0;            ///< m, the face
    float bottom = 0;       ///< m
    float height = 4;       ///< m
    float thickness = 0.4f; ///< m, away from the scene: to the right when `on_right`
    bool on_right = true;
    float elasticity = 0.5f;
};

/// A fixed ceiling whose underside is at `bottom`.
struct Ceiling {
    std::string_view name = "Ceiling";
    float bottom = 4;       ///< m
    float from = -3;        ///< m
    float to = 3;           ///< m
    float thickness = 0.3f; ///< m
};

/// A fixed wedge rising from its foot at `foot` to the right (or the left) at `angle_deg`.
struct Slope {
    std::string_view name = "Slope";
    doc::Vector2 foot{}; ///< m, the low corner
    float length = 4;    ///< m, along the horizontal
    float angle_deg = 30;
    bool rises_right = true;
    float friction = 0.3f;
    doc::Color color = colors::wood;
};

/// A cart: a flat bed on two wheels that turn freely on pins. The bed is the body named `name`.
struct Cart {
    std::string_view name = "Cart";
    doc::Vector2 at{};          ///< m, centre of the bed
    float width = 1.2f;         ///< m, of the bed
    float height = 0.2f;        ///< m, of the bed
    float mass = 2;             ///< kg, of the bed
    float wheel_radius = 0.15f; ///< m; the wheels hang under the bed's ends
    float wheel_mass = 0.2f;    ///< kg each
    doc::Color color = colors::blue;
    float speed = 0; ///< m/s along x at the start, wheels rolling with it
};

/// Where a connection holds each body: its body and a point of the scene at the start.
struct Anchor {
    doc::UniqueID body{};
    doc::Vector2 at{}; ///< m
};

struct Spring {
    std::string_view name = "Spring";
    Anchor a{};
    Anchor b{};
    float stiffness = 50;                  ///< N/m
    float damping = 0;                     ///< N·s/m
    std::optional<float> natural_length{}; ///< m; absent: the start distance of the anchors
};

/// A rope (slack allowed) or a rigid rod between two anchors; a rod left with the default name is
/// called "Rod".
struct Line {
    std::string_view name = "Rope";
    Anchor a{};
    Anchor b{};
    std::optional<float> length{}; ///< m; absent: the start distance of the anchors
};

/// A pin (free) or a motor turning body `b` about the point `at`, fixed in body `a`.
struct Pin {
    std::string_view name = "Pin";
    doc::UniqueID a{};
    doc::UniqueID b{};
    doc::Vector2 at{};                  ///< m
    std::optional<float> motor_speed{}; ///< rad/s: a motor when set
    float motor_torque = 100;           ///< N·m, the most the motor gives
};

/// A meter. Absent `at`: the next free place in the right-hand column.
struct Meter {
    std::optional<doc::UniqueID> body{}; ///< absent for a formula meter
    std::string_view quantity = "Speed"; ///< a catalogue name, or "Formula"
    std::string_view formula{};          ///< for "Formula"
    std::string_view label{};
    std::string_view unit{};
    std::string_view condition{}; ///< latch: the value when this first holds
    std::optional<doc::Vector2> at{};
};

/// A slider. Absent `at`: the next free place in the left-hand column.
struct Control {
    std::optional<doc::UniqueID> target{}; ///< a body, connection or variable; absent for gravity
    doc::ControlProperty property = doc::ControlProperty::Mass;
    float minimum = 0; ///< in the unit the control shows: μC for a charge, not C
    float maximum = 1; ///< in the unit the control shows
    std::string_view label{};
    std::optional<doc::Vector2> at{};
};

/// A prediction to check against the run.
struct Prediction {
    std::string_view question{};
    doc::UniqueID body{};
    std::string_view quantity = "Speed";
    doc::Statistic statistic = doc::Statistic::Maximum;
    std::optional<double> time{}; ///< s, for "valueAtTime"
    std::string_view unit{};
    double tolerance = 0.05; ///< relative
    std::string_view explanation{};
};

/// A text on the canvas; a part in braces is a formula shown by its value.
struct Label {
    std::string_view text{};
    doc::Vector2 at{}; ///< m
    float font_size = 16;
    doc::Color color = colors::text;
};

/// One part of the scene's circuit, drawn between two points of the canvas. Current is counted
/// from `a` to `b`, a part's voltage is V(a) − V(b), and a battery's + terminal is its `b` end.
struct CircuitPart {
    std::string_view name{};
    doc::CircuitKind kind = doc::WirePart{};
    doc::Vector2 a{};                        ///< m
    doc::Vector2 b{};                        ///< m
    std::optional<double> initial_voltage{}; ///< V, a charged capacitor
};

/// Wires along a path: one wire from each corner to the next, so that a circuit is drawn as on
/// the board, in straight runs that turn at right angles.
struct Wires {
    std::vector<doc::Vector2> path; ///< m
};

/// Builds one built-in scene. Names and texts are given in English and stored translated.
class SceneBuilder {
public:
    /// A new scene titled `title` (translated), with default world and view settings.
    SceneBuilder(const TranslationTable& table, std::string_view title);

    /// The text in the language in force.
    std::string text(std::string_view english) const;

    /// The one-line description and the learning objective of the scene's metadata.
    SceneBuilder& about(std::string_view description, std::string_view objective);

    doc::UniqueID add(const Ball& ball);
    doc::UniqueID add(const Box& box);
    doc::UniqueID add(const Floor& floor);
    doc::UniqueID add(const Wall& wall);
    doc::UniqueID add(const Ceiling& ceiling);
    doc::UniqueID add(const Slope& slope);
    doc::UniqueID add(const Cart& cart);
    doc::UniqueID add(const Spring& spring);
    doc::UniqueID rope(const Line& line);
    doc::UniqueID rod(const Line& line);
    doc::UniqueID add(const Pin& pin);
    doc::UniqueID add(const Meter& meter);
    doc::UniqueID add(const Control& control);
    doc::UniqueID add(const Label& label);
    /// A circuit part; its name is stored translated.
    doc::UniqueID add(const CircuitPart& part);
    /// The wires of `wires`, each named "Wire".
    void add(const Wires& wires);
    /// A scene variable that formulas read and a control may set.
    doc::UniqueID variable(std::string_view name, double value, std::string_view unit);
    /// The scene's exercise.
    SceneBuilder& exercise(const Prediction& prediction);

    /// The run pauses when `condition` (English body names) turns true.
    SceneBuilder& stop_when(std::string_view condition);
    /// The run ends after `seconds`.
    SceneBuilder& max_duration(double seconds);
    /// The graph the scene opens with: `x` across, one curve per (body, quantity).
    SceneBuilder& graph(std::string_view x, std::vector<GraphSeries> series);
    /// The scene point at the centre of the canvas.
    SceneBuilder& centre_view(doc::Vector2 at);

    /// The document itself, for what the vocabulary does not say (view switches, a body's
    /// vectors).
    doc::SceneModel& scene() { return scene_; }

    /// A body added before, by the id `add` answered; asserts that there is one.
    doc::BodyModel& body(const doc::UniqueID& id);

    /// The finished scene and its graph.
    TemplateScene take();

private:
    doc::UniqueID add_body(doc::BodyModel body);
    doc::UniqueID add_joint(doc::JointModel joint);

    const TranslationTable& table_;
    doc::SceneModel scene_;
    std::optional<TemplateGraph> graph_{};
    int meters_placed_ = 0;
    int controls_placed_ = 0;
};

} // namespace vt::teaching
