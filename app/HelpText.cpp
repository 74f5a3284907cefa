// --help: every option with its meaning, the same as the README's table.
#include "app/CommandLine.h"

namespace tetherdash {

// Returns one fixed string, which main prints after the usage text and a blank line. Adjacent
// literals are joined by the compiler, so each line carries its own newline except the last, where
// main adds it. The numbers are copies, not read from the code: 60 frames per second and 720x1280
// repeat the defaults in Options, 0..1 repeats the parser's check on --difficulty, and the exit
// codes repeat what main and Game::Run return. A change in those places has to be made here as
// well.
const char* HelpText() {
    return "Playing:\n"
           "  --headless            no window, GL or audio device; a fixed simulated frame time\n"
           "  --content DIR         content folder (default: the repository's content/)\n"
           "  --data-dir DIR        save file and preferences (default: $XDG_DATA_HOME/tetherdash)\n"
           "  --seed N              seed of the game's random generator\n"
           "  --fps N               simulated frames per second of a headless run (default 60)\n"
           "  --max-seconds S       stop after S seconds of game time\n"
           "  --events FILE         write the event log (JSON Lines, t and kind on every line)\n"
           "  --input-script FILE   scripted touches: lines 'TIME down X Y', 'TIME move X Y', 'TIME up',\n"
           "                        'TIME tap X Y' (game seconds, 720x1280 reference pixels, y down)\n"
           "  --level-config FILE   play this level description (levels/Level3) instead of the saved\n"
           "                        level; it opens on the merge screen like any level\n"
           "  --autoplay            the bot plays through the same finger events a touch makes\n"
           "  --levels K            with --autoplay: stop once K levels are won (exit 1 if not)\n"
           "  --autoplay-wait S     with --autoplay: hang S game seconds after each level's first shot\n"
           "  --skip-rockets        with --autoplay: the bot never hooks a rocket\n"
           "  --treatment TEST=ARM  force an experiment's treatment, e.g. ABTest2=T1 (control style B)\n"
           "  --window WxH          window size in pixels (default 720x1280, portrait)\n"
           "  --safe-area T,R,B,L   keep the interface this many pixels in from the top, right, bottom\n"
           "                        and left edges (a notch, a home bar) instead of the platform's own\n"
           "                        safe area; desktops have none\n"
           "  --screenshot FILE     write one frame to a PNG and exit: the frame at --screenshot-at S\n"
           "                        game seconds, or by default the first frame showing the game scene\n"
           "  --screenshot-at S     game time of the screenshot\n"
           "  --help                this text (also -h)\n"
           "Level tools:\n"
           "  --validate [FILE...]  build and bot-play every shipped level (or the files given)\n"
           "  --report DIR          with --validate: write DIR/validation.json and DIR/difficulty.png\n"
           "  --preview DIR         draw every shipped level from the side, one PNG each, and an index\n"
           "  --generate FILE       write a new level description of --difficulty D (0..1)\n"
           "  --difficulty D        with --generate: 0 easiest .. 1 hardest\n"
           "  --kind K              with --generate: solo, race, bonus or race+bonus\n"
           "  --force               with --generate: overwrite an existing file\n"
           "Bad options or values stop with a usage line and exit code 2.";
}

}  // namespace tetherdash
