#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// A number of type T, taken only when all of the text is one: no sign for an unsigned type, no
// spaces, nothing after it.
template <typename T>
std::optional<T> ParseNumber(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
