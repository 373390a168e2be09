// The outcome of something that can fail: its value, or why there is none.
#pragma once

#include <string>
#include <utility>
#include <variant>

enum class TFailureKind {
    Refused,     // it was not done, and nothing has changed
    Unreachable, // no answer came
    BadAnswer,   // an answer came that makes no sense
    Stale,       // it was not tried, since what it was planned on has changed
};

// NOLINTNEXTLINE(clang-analyzer-core.uninitialized.Assign): the analyzer cannot see into the variant below
struct TFailure {
    TFailureKind Kind = TFailureKind::Refused;
    std::string Message;
};

inline TFailure Refused(std::string message)
{
    return {TFailureKind::Refused, std::move(message)};
}

inline TFailure BadAnswer(const std::string& what)
{
    return {TFailureKind::BadAnswer, "The server's answer could not be read: " + what};
}

template <class T>
class [[nodiscard]] TResult {
public:
    TResult() = default;
    TResult(T value) : FState(std::move(value)) {}
    TResult(TFailure failure) : FState(std::move(failure)) {}

    explicit operator bool() const { return FState.index() == 0; }
    T& operator*() & { return std::get<0>(FState); }
    const T& operator*() const& { return std::get<0>(FState); }
    T operator*() && { return std::get<0>(std::move(FState)); }
    T* operator->() { return &std::get<0>(FState); }
    const T* operator->() const { return &std::get<0>(FState); }
    const TFailure& Failure() const { return std::get<1>(FState); }

    T ValueOr(T fallback) const { return *this ? **this : std::move(fallback); }

    // The outcome without its value.
    TResult<std::monostate> Status() const
    {
        if (!*this)
            return Failure();
        return {};
    }

private:
    std::variant<T, TFailure> FState;
};

// Success (`return {};`) or a failure.
using TStatus = TResult<std::monostate>;
