/*
 * Turns the argument list into an Options value, or into one error text for the caller to print. A
 * single left-to-right pass matches each argument against an if chain; an option with a value
 * pulls in the next argument, which is checked before it is stored. The first bad option or value
 * ends the parse, so a partly filled Options never leaves the function. Rules that tie options
 * together run after the loop, so the options may come in any order. The usage text is a fixed
 * string, so a new option has to be added to it by hand.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tetherdash {

namespace {

// Accepts only a decimal integer that fills the whole string: from_chars skips no spaces and takes
// no plus sign, and the ptr test refuses leftovers such as the x in 12x. Empty text and int64_t
// overflow come back as an error code, with out left as it was.
bool ParseInt(const std::string& s, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// stod reports unreadable or out-of-range text by throwing, which becomes false here. It also
// reads inf and nan, so the isfinite test is needed: a NaN would pass a caller's check such as s <
// 0 || s > 3600, because both comparisons are false for it.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    // For 1.5s, used is 3 but the size is 4, so trailing text is refused.
    return used == s.size() && std::isfinite(out);
}

}  // namespace

const char* UsageText() {
    return "usage: tetherdash [--headless] [--content DIR] [--data-dir DIR] [--seed N] [--fps N]\n"
           "                  [--max-seconds S] [--events FILE] [--input-script FILE] [--window WxH]\n"
           "                  [--level-config FILE] [--autoplay [--levels K] [--autoplay-wait S] [--skip-rockets]]\n"
           "                  [--treatment TEST=ARM] [--safe-area T,R,B,L]\n"
           "                  [--screenshot FILE [--screenshot-at S]] [--help]\n"
           "       tetherdash --validate [FILE...] [--report DIR] [--content DIR]\n"
           "       tetherdash --preview DIR [--content DIR]\n"
           "       tetherdash --generate FILE --difficulty D [--kind K] [--seed N] [--force] [--content DIR]";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the option's value, so the loop does not read that value as an option of
        // its own. The value is taken even when it starts with a dash: --seed -5 gets as far as
        // the range check. False means the list ended right after the option.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a later bad option still refuses the whole line.
            o.help = true;
        } else if (a == "--content") {
            if (!value(v) || v.empty()) return {std::nullopt, "--content needs a folder"};
            o.contentDir = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return {std::nullopt, "--data-dir needs a folder"};
            o.dataDir = v;
        } else if (a == "--events") {
            if (!value(v) || v.empty()) return {std::nullopt, "--events needs a file"};
            o.eventsFile = v;
        } else if (a == "--input-script") {
            if (!value(v) || v.empty()) return {std::nullopt, "--input-script needs a file"};
            o.inputScript = v;
        } else if (a == "--level-config") {
            if (!value(v) || v.empty()) return {std::nullopt, "--level-config needs a level description file"};
            o.levelConfig = v;
        } else if (a == "--treatment") {
            // A missing value is turned into npos, so one test covers it and a missing '='. In
            // ABTest2=T1 the '=' is at index 7 of 10 characters, which gives ABTest2 and T1; an
            // empty side is refused. Repeating the option adds another pair.
            const size_t eq = value(v) ? v.find('=') : std::string::npos;
            if (eq == std::string::npos || eq == 0 || eq + 1 == v.size())
                return {std::nullopt, "--treatment needs EXPERIMENT=TREATMENT, e.g. ABTest2=T1"};
            o.treatments.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--skip-rockets") {
            o.skipRockets = true;
        } else if (a == "--levels") {
            int64_t n = 0;
            // 0 is refused because Options uses it for no limit. The upper bound keeps the cast to
            // int exact.
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 100000)
                return {std::nullopt, "--levels needs a whole number >= 1"};
            o.levels = static_cast<int>(n);
        } else if (a == "--autoplay-wait") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s < 0 || s > 3600)
                return {std::nullopt, "--autoplay-wait needs a number of seconds in 0..3600"};
            o.autoplayWait = s;
        } else if (a == "--seed") {
            int64_t n = 0;
            // The number is read as signed, so the largest seed accepted is 9223372036854775807.
            if (!value(v) || !ParseInt(v, n) || n < 0) return {std::nullopt, "--seed needs a whole number >= 0"};
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--fps") {
            int64_t n = 0;
            // Zero must not get through: the game divides 1 by this number to get its frame time.
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 1000) return {std::nullopt, "--fps needs a whole number in 1..1000"};
            o.fps = static_cast<int>(n);
        } else if (a == "--max-seconds") {
            double s = 0;
            // A negative maxSeconds means no limit in Options, so it cannot be typed as a value.
            if (!value(v) || !ParseDouble(v, s) || s < 0) return {std::nullopt, "--max-seconds needs a number >= 0"};
            o.maxSeconds = s;
        } else if (a == "--window") {
            int64_t w = 0, h = 0;
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            // For 720x1280, x is 3 and the parts are 720 and 1280. For 720x the second part is
            // empty, which ParseInt refuses.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return {std::nullopt, "--window needs WIDTHxHEIGHT, each 64..8192"};
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--safe-area") {
            std::array<int, 4> insets{};
            bool good = value(v);
            // The first three fields end at a comma and the fourth at the end of the text. So
            // 0,10,20,30,40 fails: its fourth field is 30,40, which ParseInt refuses. With too few
            // commas find returns npos, and good ends the loop before from, wrapped round to 0, is
            // used again.
            for (size_t k = 0, from = 0; good && k < 4; ++k) {
                const size_t comma = k < 3 ? v.find(',', from) : v.size();
                int64_t n = -1;
                good = comma != std::string::npos && ParseInt(v.substr(from, comma - from), n) && n >= 0 && n <= 8192;
                insets[k] = static_cast<int>(n);
                from = comma + 1;
            }
            if (!good) return {std::nullopt, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT pixels, each 0..8192"};
            o.safeArea = insets;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return {std::nullopt, "--screenshot needs a PNG file"};
            o.screenshotFile = v;
        } else if (a == "--screenshot-at") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s < 0) return {std::nullopt, "--screenshot-at needs a number >= 0"};
            o.screenshotAt = s;
        } else if (a == "--validate") {
            // Takes the arguments that follow as files until one starts with --, so --validate a b
            // --report out gives two files. With none following, the list stays empty.
            o.validate = true;
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.validateFiles.push_back(args[++i]);
        } else if (a == "--report") {
            if (!value(v) || v.empty()) return {std::nullopt, "--report needs a folder"};
            o.reportDir = v;
        } else if (a == "--generate") {
            if (!value(v) || v.empty()) return {std::nullopt, "--generate needs a level file (levels/...)"};
            o.generateFile = v;
        } else if (a == "--difficulty") {
            double d = 0;
            // Options marks a difficulty not given with -1, and the checks after the loop rely on
            // no typed value being negative.
            if (!value(v) || !ParseDouble(v, d) || d < 0 || d > 1) return {std::nullopt, "--difficulty needs a number 0..1"};
            o.difficulty = d;
        } else if (a == "--kind") {
            if (!value(v) || v.empty()) return {std::nullopt, "--kind needs a level kind (solo, race, bonus, race+bonus)"};
            o.kind = v;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--preview") {
            if (!value(v) || v.empty()) return {std::nullopt, "--preview needs a folder"};
            o.previewDir = v;
        } else {
            return {std::nullopt, "unknown option '" + a + "'"};
        }
    }
    // These checks compare fields with their defaults to tell whether an option was given. An
    // explicit --autoplay-wait 0 therefore passes without --autoplay.
    if (!o.generateFile.empty() && o.difficulty < 0) return {std::nullopt, "--generate needs --difficulty"};
    if ((o.difficulty >= 0 || o.force) && o.generateFile.empty()) return {std::nullopt, "--difficulty and --force go with --generate"};
    if (!o.reportDir.empty() && !o.validate) return {std::nullopt, "--report needs --validate"};
    if (o.validate && !o.previewDir.empty()) return {std::nullopt, "--validate and --preview run one at a time"};
    if (o.levels > 0 && !o.autoplay) return {std::nullopt, "--levels needs --autoplay"};
    if (o.skipRockets && !o.autoplay) return {std::nullopt, "--skip-rockets needs --autoplay"};
    if (o.autoplayWait > 0 && !o.autoplay) return {std::nullopt, "--autoplay-wait needs --autoplay"};
    // The renderer that saves the picture is added only by the windowed run.
    if (o.headless && !o.screenshotFile.empty()) return {std::nullopt, "--screenshot needs a window (drop --headless)"};
    return {o, ""};
}

}  // namespace tetherdash
