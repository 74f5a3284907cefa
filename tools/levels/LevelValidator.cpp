/*
 * Checks levels in two passes over the rows in m_rows. Inspect builds each level in this process
 * and records its facts and faults. Play then runs this program as child processes for the rows
 * still without a failure, and ReadRun and ReadRacers turn the children's output into figures and
 * failures. A row passes as long as its failures list is empty, so a step reports a problem by
 * appending text to it. Run keeps this order, prints the table, writes the report if asked and
 * derives the exit code.
 */
#include "tools/levels/LevelValidator.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/levels/GameConfig.h"
#include "tools/levels/ChildProcess.h"
#include "tools/levels/DifficultyPlot.h"

namespace fs = std::filesystem;

namespace tetherdash {

namespace {

// A child run's output or event log; past the limit (a run gone wrong) it reads as empty.
std::string ReadWhole(const fs::path& file) {
    // The limit is 64 MiB (64u << 20 bytes). Empty text needs no special case in the callers: it
    // holds no finish line and no race start, so the level fails.
    std::string text;
    engine::RegularFile::Read(file.string(), 64u << 20, text);
    return text;
}

// The bot's line for a finished level:
// "autoplay: level N finished in S game seconds, K shots, D deaths, attempt A".
bool ReadBotLine(const std::string& text, ValidationRow& row) {
    std::istringstream in(text);
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        int number = 0, shots = 0, deaths = 0, attempt = 0;
        double seconds = 0.0;
        // All five values must convert before the row is touched, so a cut-off line changes
        // nothing. A line ending "in 52.5 game seconds, 9 shots, 2 deaths, attempt 2" gives 52.5,
        // 9, 2 and 2; if several lines match, the last one wins.
        if (std::sscanf(line.c_str(), "autoplay: level %d finished in %lf game seconds, %d shots, %d deaths, attempt %d",
                        &number, &seconds, &shots, &deaths, &attempt) == 5) {
            row.botSeconds = seconds;
            row.shots = shots;
            row.deaths = deaths;
            row.attempts = attempt;
            found = true;
        }
    }
    return found;
}

}  // namespace

void LevelValidator::ReadRun(const std::string& stdoutText, int exitCode, ValidationRow& row) {
    // Set even when the bot fails, so FormatRow also looks at attempts to know whether there are
    // figures to show.
    row.played = true;
    const bool finished = ReadBotLine(stdoutText, row);
    // A finish line followed by a nonzero exit still fails the level, though its figures stay in
    // the row. The early return keeps the attempts check from adding a second reason.
    if (!finished || exitCode != 0) {
        row.failures.push_back("the bot did not finish it in " + std::to_string(static_cast<int>(MAX_GAME_SECONDS)) +
                               " game seconds");
        return;
    }
    if (row.attempts > MAX_BOT_ATTEMPTS)
        row.failures.push_back("the bot needed " + std::to_string(row.attempts) + " attempts (at most " +
                               std::to_string(MAX_BOT_ATTEMPTS) + ")");
}

void LevelValidator::ReadRacers(const std::string& eventsText, ValidationRow& row) {
    // The first race: its start line names the racers; crossings follow until the next start.
    std::set<std::string> racers, crossed;
    bool started = false;
    std::istringstream in(eventsText);
    std::string line;
    while (std::getline(in, line)) {
        // A cheap text test that spares parsing the other events; the parsed kind below decides.
        if (line.find("\"race\"") == std::string::npos) continue;
        // With exceptions off, a malformed line, such as one cut short when the child ended,
        // parses to a discarded value, which is not an object and is skipped.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || j.value("kind", "") != "race") continue;
        const std::string what = j.value("race", "");
        if (what == "start") {
            // A second start ends the reading, so crossings in a later race cannot make up for
            // ones missing in the first.
            if (started) break;
            started = true;
            std::istringstream names(j.value("racers", ""));
            for (std::string name; std::getline(names, name, ',');)
                if (!name.empty()) racers.insert(name);
        } else if (what == "cross" && started && racers.count(j.value("name", ""))) {
            // The set counts a racer once however often it crosses, and names absent from the
            // start line are ignored.
            crossed.insert(j.value("name", ""));
        }
    }
    row.racersFinished = static_cast<int>(crossed.size());
    if (!started) {
        row.failures.push_back("computer racers: no race started");
    } else if (row.racersFinished < row.facts.racers) {
        // The expected count comes from the built level, the names from the start line. With 3
        // racers A, B and C and only A across, the text reads "1 of 3 crossed" and "(not: B, C)".
        std::string missing;
        for (const std::string& r : racers)
            if (!crossed.count(r)) missing += (missing.empty() ? "" : ", ") + r;
        row.failures.push_back("computer racers: " + std::to_string(row.racersFinished) + " of " +
                               std::to_string(row.facts.racers) + " crossed the finish in " +
                               std::to_string(static_cast<int>(RACERS_GAME_SECONDS)) + " game seconds (not: " +
                               missing + ")");
    }
}

