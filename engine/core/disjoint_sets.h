#pragma once

#include <cstddef>
#include <numeric>
#include <vector>

namespace vt {

/// The numbers 0 … n − 1 in sets that are joined pair by pair: bodies held together by
/// connections or springs, found by following each set to its root.
class DisjointSets {
public:
    explicit DisjointSets(std::size_t count) : parent_(count) {
        std::iota(parent_.begin(), parent_.end(), std::size_t{0});
    }

    /// The number standing for the set of `i`; the same for every member of a set.
    std::size_t root(std::size_t i) {
        while (parent_[i] != i) {
            // Halving the path as it is walked keeps every later walk short.
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }

    void join(std::size_t a, std::size_t b) { parent_[root(a)] = root(b); }

private:
    std::vector<std::size_t> parent_;
};

} // namespace vt
