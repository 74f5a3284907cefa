#pragma once
// Shared formatting of coin amounts on every coin label, and whole-coin prices.
#include <string>

class Constants {
public:
    // Short coin format: 999 -> "999", 1,234 -> "1.23K", 2,345,678 -> "2.3M". Digits past the
    // shown ones are cut, never rounded.
    static std::string GetCointCountAsString(float displayValue);
    // Whole coins of a price, truncated toward zero. A price past the 32-bit range is capped at
    // its end (logged, naming `what`) instead of wrapping into a negative, free purchase; a price
    // that is not a number is 0.
    static int PriceInCoins(double price, const char* what = "a price");
};
