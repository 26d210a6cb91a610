#pragma once

// Shared scaffolding of the document tests: the members every scene has, in the engine's own
// form, and a table runner for record texts.

#include "document/json_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vt::doc::test_support {

inline const std::string metadata_member =
    R"("metadata":{"author":"","createdAt":"2026-12-15T08:46:03Z","description":"",)"
    R"("learningObjective":"","modifiedAt":"2026-12-15T08:46:03Z","tags":[],"title":"T",)"
    R"("version":"1.0"})";

inline const std::string view_settings_member =
    R"("viewSettings":{"axisColor":{"alpha":1,"blue":0.5,"green":0.5,"red":0.5},)"
    R"("backgroundColor":{"alpha":1,"blue":0.95,"green":0.95,"red":0.95},"forceVectorScale":1,)"
    R"("gridColor":{"alpha":1,"blue":0.85,"green":0.85,"red":0.85},"gridSize":1,)"
    R"("showAxes":true,"showForceVectors":false,"showGrid":true,"showVelocityVectors":false,)"
    R"("velocityVectorScale":0.5})";

inline const std::string world_settings_member =
    R"("worldSettings":{"accurateIntegration":false,"allowSleep":true,"angularDamping":0,)"
    R"("conserveEnergy":true,"continuousPhysics":true,"gravitationalConstant":6.674e-11,)"
    R"("gravity":{"x":0,"y":-9.81},"linearDamping":0,"positionIterations":8,)"
    R"("subStepping":false,"universalGravitation":false,"velocityIterations":16,)"
    R"("warmStarting":true})";

/// Reads `text` as a T and writes it back; a failure answers "error: " and the message, so that
/// one table holds both the texts that read and the ones that must not.
template <class T>
std::string reread(std::string_view text) {
    auto record = read_record_text<T>(text);
    if (!record) {
        return "error: " + record.error().message;
    }
    return write_record(*record);
}

/// One row of a record table: a text and what the engine makes of it.
struct Case {
    std::string_view what;
    std::string (*reread)(std::string_view);
    std::string_view text;
    std::string_view written; ///< the engine's own form, or "error: " and the message
};

template <std::size_t N>
void run(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reread(c.text), c.written);
    }
}

} // namespace vt::doc::test_support
