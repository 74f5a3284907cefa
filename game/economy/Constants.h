#pragma once
// Shared formatting of coin amounts on every coin label.
#include <string>

class Constants {
public:
    // Short coin format: 999 -> "999", 1,234 -> "1.23K", 2,345,678 -> "2.3M". Digits past the
    // shown ones are cut, never rounded.
    static std::string GetCointCountAsString(float displayValue);
};
