#pragma once

// A scene for formula tests: named values a formula can read, with a count of how often each
// was read, so tests can see what a short-circuit skipped.

#include "formula/formula.h"
#include "formula/formula_program.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::formula {

class TestScene : public FormulaBinder, public FormulaReader {
public:
    /// Names are "t", "k" or "Ball.x"; anything else stays unknown.
    TestScene(std::initializer_list<std::pair<std::string_view, double>> values) {
        for (const auto& [name, value] : values) {
            set(name, value);
        }
    }

    void set(std::string_view name, double value) {
        for (Entry& e : entries_) {
            if (e.name == name) {
                e.value = value;
                return;
            }
        }
        entries_.push_back({std::string(name), value, 0});
    }

    std::optional<std::uint32_t> bind(const FormulaVariable& v) override {
        const std::string name = v.body ? *v.body + "." + v.name : v.name;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].name == name) {
                return static_cast<std::uint32_t>(i);
            }
        }
        return std::nullopt;
    }

    double value(std::uint32_t slot) const override {
        ++entries_[slot].reads;
        return entries_[slot].value;
    }

    /// How often `name` was read since the scene was made.
    int reads(std::string_view name) const {
        for (const Entry& e : entries_) {
            if (e.name == name) {
                return e.reads;
            }
        }
        return 0;
    }

    /// Parses and evaluates `text`; NaN-free tests compare with the result directly.
    double evaluate(std::string_view text) {
        const FormulaResult parsed = parse_formula(text);
        if (!parsed) {
            return -12345.0; // a value no formula of the tests gives, so a parse failure shows
        }
        return FormulaProgram(parsed.value(), *this).evaluate(*this);
    }

private:
    struct Entry {
        std::string name;
        double value;
        mutable int reads;
    };

    std::vector<Entry> entries_;
};

} // namespace vt::formula
