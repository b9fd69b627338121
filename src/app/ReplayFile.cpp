/*
 * Writes and reads a replay as text with one JSON object per line: a header, then the inputs in
 * order of time, then an end line with the digest. HeaderLine, InputLine and EndLine build the
 * lines, and ReadReplay takes them apart again through ParseHeader, ParseInput and ParseEnd. These
 * check fields through Fields, which collects the first fault as a phrase, and ReadReplay puts the
 * line number in front of it. A field added on the writing side needs its counterpart in the
 * parser.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

namespace tarnel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kFormatKey = "tarnel_replay";
// Bounds on what a sane recording holds; anything beyond is damage.
constexpr uintmax_t kMaxFileBytes = uintmax_t{256} << 20;
// Applies to the decoded bytes of one file, not to its longer Base64 text.
constexpr size_t kMaxStartingFileBytes = size_t{8} << 20;
constexpr size_t kMaxStartingFiles = 16;
constexpr size_t kMaxPathLength = 2048;
// In seconds: 90 days, or 7,776,000.
constexpr double kMaxTime = 90.0 * 24 * 3600;
constexpr double kMaxCanvasCoordinate = 1e6;
constexpr int kMaxStep = 64;

// Used in both directions: InputLine looks up the name, ParseInput the key. A key missing here
// would be written without its "key" field, and ParseInput refuses such a line, so a newly
// recorded key needs an entry.
constexpr std::array<std::pair<engine::Key, const char*>, 2> kKeyNames{
    {{engine::Key::Escape, "Escape"}, {engine::Key::Enter, "Enter"}}};

// A character's position is its six-bit value, so the order must not change.
constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Field(const char* key) {
    return std::string("its field \"") + key + "\"";
}

json Stamp(long long frame, double time) {
    return {{"frame", frame}, {"time", time}};
}

json Pair(engine::Vec2 v) {
    return json::array({v.x, v.y});
}

// Reads one field or says which is wrong.
class Fields {
  public:
    // Holds references only, so the JSON line and the error text must outlive this object.
    Fields(const json& object, std::string& error) : _object(object), _error(error) {}

    bool Has(const char* key) const { return _object.contains(key); }
    // The kind is a test of the json class itself, such as &json::is_string, so one function
    // serves each type. The pointer returned points into the parsed line and is good only as long
    // as that line lives.
    const json* Get(const char* key, bool (json::*kind)() const) {
        auto it = _object.find(key);
        if (it != _object.end() && ((*it).*kind)()) return &*it;
        Fail(Field(key) + " is missing or of the wrong kind");
        return nullptr;
    }
    // Both bounds are inclusive, and an integer in the JSON is accepted too.
    std::optional<double> Number(const char* key, double low, double high) {
        const json* value = Get(key, &json::is_number);
        if (!value) return std::nullopt;
        const double number = value->get<double>();
        if (!std::isfinite(number) || number < low || number > high) return OutOfRange(key);
        return number;
    }
    std::optional<long long> Whole(const char* key, long long low, long long high) {
        const json* value = Get(key, &json::is_number_integer);
        if (!value) return std::nullopt;
        // An unsigned value beyond the signed range would turn negative in the conversion below,
        // 2^64 - 1 becoming -1, so it is compared as unsigned first. This needs a high bound that
        // is not negative.
        if (value->is_number_unsigned() && value->get<uint64_t>() > uint64_t(high))
            return OutOfRange(key);
        const long long number = value->get<long long>();
        if (number < low || number > high) return OutOfRange(key);
        return number;
    }
    // The limit holds for each axis in both directions and is checked on the doubles, before they
    // are narrowed to float. With whole set, 3.0 passes and 3.5 does not.
    std::optional<engine::Vec2> Point(const char* key, double limit, bool whole) {
        const json* value = Get(key, &json::is_array);
        if (!value) return std::nullopt;
        if (value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number())
            return Fail(Field(key) + " is not two numbers");
        const double x = (*value)[0].get<double>(), y = (*value)[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > limit || std::abs(y) > limit ||
            (whole && (x != std::round(x) || y != std::round(y))))
            return OutOfRange(key);
        return engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
    }
    // The frame and time of an input or the end, as Stamp writes them.
    bool Stamp(long long& frame, double& time) {
        // The caller's variables are written only when both fields are good.
        auto readFrame = Whole("frame", 0, int64_t{1} << 50);
        auto readTime = Number("time", 0, kMaxTime);
        if (!readFrame || !readTime) return false;
        frame = *readFrame;
        time = *readTime;
        return true;
    }
    std::nullopt_t OutOfRange(const char* key) { return Fail(Field(key) + " is out of range"); }
    // Keeps the first fault; returns nullopt for the caller to pass on.
    std::nullopt_t Fail(std::string why) {
        if (_error.empty()) _error = std::move(why);
        return std::nullopt;
    }

  private:
    const json& _object;
    std::string& _error;
};

// Checks the format first, then the program version, and only then the rest, so that a file from
// another version is reported as such and not as having a bad field.
std::optional<ReplayHeader> ParseHeader(const json& line, std::string& error) {
    Fields fields(line, error);
    ReplayHeader header;
    auto format = fields.Whole(kFormatKey, 0, INT32_MAX);
    if (!format) {
        // Assigned directly: Whole has already stored its own fault, and Fail would keep that one.
        error = "it is not a Tarnel replay";
        return std::nullopt;
    }
    if (*format != ReplayFormat) {
        error = "it is in replay format " + std::to_string(*format) + ", which tarnel " +
                TARNEL_VERSION + " does not read";
        return std::nullopt;
    }
    const json* program = fields.Get("program", &json::is_string);
    if (!program) return std::nullopt;
    if (program->get<std::string>() != TARNEL_VERSION) {
        error = "it was recorded by tarnel " + program->get<std::string>() +
                " and this is tarnel " + TARNEL_VERSION +
                "; a run replays only in the version that recorded it";
        return std::nullopt;
    }
    // The parser stores integers from zero up as unsigned, so the full 64-bit range of seeds
    // survives, while a negative or fractional seed is refused.
    const json* seed = fields.Get("seed", &json::is_number_unsigned);
    const json* start = fields.Get("start", &json::is_string);
    const json* files = fields.Get("files", &json::is_object);
    if (!seed || !start || !files) return std::nullopt;
    header.seed = seed->get<uint64_t>();
    auto startTime = engine::DateTime::Parse(start->get<std::string>());
    if (!startTime) return fields.Fail("its start time is not a date-time");
    header.start = *startTime;
    if (files->size() > kMaxStartingFiles) return fields.Fail("it holds too many files");
    for (const auto& [name, text] : files->items()) {
        // The name is checked before the entry is kept, because these files are later laid out in
        // a folder; the allowed names have no room for a path separator.
        if (!IsStartingFileName(name))
            return fields.Fail("it names a file \"" + name + "\" that is no save or setting");
        // A value that is not a string and text that does not decode both end up as nullopt and
        // share one message.
        auto bytes = text.is_string() ? Base64Decode(text.get<std::string>()) : std::nullopt;
        if (!bytes || bytes->size() > kMaxStartingFileBytes)
            return fields.Fail("its copy of " + name + " is damaged");
        header.files[name] = std::move(*bytes);
    }
    return header;
}

std::optional<ReplayInput> ParseInput(const json& line, std::string& error) {
    Fields fields(line, error);
    ReplayInput input;
    if (!fields.Stamp(input.frame, input.time)) return std::nullopt;
    // Each Has adds 0 or 1, so a line with no kind and a line with two, say "step" and "key", are
    // both refused.
    const int kinds = fields.Has("step") + fields.Has("press") + fields.Has("key");
    if (kinds != 1) return fields.Fail("it is not one step, press or key");
    if (fields.Has("step")) {
        auto offset = fields.Point("step", kMaxStep, true);
        if (!offset) return std::nullopt;
        input.kind = ReplayInput::Kind::Step;
        input.offset = *offset;
    } else if (fields.Has("press")) {
        const json* path = fields.Get("press", &json::is_string);
        // A press needs its point as well as its path; fractions are allowed here, unlike in a
        // step.
        auto point = fields.Point("at", kMaxCanvasCoordinate, false);
        if (!path || !point) return std::nullopt;
        input.kind = ReplayInput::Kind::Press;
        input.path = path->get<std::string>();
        if (input.path.empty() || input.path.size() > kMaxPathLength)
            return fields.Fail("its control path is empty or too long");
        input.point = *point;
    } else {
        const json* key = fields.Get("key", &json::is_string);
        if (!key) return std::nullopt;
        input.kind = ReplayInput::Kind::Key;
        for (const auto& [value, name] : kKeyNames)
            if (key->get<std::string>() == name) input.key = value;
        // The loop sets the key only on a match, so None here means the name is not in the table.
        if (input.key == engine::Key::None) return fields.Fail("it names an unknown key");
    }
    return input;
}

std::optional<ReplayEnd> ParseEnd(const json& line, std::string& error) {
    Fields fields(line, error);
    ReplayEnd end;
    const bool stamped = fields.Stamp(end.frame, end.time);
    const json* content = fields.Get("content", &json::is_string);
    const json* digest = fields.Get("end", &json::is_string);
    if (!stamped || !content || !digest) return std::nullopt;
    // The whole text must match: 64 lowercase hex digits, the 32 bytes of the hash. Static, so the
    // pattern is compiled once.
    static const std::regex hex("[0-9a-f]{64}");
    if (!std::regex_match(digest->get<std::string>(), hex))
        return fields.Fail("its digest is not a SHA-256");
    end.content = content->get<std::string>();
    end.digest = digest->get<std::string>();
    return end;
}
}  // namespace

// dump without an indent gives a single line and escapes line breaks inside strings, which
// ReadReplay relies on when it splits the file by lines. The caller adds the line break.
std::string HeaderLine(const ReplayHeader& header) {
    json files = json::object();
    for (const auto& [name, bytes] : header.files) files[name] = Base64Encode(bytes);
    json line = {{kFormatKey, ReplayFormat},
                 {"program", header.program},
                 {"seed", header.seed},
                 {"start", header.start.ToString()},
                 {"files", files}};
    return line.dump();
}

std::string InputLine(const ReplayInput& input) {
    json line = Stamp(input.frame, input.time);
    switch (input.kind) {
        case ReplayInput::Kind::Step:
            line["step"] = Pair(input.offset);
            break;
        case ReplayInput::Kind::Press:
            line["press"] = input.path;
            line["at"] = Pair(input.point);
            break;
        case ReplayInput::Kind::Key:
            for (const auto& [value, name] : kKeyNames)
                if (value == input.key) line["key"] = name;
            break;
    }
    return line.dump();
}

std::string EndLine(const ReplayEnd& end) {
    json line = Stamp(end.frame, end.time);
    line["content"] = end.content;
    line["end"] = end.digest;
    return line.dump();
}

// Stops at the first fault and returns no partial replay; the error then says why.
std::optional<Replay> ReadReplay(const fs::path& path, std::string& error) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "it cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is never loaded.
    if (size > kMaxFileBytes) {
        error = "it is too large for a replay";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    Replay replay;
    std::string text;
    bool ended = false;
    for (long long number = 1; std::getline(file, text); ++number) {
        auto where = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // Even a blank line after the end line is refused, but the line break that closes the end
        // line does not count as another line.
        if (ended) return where("there is more after the end line");
        // With exceptions turned off, bad JSON comes back as a discarded value.
        json line = json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) return where("it is not a JSON object");
        std::string why;
        if (number == 1) {
            auto header = ParseHeader(line, why);
            if (!header) return where(why);
            replay.header = std::move(*header);
            continue;
        }
        const bool isEnd = line.contains("end");
        // Taken before the new input is appended, or that input would be compared with itself. The
        // first input is compared with zero.
        const double lastTime = replay.inputs.empty() ? 0 : replay.inputs.back().time;
        const long long lastFrame = replay.inputs.empty() ? 0 : replay.inputs.back().frame;
        long long frame = 0;
        double time = 0;
        if (isEnd) {
            auto end = ParseEnd(line, why);
            if (!end) return where(why);
            replay.end = std::move(*end);
            frame = replay.end.frame;
            time = replay.end.time;
            ended = true;
        } else {
            auto input = ParseInput(line, why);
            if (!input) return where(why);
            frame = input->frame;
            time = input->time;
            replay.inputs.push_back(std::move(*input));
        }
        // Equal stamps are fine, as several inputs can fall in one frame: after frame 120, another
        // 120 passes and 119 does not. The end line is held to the same rule.
        if (frame < lastFrame || time < lastTime) return where("it lies before the line above it");
    }
    if (file.bad()) {
        error = "it cannot be read";
        return std::nullopt;
    }
    if (!ended) {
        // The text is empty here when the file is empty or its last line was closed by a line
        // break; a last line without one is still in it.
        error = replay.inputs.empty() && text.empty()
                    ? "it is empty or cut short before its end line"
                    : "it is cut short: there is no end line";
        return std::nullopt;
    }
    return replay;
}

// The whole name must match, and only the last pattern takes a suffix: "a-1_Tarnel.dat.bak" is
// allowed, "prefs.json.bak" is not.
bool IsStartingFileName(std::string_view name) {
    static const std::regex allowed(
        "prefs\\.json|achievements\\.json|runs\\.json|Tarnel\\.dat|[A-Za-z0-9-]{1,64}_Tarnel\\.dat("
        "\\.bak|\\."
        "new)?");
    return std::regex_match(name.begin(), name.end(), allowed);
}

// Packs three bytes into 24 bits and writes them as four six-bit characters. A short last group is
// filled with zero bits and '=': the single byte "M" (0x4D) gives the values 19 and 16, hence
// "TQ==".
std::string Base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - at);
        uint32_t group = 0;
        for (size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
        // A group of count bytes needs count + 1 characters; the rest is padding.
        for (size_t i = 0; i < 4; ++i)
            text += i <= count ? kBase64[(group >> (18 - 6 * i)) & 63] : '=';
    }
    return text;
}

// Accepts just what Base64Encode's layout allows: a length divisible by four, no spaces or line
// breaks, and '=' only at the very end. Empty text decodes to empty bytes, which is not a failure.
std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t at = 0; at < text.size(); at += 4) {
        size_t padding = 0;
        // Only the last group may be padded; elsewhere '=' is looked up in the alphabet, not
        // found, and refused.
        if (at + 4 == text.size() && text[at + 3] == '=') padding = text[at + 2] == '=' ? 2 : 1;
        uint32_t group = 0;
        for (size_t i = 0; i < 4; ++i) {
            size_t value = 0;
            if (i < 4 - padding) {
                value = kBase64.find(text[at + i]);
                if (value == std::string_view::npos) return std::nullopt;
            }
            group = group << 6 | static_cast<uint32_t>(value);
        }
        // Padding counts the bytes to drop: "TQ==" has two, so only the top byte, 0x4D, is kept.
        for (size_t i = 0; i < 3 - padding; ++i)
            bytes += static_cast<char>(group >> (16 - 8 * i) & 0xFF);
    }
    return bytes;
}

}  // namespace tarnel
