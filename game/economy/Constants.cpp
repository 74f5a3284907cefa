/*
 * Turns coin amounts into label text and prices into whole coins. Amounts of a thousand and up are
 * first cut to an integer count of tenths or hundredths and only then written as text, so a label
 * does not round up past the amount. Smaller amounts are printed as they are.
 */
#include "game/economy/Constants.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace {

// `units` hundredths (or tenths) as the shortest decimal: 123 hundredths -> "1.23", 100 -> "1".
std::string CoinShortDecimal(long long units, int perWhole) {
    // 1,050 coins arrive as 105 hundredths: the whole part is 1, the remainder 5 is padded to
    // "05", and the result is "1.05". 1,200 gives 120, whose "20" loses its zero for "1.2".
    std::string out = std::to_string(units / perWhole);
    long long frac = units % perWhole;
    if (frac == 0) return out;
    std::string digits = std::to_string(frac);
    // Leading zeros of the fraction: 1.05 is 5 hundredths.
    const size_t width = perWhole == 100 ? 2 : 1;
    while (digits.size() < width) digits.insert(digits.begin(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return out + "." + digits;
}

std::string CoinPlainDecimal(float v) {
    char buf[32];
    // The shortest text that reads back as the same float. to_chars writes no terminator, so the
    // string is built up to res.ptr.
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, res.ptr);
}

}  // namespace

std::string Constants::GetCointCountAsString(float displayValue) {
    const double v = displayValue;
    // 2,345,678 / 100,000 is 23.45, cut to 23 tenths. In the branch below, 999,999 is cut to
    // 99,999 hundredths and stays "999.99K".
    if (v >= 1000000.0) return CoinShortDecimal(static_cast<long long>(std::trunc(v / 100000.0)), 10) + "M";
    if (v >= 1000.0) return CoinShortDecimal(static_cast<long long>(std::trunc(v / 10.0)), 100) + "K";
    return CoinPlainDecimal(displayValue);
}

int Constants::PriceInCoins(double price, const char* what) {
    // NaN fails both range comparisons, so without this test it would reach the cast to int, which
    // is undefined for it.
    if (std::isnan(price)) return 0;
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    if (price > hi || price < lo) {
        engine::Log::Warn(what, " of ", price, " coins is past the 32-bit range; capped");
        return price > hi ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return static_cast<int>(std::trunc(price));
}
