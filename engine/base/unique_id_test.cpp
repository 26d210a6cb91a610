/*
 * Makes a thousand ids and checks the length, hyphens, upper-case digits, version and variant of
 * each, and that none repeats.
 */
#include "base/unique_id.h"

#include <gtest/gtest.h>

#include <set>

namespace vt {
namespace {

TEST(UniqueId, IsAnUpperCaseVersionFourUuid) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string id = new_unique_id();
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t k = 0; k < id.size(); ++k) {
            char c = id[k];
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                ASSERT_EQ(c, '-') << id;
            } else {
                ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << id;
            }
        }
        // Index 14 is the high half of byte 6, which holds the version; index 19 is the high half
        // of byte 8.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89AB").find(id[19]), std::string::npos) << id;
        EXPECT_TRUE(seen.insert(id).second) << "repeated " << id;
    }
}

} // namespace
} // namespace vt