// The column widths must match those in FormatRow, or the table no longer lines up.
std::string LevelValidator::Header() {
    char line[256];
    std::snprintf(line, sizeof line, "%-40s %-10s %7s %6s %7s %5s %6s  %s", "file", "kind", "length", "pieces",
                  "bot s", "shots", "deaths", "result");
    return line;
}

std::string LevelValidator::FormatRow(const ValidationRow& row) {
    char line[512];
    const LevelFacts& f = row.facts;
    // Figures appear only if a finish line was read; otherwise dashes keep a level that was not
    // played or not finished from looking like one done in 0 seconds.
    if (row.played && row.attempts > 0)
        std::snprintf(line, sizeof line, "%-40s %-10s %7.1f %6d %7.1f %5d %6d  %s", f.path.c_str(), f.kind.c_str(),
                      f.length, f.pieces, row.botSeconds, row.shots, row.deaths, row.ok() ? "ok" : "FAIL");
    else
        std::snprintf(line, sizeof line, "%-40s %-10s %7.1f %6d %7s %5s %6s  %s", f.path.c_str(), f.kind.c_str(),
                      f.length, f.pieces, "-", "-", "-", row.ok() ? "ok" : "FAIL");
    // Reasons are appended outside the fixed buffer, so their length is not limited by it.
    std::string out = line;
    for (const std::string& why : row.failures) out += "\n    " + why;
    return out;
}

// The runtime lives only in this function, so it is gone before Play starts the children.
void LevelValidator::Inspect() {
    engine::RuntimeOptions ro;
    if (!m_options.contentDir.empty()) ro.contentDir = m_options.contentDir;
    ro.seed = m_options.seed;
    engine::Runtime rt(ro);
    rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    std::shared_ptr<GameConfig> config = rt.assets().Load<GameConfig>("config/GameConfig");
    config->Init();
    std::vector<ListedLevel> levels;
    if (m_options.levels.empty()) {
        levels = ShippedLevels(rt);
    } else {
        for (const std::string& p : m_options.levels) levels.push_back({p, ""});
    }
    for (const ListedLevel& listed : levels) {
        ValidationRow row;
        // A fault found while listing becomes the row's failure without a build; the level still
        // gets its line in the table, and Play passes over it.
        if (!listed.fault.empty()) {
            row.facts.path = listed.path;
            row.failures.push_back(listed.fault);
        } else {
            row.facts = InspectLevel(rt, *config, listed.path);
            row.failures = row.facts.faults;
        }
        m_rows.push_back(std::move(row));
    }
}

