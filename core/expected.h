// SPDX-License-Identifier: GPL-3.0-or-later
// A value, or the reason there is none: what every reader and parser returns,
// so that a caller handles a failure the same way everywhere. Spelt as the
// standard's std::expected (has_value, value, error, value_or), which the
// program's language level does not have yet.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace trig {

// The reason, wrapped so that a reason and a value of the same type differ.
template <class E>
struct Unexpected {
    E reason;
};
template <class E>
Unexpected<std::decay_t<E>> unexpected(E&& reason)
{
    return {std::forward<E>(reason)};
}

// value() asked of a result that holds a reason.
class BadExpectedAccess : public std::logic_error {
public:
    BadExpectedAccess() : std::logic_error("value of a result that has none") {}
};

template <class T, class E = std::string>
class Expected {
public:
    Expected(const T& value) : v_(std::in_place_index<0>, value) {}
    Expected(T&& value) : v_(std::in_place_index<0>, std::move(value)) {}
    template <class G, class = std::enable_if_t<std::is_constructible_v<E, G>>>
    Expected(Unexpected<G> u) : v_(std::in_place_index<1>, std::move(u.reason))
    {
    }

    bool has_value() const { return v_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() &
    {
        if (!has_value()) throw BadExpectedAccess();
        return std::get<0>(v_);
    }
    const T& value() const&
    {
        if (!has_value()) throw BadExpectedAccess();
        return std::get<0>(v_);
    }
    T&& value() && { return std::move(value()); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    template <class U>
    T value_or(U&& other) const&
    {
        return has_value() ? std::get<0>(v_) : static_cast<T>(std::forward<U>(other));
    }

    // The reason; only for a result without a value.
    const E& error() const& { return std::get<1>(v_); }
    E& error() & { return std::get<1>(v_); }

private:
    std::variant<T, E> v_;
};

// Nothing to give back but whether it worked, and why not.
template <class E>
class Expected<void, E> {
public:
    Expected() = default;
    template <class G, class = std::enable_if_t<std::is_constructible_v<E, G>>>
    Expected(Unexpected<G> u) : failed_(true), reason_(std::move(u.reason))
    {
    }

    bool has_value() const { return !failed_; }
    explicit operator bool() const { return has_value(); }
    void value() const
    {
        if (failed_) throw BadExpectedAccess();
    }
    const E& error() const& { return reason_; }

private:
    bool failed_ = false;
    E reason_{};
};

}  // namespace trig
