// SPDX-License-Identifier: GPL-3.0-or-later
// A value or a user-facing error message, for everything that can fail because of input.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace quervale {

struct Error {
    std::string message;
};

template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok());
        return std::get<T>(state_);
    }
    const T& value() const {
        assert(ok());
        return std::get<T>(state_);
    }
    const std::string& error() const {
        assert(!ok());
        return std::get<Error>(state_).message;
    }

private:
    std::variant<T, Error> state_;
};

struct Done {};
using Status = Result<Done>;

} // namespace quervale
