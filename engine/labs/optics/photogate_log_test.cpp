/*
 * Feeds hand-written frames to PhotogateLog::record and compares the gates it leaves with the
 * expected cuts and dark spells. One test sends a table of frame sequences through a single
 * detector, with a new log for each sequence; the other keeps two detectors in one log and then
 * clears it. The frame times are exact in binary, so the lists can be compared with plain
 * equality.
 */
#include "labs/optics/photogate_log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vt::labs {
namespace {

doc::OpticalElement piece(std::string id, doc::OpticsKind kind) {
    doc::OpticalElement e;
    // The copy into `id` has to come before the move, which leaves the parameter unspecified.
    e.id = id;
    e.name = std::move(id);
    e.kind = kind;
    return e;
}

// One gate fed a sequence of frames (time, lit).
Photogate gate_after(const std::vector<std::pair<double, bool>>& frames) {
    // The laser takes index 0, so the detector sits at index 1, the one index a lit frame passes
    // on. The laser also shows that elements of other kinds get no gate.
    const std::vector<doc::OpticalElement> elements = {piece("laser", doc::RaySource{}),
                                                       piece("gate", doc::LightDetector{})};
    PhotogateLog log;
    for (const auto& [t, lit] : frames) {
        const std::vector<std::size_t> lit_indices =
            lit ? std::vector<std::size_t>{1} : std::vector<std::size_t>{};
        log.record(elements, lit_indices, t);
    }
    EXPECT_EQ(log.gate("laser"), nullptr);
    // Returned by value, since the log that owns the gate ends with this function.
    return log.gate("gate") != nullptr ? *log.gate("gate") : Photogate{};
}

TEST(PhotogateLog, TimesCutsAndDarkSpells) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, bool>> frames;
        std::vector<double> cuts;
        std::vector<double> dark_spells;
        bool lit;
    };

    // In the first case the light goes at 1 and 3 and returns at 1.5 and 3.25, which gives spells
    // of 0.5 and 0.25. In the second the light at 2 ends a darkness that no cut began, so no spell
    // is stored.
    const Case cases[] = {
        {"a beam cut twice",
         {{0, true}, {1, false}, {1.5, true}, {3, false}, {3.25, true}},
         {1, 3},
         {0.5, 0.25},
         true},
        {"dark at the start counts no cut",
         {{0, false}, {1, false}, {2, true}, {3, false}},
         {3},
         {},
         false},
        {"dark from the start, never lit", {{0, false}, {1, false}, {2, false}}, {}, {}, false},
        {"the same frame time again with other light is taken",
         {{0, true}, {1, true}, {1, false}, {1, false}},
         {1},
         {},
         false},
        {"the run goes back: a fresh gate",
         {{0, true}, {1, false}, {2, true}, {0.5, false}},
         {},
         {},
         false},
        {"after going back, cuts count again",
         {{0, true}, {1, false}, {0.5, true}, {0.75, false}},
         {0.75},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Photogate g = gate_after(c.frames);
        EXPECT_TRUE(g.started);
        EXPECT_EQ(g.cuts, c.cuts);
        EXPECT_EQ(g.dark_spells, c.dark_spells);
        EXPECT_EQ(g.lit, c.lit);
        EXPECT_EQ(g.last_time, c.frames.back().first);
    }
}

TEST(PhotogateLog, EachDetectorKeepsItsOwnGateUntilCleared) {
    const std::vector<doc::OpticalElement> elements = {piece("a", doc::LightDetector{}),
                                                       piece("b", doc::LightDetector{})};
    PhotogateLog log;
    // Index lists must be sorted, because record() searches them by bisection.
    const std::size_t a_lit[] = {0};
    const std::size_t both_lit[] = {0, 1};
    log.record(elements, both_lit, 0);
    log.record(elements, a_lit, 0.5);
    ASSERT_NE(log.gate("a"), nullptr);
    EXPECT_TRUE(log.gate("a")->cuts.empty());
    EXPECT_EQ(log.gate("b")->cuts, (std::vector<double>{0.5}));
    log.clear();
    EXPECT_EQ(log.gate("b"), nullptr);
}

} // namespace
} // namespace vt::labs
