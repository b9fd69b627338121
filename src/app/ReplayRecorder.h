#pragma once
// Writes a run as a replay while it is played (--record): the header at
// start, each player input once the frame it went into has run, the end line
// when the run stops. Every line is flushed, so a run that crashes leaves the
// inputs up to the crash (a replay of it says that it is cut short).
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "engine/input/InputJournal.h"

namespace engine {
class Clock;
}

namespace tarnel {

class ReplayRecorder : public engine::InputJournal::Listener {
  public:
    // Null, with `error` set, when the file cannot be written.
    static std::unique_ptr<ReplayRecorder> Start(const std::filesystem::path& file,
                                                 const ReplayHeader& header, std::string& error);
    ~ReplayRecorder() override;

    // The data folder's saves and settings as a run begins from them; settings
    // that hold passwords or addresses of servers are left out.
    static std::map<std::string, std::string> StartingFiles(const std::filesystem::path& folder);

    // After each frame: writes the inputs that went into it.
    void AfterFrame(const engine::Clock& clock);
    // The run stops: the last inputs are written and the end's time kept.
    void Stop(const engine::Clock& clock);
    // Writes the end line; false when any line could not be written.
    bool Finish(const std::string& content, const std::string& digest);

    void Pressed(engine::Clickable& control, engine::Vec2 canvasPoint) override;
    void Stepped(engine::Vec2 offset) override;
    void KeyCommand(engine::Key key) override;

  private:
    explicit ReplayRecorder(std::ofstream file) : _file(std::move(file)) {}
    void Write(const std::string& line);

    std::ofstream _file;
    std::vector<ReplayInput> _pending;
    ReplayEnd _end;
};

}  // namespace tarnel
