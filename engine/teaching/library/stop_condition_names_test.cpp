#include "teaching/library/stop_condition_names.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace vt::teaching {
namespace {

doc::SceneModel scene_with(std::initializer_list<const char*> names) {
    doc::SceneModel scene;
    for (const char* name : names) {
        doc::BodyModel body;
        body.name = name;
        scene.bodies.push_back(body);
    }
    return scene;
}

TEST(StopConditionNames, RenamesBodiesTheSceneNamesInTranslation) {
    TranslationTable table;
    table.set(R"({"Ball":"Μπάλα","Cart":"Καρότσι","Ghost":"Φάντασμα","Big Ball":"Μεγάλη μπάλα"})");
    const doc::SceneModel scene = scene_with({"Μπάλα", "Καρότσι", "Big Ball", "Μεγάλη μπάλα"});

    struct Case {
        const char* condition;
        const char* renamed;
    };

    const Case cases[] = {
        {"Ball.y < 1", "Μπάλα.y < 1"},
        {"[Ball].y + Ball.vy > 0", "[Μπάλα].y + Μπάλα.vy > 0"},
        {"max(Ball.y, Cart.x) > 2", "max(Μπάλα.y, Καρότσι.x) > 2"},
        // A longer name that ends in a renamed one is a name of its own.
        {"Ball2.y + Ball.y > 0", "Ball2.y + Μπάλα.y > 0"},
        {"[Big Ball].y + Ball.y > 0", "[Big Ball].y + Μπάλα.y > 0"},
        {"Big Ball.y + Ball . y > 0", "Big Ball.y + Μπάλα . y > 0"},
        // A translation that names no body of the scene leaves the name as written.
        {"Ghost.y > 0", "Ghost.y > 0"},
        {"t > 1", "t > 1"},
        // Text that does not parse is kept as it is; the world drops it when it is built.
        {"Ball.y >", "Ball.y >"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translate_body_names(c.condition, scene, table), c.renamed) << c.condition;
    }
}

// A circuit part is renamed to a part of the scene, a body to a body, even under one English name.
TEST(StopConditionNames, RenamesCircuitPartsApartFromBodies) {
    TranslationTable table;
    table.set(R"({"Lamp":"Λάμπα","Ball":"Μπάλα"})");
    doc::SceneModel scene = scene_with({"Μπάλα", "Lamp"});
    for (const char* name : {"Λάμπα", "Ball"}) {
        doc::CircuitComponent part;
        part.name = name;
        scene.circuit.push_back(part);
    }
    EXPECT_EQ(translate_body_names("[Lamp].I + Lamp.x + Ball.V + [Ball].y", scene, table),
              "[Λάμπα].I + Lamp.x + Ball.V + [Μπάλα].y");
}

TEST(StopConditionNames, KeepsNamesOfBodiesTheSceneHas) {
    TranslationTable table;
    table.set(R"({"Ball":"Μπάλα"})");
    EXPECT_EQ(translate_body_names("Ball.y < 1", scene_with({"Ball", "Μπάλα"}), table),
              "Ball.y < 1");
    EXPECT_EQ(translate_body_names("Ball.y < 1", scene_with({"Μπάλα"}), TranslationTable()),
              "Ball.y < 1");
}

} // namespace
} // namespace vt::teaching
