#pragma once
// tetherdash --generate FILE --difficulty D [--kind K] [--seed N] [--force]: a draft level description for a
// designer to start from. Pieces come from the pool of the difficulty's band in
// content/config/levelgen/Rules.json (no piece twice in a row, a rest piece after a hazard in the
// easier bands), with a checkpoint every few pieces and coin lines over the calm pieces, placed
// where the built track runs. The file is an ordinary level description; a manifest beside it
// keeps what was written, so a file a designer has edited since is never overwritten without
// --force. A kind (race, bonus, race+bonus) brings its own finish piece and fields, and for races
// a number of computer racers and their pace that grow with the difficulty.
#include <cstdint>
#include <string>
#include <vector>

namespace tetherdash {

struct GenerateOptions {
    std::string file;        // content path of the level to write ("levels/generated/Gen07")
    std::string contentDir;  // empty: the built-in content folder
    double difficulty = 0.5; // 0 (first levels) .. 1 (hardest)
    std::string kind = "solo";  // a kind of the rules' "kinds": its finish, fields and racers
    uint64_t seed = 1;
    bool force = false;      // overwrite a file edited since it was generated
};

class LevelGenerator {
public:
    static constexpr const char* RULES = "config/levelgen/Rules.json";
    static constexpr const char* MANIFEST = "levelgen-manifest.json";

    explicit LevelGenerator(GenerateOptions options) : m_options(std::move(options)) {}
    // Writes the level; returns the process exit code (1 with one line on stderr when refused).
    int Run();

    // FNV-1a of a file's bytes, as the manifest keeps it.
    static std::string Fingerprint(const std::string& bytes);

private:
    GenerateOptions m_options;
};

}  // namespace tetherdash