void LevelValidator::Play() {
    // The process id in the name keeps two validators running at once out of each other's files;
    // the removal below clears a folder left under a reused id.
    const fs::path work = fs::temp_directory_path() / ("td_validate_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    // hardware_concurrency may return 0. The minimum of 1 matters, because with 0 jobs the loop
    // below would end without playing anything.
    const int jobs = m_options.jobs > 0 ? m_options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // Each level the bot plays, and each race level once more for its racers alone.
    struct Job {
        // An index into m_rows, which must not be reordered or shrunk while children run.
        size_t row;
        bool racers;
    };
    std::vector<Job> jobsToRun;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].facts.built || !m_rows[i].ok()) continue;
        // A race level yields two jobs that may end in either order, so both readers add to the
        // shared row and neither clears its failures.
        if (m_rows[i].facts.racers > 0) jobsToRun.push_back({i, true});
        jobsToRun.push_back({i, false});
    }
    struct Running {
        Job job;
        fs::path dir;
        std::unique_ptr<ChildProcess> child;
    };
    std::vector<Running> running;
    size_t next = 0;
    auto startNext = [&]() {
        if (next >= jobsToRun.size()) return false;
        const Job job = jobsToRun[next];
        // Named by job, not by row, because the two runs of a race level need separate data,
        // events and output files.
        const fs::path dir = work / std::to_string(next);
        fs::create_directories(dir);
        const double seconds = job.racers ? RACERS_GAME_SECONDS : MAX_GAME_SECONDS;
        std::vector<std::string> args = {"--headless", "--autoplay", "--levels", "1",
                                         "--level-config", m_rows[job.row].facts.path,
                                         "--data-dir", (dir / "data").string(),
                                         "--events", (dir / "events.jsonl").string(),
                                         "--seed", std::to_string(m_options.seed),
                                         "--max-seconds", std::to_string(static_cast<int>(seconds))};
        if (job.racers) {
            args.push_back("--autoplay-wait");
            args.push_back(std::to_string(static_cast<int>(RACERS_WAIT_SECONDS)));
        }
        if (!m_options.contentDir.empty()) {
            args.push_back("--content");
            args.push_back(m_options.contentDir);
        }
        running.push_back({job, dir,
                           std::make_unique<ChildProcess>(m_options.program, args, (dir / "out.txt").string(),
                                                          (dir / "err.txt").string())});
        ++next;
        return true;
    };
    while (true) {
        // Free slots are filled before the test for an empty list, so an empty list there means
        // that no job is left.
        while (static_cast<int>(running.size()) < jobs && startNext()) {
        }
        if (running.empty()) break;
        for (auto it = running.begin(); it != running.end();) {
            // True means the child is still running, so its result is read only after Poll returns
            // false.
            if (it->child->Poll(MAX_WALL_SECONDS)) {
                ++it;
                continue;
            }
            ValidationRow& row = m_rows[it->job.row];
            const ChildResult& r = it->child->result();
            // Exactly one branch applies. Output is read only from a child that had no process
            // error and stayed within the wall time.
            if (!r.error.empty()) {
                row.failures.push_back(r.error);
            } else if (r.timedOut) {
                row.failures.push_back("the run took more than " + std::to_string(static_cast<int>(MAX_WALL_SECONDS)) +
                                       " wall seconds");
            } else if (it->job.racers) {
                ReadRacers(ReadWhole(it->dir / "events.jsonl"), row);
            } else {
                ReadRun(ReadWhole(it->dir / "out.txt"), r.exitCode, row);
                // ReadRun has already failed the level for any nonzero code. For codes other than
                // 1, the first line of the error output is added as a further reason.
                if (r.exitCode != 0 && r.exitCode != 1) {
                    std::string err = ReadWhole(it->dir / "err.txt");
                    if (const size_t end = err.find('\n'); end != std::string::npos) err.resize(end);
                    if (!err.empty()) row.failures.push_back(err);
                }
            }
            // Destroys the child and with it the result that r refers to, so this must stay the
            // last step.
            it = running.erase(it);
        }
        // Waits 20 ms between sweeps so that polling does not keep a core busy.
        usleep(20000);
    }
    // The children's files go here, so whatever the table or report needs must already be in the
    // rows.
    fs::remove_all(work);
}

void LevelValidator::WriteReport() const {
    std::error_code ec;
    fs::create_directories(m_options.reportDir, ec);
    nlohmann::json rows = nlohmann::json::array();
    for (const ValidationRow& r : m_rows) {
        // An unplayed level is written with zeros for its bot figures; attempts of 0 tells it from
        // a real result.
        rows.push_back({{"file", r.facts.path}, {"kind", r.facts.kind}, {"length", r.facts.length},
                        {"pieces", r.facts.pieces}, {"racers", r.facts.racers}, {"racersFinished", r.racersFinished}, {"botSeconds", r.botSeconds},
                        {"shots", r.shots}, {"deaths", r.deaths}, {"attempts", r.attempts}, {"ok", r.ok()},
                        {"failures", r.failures}});
    }
    const fs::path json = fs::path(m_options.reportDir) / "validation.json";
    std::ofstream(json) << rows.dump(1) << "\n";
    const fs::path png = fs::path(m_options.reportDir) / "difficulty.png";
    if (!WriteDifficultyPlot(m_rows, png.string())) engine::Log::Error("cannot write ", png.string());
}

int LevelValidator::Run() {
    Inspect();
    Play();
    std::printf("%s\n", Header().c_str());
    int failed = 0;
    for (const ValidationRow& row : m_rows) {
        std::printf("%s\n", FormatRow(row).c_str());
        failed += !row.ok();
    }
    std::printf("validate: %d of %zu levels pass\n", static_cast<int>(m_rows.size()) - failed, m_rows.size());
    if (!m_options.reportDir.empty()) WriteReport();
    // An empty list counts as a failure, so a run that found no levels does not pass. With 12 rows
    // and 2 failing, the summary says 10 of 12 and the code is 1.
    return failed == 0 && !m_rows.empty() ? 0 : 1;
}

}  // namespace tetherdash
