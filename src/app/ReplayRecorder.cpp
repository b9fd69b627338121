/*
 * Turns the events of the input journal into replay lines. Pressed, Stepped and KeyCommand only
 * queue an input in _pending; AfterFrame stamps the queue with the frame's number and time and
 * writes it out. Stop must come before Finish, because it keeps the end's frame and time that
 * Finish puts into the end line. A write error sticks to _file, so later lines are dropped and
 * Finish returns false.
 */
#include "app/ReplayRecorder.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/NodePath.h"
#include "board/Card.h"
#include "engine/core/Clock.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Clickable.h"

namespace tarnel {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPrefsFile = "prefs.json";
// Never copied into a recording: passwords, and servers a replay must not reach.
constexpr std::array<const char*, 5> kPrivateSettings{
    "CloudSaveUrl", "CloudSaveUser", "CloudSavePassword", "ContentServerUrl", "TIME_SERVER_URL"};

// The search starts at the node itself and climbs through its parents, so a control nested
// anywhere inside a card counts as being on it.
bool OnACard(const engine::Node* node) {
    for (; node; node = node->Parent())
        if (node->GetComponent<Card>()) return true;
    return false;
}

// Removes the private keys from the top level of the settings; a key that is not there is no
// error. Text that is not a JSON object gives nullopt, since its keys could not be taken out.
std::optional<std::string> PublicSettings(const std::string& text) {
    auto prefs = nlohmann::json::parse(text, nullptr, false);
    if (prefs.is_discarded() || !prefs.is_object()) return std::nullopt;
    for (const char* key : kPrivateSettings) prefs.erase(key);
    return prefs.dump();
}
}  // namespace

std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(const fs::path& file,
                                                      const ReplayHeader& header,
                                                      std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(std::move(out)));
    recorder->Write(HeaderLine(header));
    // The header is flushed by Write, so a file that opens but cannot be written to is noticed
    // here, before the recorder starts to listen.
    if (!recorder->_file) {
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    engine::InputJournal::SetListener(recorder.get());
    return recorder;
}

ReplayRecorder::~ReplayRecorder() {
    // The journal was given a plain pointer to this object, which must not stay there after the
    // recorder is gone.
    engine::InputJournal::SetListener(nullptr);
}

std::map<std::string, std::string> ReplayRecorder::StartingFiles(const fs::path& folder) {
    // The files as the writes queued so far leave them.
    engine::DiskWriter::Get().Wait();
    std::map<std::string, std::string> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and yields no entries, so the result is an empty map.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || !IsStartingFileName(name)) continue;
        std::string bytes;
        if (!engine::ReadFile(entry.path(), bytes)) continue;
        if (name == kPrefsFile) {
            auto settings = PublicSettings(bytes);
            // Settings that could not be filtered are left out whole rather than copied as they
            // are.
            if (!settings) continue;
            bytes = std::move(*settings);
        }
        files[name] = std::move(bytes);
    }
    return files;
}

void ReplayRecorder::Write(const std::string& line) {
    // The error is logged once, by the write that failed; later calls return here.
    if (!_file) return;
    _file << line << '\n';
    _file.flush();
    if (!_file) engine::Log::Error("The recording could not be written on; it stops here");
}

void ReplayRecorder::AfterFrame(const engine::Clock& clock) {
    for (ReplayInput& input : _pending) {
        input.frame = clock.FrameCount();
        input.time = clock.UnscaledTime();
        Write(InputLine(input));
    }
    _pending.clear();
}

void ReplayRecorder::Stop(const engine::Clock& clock) {
    // Inputs still queued from the last frame are written first, so that they stand before the end
    // line.
    AfterFrame(clock);
    engine::InputJournal::SetListener(nullptr);
    _end.frame = clock.FrameCount();
    _end.time = clock.UnscaledTime();
}

bool ReplayRecorder::Finish(const std::string& content, const std::string& digest) {
    _end.content = content;
    _end.digest = digest;
    Write(EndLine(_end));
    return static_cast<bool>(_file);
}

void ReplayRecorder::Pressed(engine::Clickable& control, engine::Vec2 canvasPoint) {
    // A card's press becomes a step when the board acts on it.
    if (OnACard(control.GetNode())) return;
    ReplayInput input;
    input.kind = ReplayInput::Kind::Press;
    // The path is taken now, as text, so the queue does not depend on the control still existing
    // when the frame is over.
    input.path = NodePath(*control.GetNode());
    input.point = canvasPoint;
    _pending.push_back(std::move(input));
}

void ReplayRecorder::Stepped(engine::Vec2 offset) {
    ReplayInput input;
    input.kind = ReplayInput::Kind::Step;
    // Replay adds this offset to the hero's map position to find the card, so small fractions are
    // rounded off: 0.98 becomes 1.
    input.offset = {std::round(offset.x), std::round(offset.y)};
    _pending.push_back(std::move(input));
}

void ReplayRecorder::KeyCommand(engine::Key key) {
    ReplayInput input;
    input.kind = ReplayInput::Kind::Key;
    input.key = key;
    _pending.push_back(std::move(input));
}

}  // namespace tarnel
