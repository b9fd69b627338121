/*
 * Turns the program's arguments into a CommandLine and supplies the help and version texts.
 * ParseCommandLine walks argv once from left to right, checks each value as it is met, and after
 * the walk checks which options may stand together; the first fault ends it with nullopt and a
 * message for the user. Apart from looking up the data folder on disk it acts on nothing:
 * GameRunner later applies what was parsed. An empty string or an unset optional in the result
 * stands for an option that was not given. The help text takes its list of screens from the same
 * source that checks --open.
 */
#include "app/CommandLine.h"

#include "app/ScreenOpener.h"

#include <charconv>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarnel {

namespace {
// As wide as the column where the option texts start, so the wrapped names line up below them.
constexpr std::string_view kIndent = "                      ";
// Counts the indent too, because lineLength starts at the indent's size.
constexpr size_t kLineWidth = 92;

// "a, b, c" broken into lines under the option texts.
std::string WrappedNames(const std::string& names) {
    std::string text(kIndent), word;
    size_t lineLength = kIndent.size();
    // Runs one step past the last character, so the end of the text closes the last word as a
    // space would. Only spaces split, so a comma stays with the name before it.
    for (size_t at = 0; at <= names.size(); ++at) {
        if (at < names.size() && names[at] != ' ') {
            word += names[at];
            continue;
        }
        if (word.empty()) continue;
        // The 1 is the space before the word. With 85 columns used, a word of 6 gives 85 + 6 + 1 =
        // 92 and still fits; a word of 7 gives 93 and starts a new line.
        if (lineLength + word.size() + 1 > kLineWidth) {
            text += "\n" + std::string(kIndent);
            lineLength = kIndent.size();
        } else if (lineLength > kIndent.size()) {
            // Only between words: right after the indent a space would push the line out of its
            // column.
            text += ' ';
            ++lineLength;
        }
        text += word;
        lineLength += word.size();
        word.clear();
    }
    // The closing newline lets the option text that follows the names start on its own line.
    return text + "\n";
}
}  // namespace

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid.
const std::string& UsageText() {
    static const std::string text =
        "Usage: tarnel [options]\n"
        "  --help              show this text and exit\n"
        "  --version           print the version and exit\n"
        "  --windowed          play in a window (the default; its size and place are\n"
        "                      remembered, F11 or Alt+Enter switches full screen)\n"
        "  --fullscreen        play full screen\n"
        "  --data-dir DIR      keep saves, settings and the log in DIR\n"
        "  --seed N            start the gameplay random generator from N (replays a run)\n"
        "  --headless          no window and no sound; the clock advances 1/60 s per frame,\n"
        "                      jumping over frames in which nothing is due\n"
        "  --frame-by-frame    headless: run every frame in full (the same run, slower)\n"
        "  --frames N          run N frames, then quit\n"
        "  --moves LIST        a string of U, D, L, R: one turn each, taken whenever the board "
        "is idle\n"
        "                      (questions are answered yes, a chest gives its first piece)\n"
        "  --screenshot FILE   render the last frame into a PNG (no display needed)\n"
        "  --open NAME         once the board is ready, open a popup, page or screen:\n" +
        WrappedNames(OpenableScreenNames()) +
        "                      (runs and death tell the runs kept in the data folder, or\n"
        "                      three sample runs, never saved, while none is kept yet)\n"
        "  --text-size N       set the text size to 100, 125 or 150 percent (kept for later "
        "runs)\n"
        "  --dump-state        on exit, print the board, the hero and the record as JSON\n"
        "  --odds              headless: put the fight odds on the enemy cards, as a window\n"
        "                      does (unless the settings turn them off); a --screenshot run\n"
        "                      does so too, and --dump-state then lists each card's odds\n"
        "  --autoplay N        headless soak: play N turns by a simple policy, checking the "
        "board\n"
        "                      and the record after each; exits non-zero at the first broken "
        "rule\n"
        "  --record FILE       write the run as a replay: seed, starting saves, and every\n"
        "                      step, press and answer with its frame (window or headless)\n"
        "  --replay FILE       play a replay headless in a folder of its own and print the\n"
        "                      digest of its final record; fails when the run ends elsewhere\n"
        "                      (only --dump-state, --screenshot, --frame-by-frame go with it)\n"
        "  --test-rarity       log the rarity distribution of every lucky level and exit\n"
        "  --content-url URL   update the content from this server (http or https) at start;\n"
        "                      without it the stored setting ContentServerUrl, if any, is used,\n"
        "                      else the content shipped with the game\n"
        "Cloud save: the WebDAV folder (or file:// folder) in TARNEL_CLOUD_URL, with\n"
        "TARNEL_CLOUD_USER and TARNEL_CLOUD_PASSWORD, or CloudSaveUrl, CloudSaveUser and\n"
        "CloudSavePassword in prefs.json of the data folder (see the README).\n"
        "Exit status: 0 done; 1 a run, a screenshot or a replay failed; 2 a bad option (--data-dir "
        "must\n"
        "name a folder); 3 the data folder cannot be written, another copy plays on it, or the\n"
        "game's tables are damaged, or the recording cannot be written; 4 the replay file is\n"
        "damaged, cut short or from another version.\n"
        "SIGTERM, SIGINT and SIGHUP save and quit.\n";
    return text;
}

bool IsContentServerUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (url.substr(0, scheme.size()) == scheme && url.size() > scheme.size()) return true;
    return false;
}

std::string VersionText() {
    return std::string("tarnel ") + TARNEL_VERSION + "\n";
}

