/*
 * Runs the game's real start-up inside a test and drives it frame by frame until a condition
 * holds. A test copies and publishes content under a temporary folder, calls Boot, then uses the
 * RunUntil helpers and presses the box on top. Listeners are attached before Boot, so the first
 * messages of a start are also kept in steps, boxes and progress. Restart clears those three lists
 * and the services but leaves the files on disk, which lets a second start find what the first one
 * stored.
 */
#pragma once
// The start-up of the game headless, offline or against a content server on
// loopback, with every message of the update kept as sent and the game time
// of each step text.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../../GameHarness.h"
#include "engine/core/BackgroundJob.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/EventBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/patch/PatchWindow.h"
#include "model/GameConfigDataManager.h"
#include "model/PatchEventDefine.h"

namespace tarnel::testing {

// The time is the scheduler's value at the moment the message arrived, so the gap between two
// entries is game time, not real time.
struct StepText {
    std::string text;
    double time;
};

class PatchFlow {
  public:
    PatchFlow() {
        // The process id separates test programs running side by side, and the counter separates
        // several PatchFlow objects within one program.
        _folder =
            std::filesystem::temp_directory_path() /
            ("tarnel-patch-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
        // A folder of the same name can remain from an earlier process that had the same id; its
        // files must not mix with this run's.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Record();
    }
    ~PatchFlow() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(_folder, ec);
    }

    // A copy of the shipped content, to change before publishing it.
    std::filesystem::path CopyOfContent(const std::string& name) const {
        auto copy = _folder / name;
        // Existing files are not overwritten: copying twice to the same name in one PatchFlow
        // throws, so each copy needs its own name.
        std::filesystem::copy(engine::DataFolder::ContentPath(), copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }
    std::filesystem::path ServerFolder() const { return _folder / "server"; }
    // What the server sends for a file of a published version.
    std::filesystem::path ServedFile(const std::string& version, const std::string& path) const {
        return ServerFolder() / "PC/DefaultPackage/Demo" / version / path;
    }
    std::filesystem::path ServedRoot() const { return ServerFolder() / "PC/DefaultPackage/Demo"; }
    void Publish(const std::filesystem::path& content, const std::string& version) const {
        std::string error;
        // ASSERT leaves only Publish on failure; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(engine::PublishPackage(content, ServedRoot(), "DefaultPackage", version, error))
            << error;
    }
    std::filesystem::path CacheFolder() const {
        return engine::DataFolder::Path() / "cache" / "DefaultPackage";
    }

    void Boot(const std::string& url) {
        BootSettings settings;
        // An empty url keeps the default settings; any other url selects Host mode with that
        // server.
        if (!url.empty()) {
            settings.playMode = engine::PlayMode::Host;
            settings.hostServerPath = url;
        }
        BootGame(settings);
    }
    // A new process on the same data folder.
    void Restart(const std::string& url) {
        // Old services and singletons go before the content is registered again, and Record runs
        // before Boot so that no early message of the new start is missed.
        engine::Engine::ResetServices();
        ResetAllSingletons();
        GameConfig::ResetForNewProcess();
        RegisterGameContent();
        steps.clear();
        boxes.clear();
        progress.clear();
        Record();
        Boot(url);
    }

    // Frames until `done`, spending real time while a transfer runs.
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 30) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        // The condition is tested before the clock, so one that already holds costs no frame and
        // one met by the last frame still counts. A false result means the time ran out.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            game.Frames(1);
            // Frames run at full speed when nothing is in the background. During a job each one
            // yields a millisecond, so game time does not race far ahead of the transfer.
            if (engine::BackgroundJobs::Running() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool RunToEntryScene() {
        return RunUntil([] {
            return GameHarness::ActiveSceneName() == "SceneEnter" ||
                   GameHarness::ActiveSceneName() == "Card_Main";
        });
    }
    bool RunToBox() {
        return RunUntil([this] { return OpenBox() != nullptr; });
    }

    PatchWindow* Window() const {
        auto windows = engine::SceneManager::Get().FindObjectsOfType<PatchWindow>();
        return windows.empty() ? nullptr : windows.front();
    }
    // The shown box drawn on top.
    const PatchWindow::MessageBox* OpenBox() const {
        const PatchWindow* window = Window();
        if (!window) return nullptr;
        const PatchWindow::MessageBox* top = nullptr;
        // Dismissed boxes stay in the list with an inactive node, hence the ActiveSelf test. With
        // active boxes at sibling indexes 4 and 6, the one at 6 is returned.
        for (const auto& box : window->MessageBoxes())
            if (box->node && box->node->ActiveSelf() &&
                (!top || box->node->SiblingIndex() > top->node->SiblingIndex()))
                top = box.get();
        return top;
    }
    std::string OpenBoxText() const {
        const auto* box = OpenBox();
        // Empty text can mean no window, no open box or a box without text; OpenBox tells these
        // apart.
        return box && box->content ? box->content->GetText() : "";
    }
    void PressOk() {
        const auto* box = OpenBox();
        ASSERT_NE(box, nullptr);
        box->ok->Press();
    }

    std::string TableText(const std::string& name) const {
        auto* config = GameConfigDataManager::Instance();
        if (!config) return {};
        auto it = config->gameDataConfig.find(name);
        // A missing table and an empty one both give an empty string.
        return it == config->gameDataConfig.end() ? "" : it->second;
    }
    static std::string FileText(const std::filesystem::path& path) {
        std::string text;
        engine::ReadFile(path, text);
        return text;
    }
    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line endings as given. The temporary stream closes at the end of the
        // statement, so the file is complete when the method returns.
        std::ofstream(path, std::ios::binary) << text;
    }

    GameHarness game;
    std::vector<StepText> steps;
    std::vector<std::string> boxes;  // the failure and found-files messages, by class
    std::vector<PatchEventDefine::DownloadProgressUpdate> progress;

  private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    template <typename T>
    void RecordBox(const char* name) {
        // Only the pointer is captured, so the name must outlive the listener; the callers pass
        // string literals.
        _events.AddListener<T>(
            [this, name](const engine::IEventMessage&) { boxes.push_back(name); });
    }
    void Record() {
        // Dropping the earlier listeners first keeps a second call, as in Restart, from recording
        // each message twice.
        _events.RemoveAllListener();
        _events.AddListener<PatchEventDefine::PatchStatesChange>(
            [this](const engine::IEventMessage& m) {
                steps.push_back({static_cast<const PatchEventDefine::PatchStatesChange&>(m).Tips,
                                 engine::Scheduler::Get().Now()});
            });
        _events.AddListener<PatchEventDefine::DownloadProgressUpdate>(
            [this](const engine::IEventMessage& m) {
                progress.push_back(static_cast<const PatchEventDefine::DownloadProgressUpdate&>(m));
            });
        RecordBox<PatchEventDefine::InitializeFailed>("InitializeFailed");
        RecordBox<PatchEventDefine::PackageVersionUpdateFailed>("PackageVersionUpdateFailed");
        RecordBox<PatchEventDefine::PatchManifestUpdateFailed>("PatchManifestUpdateFailed");
        RecordBox<PatchEventDefine::FoundUpdateFiles>("FoundUpdateFiles");
        RecordBox<PatchEventDefine::WebFileDownloadFailed>("WebFileDownloadFailed");
    }

    std::filesystem::path _folder;
    // Declared last and so destroyed first, while the lists its listeners write to still exist.
    engine::EventGroup _events;
};

}  // namespace tarnel::testing
