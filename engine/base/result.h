#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace vt {

/// What kind of failure an `Error` reports; the engine's exports map each to a wire status.
enum class ErrorCode {
    Invalid,       ///< a request or value that breaks a rule (bad index, bad argument)
    Refused,       ///< an edit or tool call that was understood and declined
    Unreadable,    ///< a document or JSON text that cannot be read
    WorldNotBuilt, ///< a document that reads but whose world cannot be built
};

/// A failure: a code plus a message naming the thing and the value.
struct Error {
    ErrorCode code = ErrorCode::Invalid;
    std::string message;
};

/// Either a value or an `Error`. Reading the value of a failed result is a bug and asserts.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}

    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }

    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return *value_;
    }

    const T& value() const& {
        assert(ok());
        return *value_;
    }

    T&& value() && {
        assert(ok());
        return std::move(*value_);
    }

    T& operator*() & { return value(); }

    const T& operator*() const& { return value(); }

    T* operator->() { return &value(); }

    const T* operator->() const { return &value(); }

    const Error& error() const {
        assert(!ok());
        return error_;
    }

private:
    std::optional<T> value_;
    Error error_;
};

/// Success or an `Error`, for operations without a value.
class [[nodiscard]] Status {
public:
    Status() = default;

    Status(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }

    explicit operator bool() const { return ok(); }

    const Error& error() const {
        assert(failed_);
        return error_;
    }

private:
    Error error_;
    bool failed_ = false;
};

/// Shorthand for the common failure of outside input.
inline Error invalid(std::string message) {
    return Error{ErrorCode::Invalid, std::move(message)};
}

} // namespace vt