namespace {
// A replay brings its own seed, moves and data; only what it shows may be added.
bool ReplayCombinesWith(const CommandLine& cl) {
    // The optionals are tested for presence, not value, so --seed 0 or --frames 0 also rules out a
    // replay. PrepareReplay sets the seed and the data folder itself, so values given beside
    // --replay would be lost without a word.
    return cl.record.empty() && !cl.randomSeed && !cl.frames && cl.moves.empty() &&
           cl.open.empty() && !cl.autoplay && cl.dataDir.empty() && cl.contentUrl.empty() &&
           !cl.windowed && !cl.fullscreen && !cl.testRarity && !cl.textSize;
}

// The whole text must be the number: "12x", " 12", "+12" and an empty text fail, and so does a
// value too large for T. For an unsigned T a minus sign fails as well, so a seed of -1 is refused
// instead of wrapping round.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

// Expects `error` to be empty on entry: the numeric options write their own message only if it
// still is. A repeated option that takes a value keeps the last one. --help and --version do not
// end the walk, so a bad option after them still fails.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It is taken whatever it looks like: in "--seed --headless" the seed's value is
        // "--headless", which then fails as a number.
        auto value = [&](const char* what) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs " + what;
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--windowed") {
            // Withdraws an earlier --fullscreen. The separate flag is needed because fullscreen is
            // false by default, which could not tell a wish for a window from no wish at all.
            cl.fullscreen = false;
            cl.windowed = true;
        } else if (arg == "--fullscreen") {
            cl.fullscreen = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--frame-by-frame") {
            cl.frameByFrame = true;
        } else if (arg == "--dump-state") {
            cl.dumpState = true;
        } else if (arg == "--odds") {
            cl.odds = true;
        } else if (arg == "--test-rarity") {
            cl.testRarity = true;
        } else if (arg == "--data-dir") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            std::error_code ec;
            // An empty name would read as no option given. A folder that does not exist yet is
            // accepted; only an existing path that is not a folder is refused. The error_code
            // overloads report a failed lookup without throwing.
            if (v->empty() ||
                (std::filesystem::exists(*v, ec) && !std::filesystem::is_directory(*v, ec))) {
                error = "--data-dir needs a folder, not \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
            cl.dataDir = *v;
        } else if (arg == "--seed") {
            auto v = value("a number");
            uint64_t n = 0;
            if (!v || !ParseNumber(*v, n)) {
                // When the value is missing, value() has already written its message, which must
                // not be replaced.
                if (error.empty()) error = "--seed needs a whole number";
                return std::nullopt;
            }
            cl.randomSeed = n;
        } else if (arg == "--autoplay") {
            auto v = value("a number");
            long long n = 0;
            // Zero is refused because a soak of no turns would be done before it checked anything.
            if (!v || !ParseNumber(*v, n) || n <= 0) {
                if (error.empty()) error = "--autoplay needs a positive number of turns";
                return std::nullopt;
            }
            cl.autoplay = n;
        } else if (arg == "--text-size") {
            auto v = value("a percentage");
            int n = 0;
            if (!v || !ParseNumber(*v, n) || (n != 100 && n != 125 && n != 150)) {
                if (error.empty()) error = "--text-size takes 100, 125 or 150";
                return std::nullopt;
            }
            cl.textSize = n;
        } else if (arg == "--frames") {
            auto v = value("a number");
            long long n = 0;
            // Zero is allowed: the run then goes straight to its end without playing a frame of
            // its loop.
            if (!v || !ParseNumber(*v, n) || n < 0) {
                if (error.empty()) error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (arg == "--moves") {
            auto v = value("a list of moves");
            if (!v) return std::nullopt;
            // KeyOfMove turns every letter other than U, D and L into a step right, so a stray or
            // lower-case letter has to be stopped here.
            if (v->find_first_not_of("UDLR") != std::string_view::npos) {
                error = "--moves takes only the letters U, D, L and R";
                return std::nullopt;
            }
            cl.moves = *v;
        } else if (arg == "--open") {
            auto v = value("a screen name");
            if (!v) return std::nullopt;
            if (!IsOpenableScreen(*v)) {
                error = "--open takes one of: " + OpenableScreenNames();
                return std::nullopt;
            }
            cl.open = *v;
        } else if (arg == "--content-url") {
            auto v = value("an address");
            if (!v) return std::nullopt;
            // A bad address given here stops the program, while a bad stored setting is only
            // logged and ignored by GameRunner.
            if (!IsContentServerUrl(*v)) {
                error = "--content-url takes an http:// or https:// address";
                return std::nullopt;
            }
            cl.contentUrl = *v;
        } else if (arg == "--record" || arg == "--replay") {
            auto v = value("a file name");
            if (!v) return std::nullopt;
            // GameRunner takes an empty name as no recording or replay, so the option would
            // otherwise be dropped silently.
            if (v->empty()) {
                error = std::string(arg) + " needs a file name";
                return std::nullopt;
            }
            (arg == "--record" ? cl.record : cl.replay) = *v;
        } else if (arg == "--screenshot") {
            auto v = value("a file name");
            if (!v) return std::nullopt;
            cl.screenshot = *v;
        } else {
            // Arguments without dashes end up here too, as the program takes no plain file names.
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // A screen opened by the option is no player's input: its replay would differ.
    if (!cl.record.empty() && (!cl.open.empty() || cl.testRarity)) {
        error = "--record takes no --open or --test-rarity";
        return std::nullopt;
    }
    // Tested after the walk, so the order of the options does not matter. --record and --replay
    // together are refused here, since a replay requires an empty record name.
    if (!cl.replay.empty() && !ReplayCombinesWith(cl)) {
        error = "--replay takes only --dump-state, --screenshot and --frame-by-frame beside it";
        return std::nullopt;
    }
    return cl;
}

}  // namespace tarnel
