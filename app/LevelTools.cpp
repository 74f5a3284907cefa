/*
 * Picks one level tool from the options, copies the fields it needs into that tool's own options,
 * and returns the tool's exit code. Generating is tested first, then previewing, and validating is
 * what remains, so the caller should come here only when one of the three was asked for.
 */
#include "app/LevelTools.h"

#include "app/LevelOverride.h"
#include "tools/levels/ChildProcess.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelPreview.h"
#include "tools/levels/LevelValidator.h"

namespace tetherdash {

int RunLevelTools(const Options& options) {
    // Needed only to resolve the validator's file names; the tools themselves get contentDir as
    // given, even when it is empty.
    const std::string content = options.contentDir.empty() ? std::string(TETHERDASH_CONTENT_DIR) : options.contentDir;
    if (!options.generateFile.empty()) {
        GenerateOptions go;
        go.file = options.generateFile;
        go.contentDir = options.contentDir;
        // The parser has already refused --generate without a difficulty in 0..1.
        go.difficulty = options.difficulty;
        go.seed = options.seed;
        go.force = options.force;
        go.kind = options.kind;
        return LevelGenerator(go).Run();
    }
    if (!options.previewDir.empty()) {
        PreviewOptions po;
        po.dir = options.previewDir;
        po.contentDir = options.contentDir;
        return LevelPreview(po).Run();
    }
    // A name that cannot be resolved throws from ContentPathOf, so one bad file stops the run
    // before any level is validated.
    ValidateOptions vo;
    vo.contentDir = options.contentDir;
    vo.reportDir = options.reportDir;
    vo.seed = options.seed;
    vo.program = SelfExecutable();
    // Files as given on the command line, or content paths; both must lie inside the content folder.
    for (const std::string& file : options.validateFiles) vo.levels.push_back(LevelOverride::ContentPathOf(file, content));
    return LevelValidator(vo).Run();
}

}  // namespace tetherdash
