#include "document/scene_io.h"

#include <gtest/gtest.h>

#include <string>

namespace vt::doc {
namespace {

// The smallest complete scene, written in the engine's own form (sorted keys, compact).
const std::string minimal_scene =
    R"({"annotations":[],"bodies":[],"contactPairs":[],"joints":[],)"
    R"("metadata":{"author":"","createdAt":"2026-12-15T08:46:03Z","description":"",)"
    R"("learningObjective":"","modifiedAt":"2026-12-15T08:46:03Z","tags":[],"title":"T",)"
    R"("version":"1.0"},"schemaVersion":1,"units":"metric",)"
    R"("viewSettings":{"axisColor":{"alpha":1,"blue":0.5,"green":0.5,"red":0.5},)"
    R"("backgroundColor":{"alpha":1,"blue":0.95,"green":0.95,"red":0.95},"forceVectorScale":1,)"
    R"("gridColor":{"alpha":1,"blue":0.85,"green":0.85,"red":0.85},"gridSize":1,)"
    R"("showAxes":true,"showForceVectors":false,"showGrid":true,"showVelocityVectors":false,)"
    R"("velocityVectorScale":0.5},)"
    R"("worldSettings":{"accurateIntegration":false,"allowSleep":true,"angularDamping":0,)"
    R"("conserveEnergy":true,"continuousPhysics":true,"gravitationalConstant":6.674e-11,)"
    R"("gravity":{"x":0,"y":-9.81},"linearDamping":0,"positionIterations":8,)"
    R"("subStepping":false,"universalGravitation":false,"velocityIterations":16,)"
    R"("warmStarting":true}})";

TEST(SceneIo, MinimalSceneRoundTrips) {
    auto scene = read_scene(minimal_scene);
    ASSERT_TRUE(scene.ok()) << scene.error().message;
    EXPECT_EQ(write_scene(*scene), minimal_scene);
}

TEST(SceneIo, WrappedRootReadsLikeBare) {
    auto scene = read_scene(R"({"graphs":[{"id":"G"}],"cards":[],"scene":)" + minimal_scene + "}");
    ASSERT_TRUE(scene.ok()) << scene.error().message;
    EXPECT_EQ(write_scene(*scene), minimal_scene);
}

} // namespace
} // namespace vt::doc
