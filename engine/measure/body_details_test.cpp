/*
 * Installs small scenes into a lab and checks the rows and JSON that a body's panel gives for the
 * frame shown right after installing. The expected numbers are worked out by hand from the scene:
 * mass from radius and density, torque from weight and arm, orbit from charge, speed and field.
 * Rows are looked up by name, so their order matters only in the JSON test, which checks how the
 * text begins.
 */
#include "measure/body_details.h"

#include "core/lab.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

using namespace world_testing;

// The pointer leads into `rows`, so the vector has to outlive it; the tests keep their rows in a
// local for that. An absent name gives null, and among duplicates the first row wins.
const DetailRow* row_named(const std::vector<DetailRow>& rows, std::string_view name) {
    for (const DetailRow& r : rows) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

Lab installed(doc::SceneModel s) {
    Lab lab(doc::new_scene(doc::Date{0}));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a Lab.
    EXPECT_TRUE(lab.install(std::move(s)).ok());
    return lab;
}

TEST(BodyDetails, CatalogueRowsOfTheShownFrame) {
    doc::BodyModel b = ball("Ball", 0, 2, 0.1f);
    b.velocity = {3, 4};
    Lab lab = installed(scene({b}));
    const auto rows = detail_rows(lab, 0);

    struct Expected {
        std::string_view name, unit;
        double value;
    };

    // With m ≈ 0.0314 kg and a speed of √(3² + 4²) = 5 m/s, the momentum is about 0.157 kg·m/s and
    // the kinetic energy about 0.393 J.
    const double m = std::numbers::pi * 0.01; // density 1 × π·0.1²
    const Expected expected[] = {
        {"Time", "s", 0},
        {"Pos Y", "m", 2},
        {"Speed", "m/s", 5},
        {"Momentum", "kg·m/s", 5 * m},
        {"Kinetic Energy", "J", 0.5 * m * 25},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const DetailRow* r = row_named(rows, e.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->unit, e.unit);
        EXPECT_NEAR(r->value, e.value, 1e-5);
    }
    EXPECT_EQ(row_named(rows, "Amplitude A"), nullptr) << "the ball hangs on no spring";
    EXPECT_EQ(row_named(rows, "Voltage V"), nullptr) << "a body is no circuit part";
    EXPECT_EQ(row_named(rows, "Στ"), nullptr) << "nothing holds the ball";
}

TEST(BodyDetails, TorqueAboutThePivot) {
    // A bob held level on a 1 m rod: its weight turns it about the pivot by −m·g·1.
    doc::BodyModel pivot = body("Pivot", doc::CircleShape{0.05f}, 0, 0, doc::BodyType::Static);
    Lab lab =
        installed(scene({pivot, ball("Bob", 1, 0, 0.1f)},
                        {joint("Rod", doc::JointType::Distance, "Pivot", "Bob", {0, 0}, {1, 0})}));
    const auto rows = detail_rows(lab, 1);
    const double m = std::numbers::pi * 0.01;
    const DetailRow* about = row_named(rows, "τ@Pivot");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->unit, "N·m");
    // About 0.0314 kg × 9.81 m/s² × 1 m = 0.308 N·m, negative because the weight turns the bob
    // clockwise.
    EXPECT_NEAR(about->value, -m * 9.81, 1e-5);
    const DetailRow* sum = row_named(rows, "Στ");
    ASSERT_NE(sum, nullptr);
    EXPECT_DOUBLE_EQ(sum->value, about->value);
}

TEST(BodyDetails, ChargeCirclingInAMagneticRegion) {
    // q = 2 C at 3 m/s in B = 1 T, m = 1 kg: F = qvB = 6 N, R = mv/qB = 1.5 m, T = 2πm/qB = π s.
    doc::BodyModel charge = body("Charge", doc::RectangleShape{1, 1}, 0, 0);
    charge.charge = 2;
    charge.velocity = {3, 0};
    doc::SceneModel s = scene({charge});
    s.world_settings.gravity = {0, 0};
    doc::FieldRegion region;
    region.kind = doc::FieldRegionKind::Magnetic;
    region.width = 10;
    region.height = 10;
    region.magnetic_field = -0.5f;
    s.field_regions.push_back(region);
    // Regions laid over each other add their fields: −0.5 T more, and 0.5 T that does not reach.
    region.magnetic_field = -0.25f;
    region.width = 5;
    s.field_regions.push_back(region);
    s.field_regions.push_back(region);
    region.magnetic_field = 0.5f;
    // Centred at x = 20 and 5 m wide, this region spans 17.5 to 22.5, away from the charge at the
    // origin, so the field there stays −0.5 − 0.25 − 0.25 = −1 T.
    region.center = {20, 0};
    s.field_regions.push_back(region);
    Lab lab = installed(s);
    const auto rows = detail_rows(lab, 0);

    struct Expected {
        std::string_view name, unit;
        double value;
    };

    const Expected expected[] = {{"B", "T", -1},
                                 {"F = |q|vB", "N", 6},
                                 {"R = mv/|q|B", "m", 1.5},
                                 {"T = 2πm/|q|B", "s", std::numbers::pi}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const DetailRow* r = row_named(rows, e.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->unit, e.unit);
        EXPECT_NEAR(r->value, e.value, 1e-5);
    }
}

TEST(BodyDetails, NoPanelForWhatIsNotABody) {
    Lab lab = installed(scene({ball("Ball")}));
    // The scene holds one body, so index 1 is just past the end.
    EXPECT_FALSE(describe_details(lab, 1));
    auto details = describe_details(lab, 0);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->rfind(R"({"rows":[{"name":"Time","unit":"s","value":0},)", 0), 0u)
        << *details;
}

} // namespace
} // namespace vt
