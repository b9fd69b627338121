#pragma once
// The running game with its cloud save pointed at a real WebDAV server on
// loopback. Keeps every confirmation the game asks and every return to the
// home scene; waits in real time for transfers, which run on their own thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../RunningGame.h"
#include "WebDavServer.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Prefs.h"
#include "model/SceneEventDefine.h"
#include "player/CloudSaveManager.h"
#include "player/DataScrambler.h"
#include "player/SaveFile.h"
#include "player/SaveFormat.h"
#include "player/TimeManager.h"
#include "player/WebDavCloudSaveService.h"
#include "ui/SettingsCloudActions.h"

namespace tarnel::testing {

class CloudGame : public ::testing::Test {
  protected:
    struct Question {
        std::string content;
        std::function<void(const std::string&)> answer;
    };

    CloudGame() {
        _events.AddListener<UIEventDefine::Confirm>([this](const engine::IEventMessage& m) {
            auto& confirm = static_cast<const UIEventDefine::Confirm&>(m);
            questions.push_back({confirm.content, confirm.buttonAction});
        });
        _events.AddListener<SceneEventDefine::ChangeToHomeScene>(
            [this](const engine::IEventMessage&) { ++homeRequests; });
        Connect(server.Url(), WebDavServer::User, WebDavServer::Password);
    }

    void Connect(const std::string& url, const std::string& user, const std::string& password,
                 long transferTimeoutSeconds = 60) {
        WebDavSettings settings;
        settings.transferTimeoutSeconds = transferTimeoutSeconds;
        settings.url = url;
        settings.user = user;
        settings.password = password;
        Cloud().CloudSaveService = std::make_shared<WebDavCloudSaveService>(settings);
    }
    static CloudSaveManager& Cloud() { return *CloudSaveManager::Instance(); }

    // Runs frames until `done` holds, for at most 20 s of real time.
    void WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            run.game.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done()) << "timed out";
    }
    template <typename T>
    T Finish(engine::Task<T> task) {
        WaitFor([&] { return task.IsDone(); });
        return task.await_resume();
    }
    // Answers the newest question, then waits until a tip, a question or a
    // return home follows it.
    void Answer(const std::string& button) {
        ASSERT_FALSE(questions.empty());
        Question question = questions.back();
        const size_t tips = run.tips.size(), asked = questions.size();
        const int homes = homeRequests;
        question.answer(button);
        WaitFor([&] {
            return run.tips.size() > tips || questions.size() > asked || homeRequests > homes;
        });
    }
    void Upload() {
        SettingsCloudActions::OnUploadCloudAction();
        Answer(SettingsCloudActions::ConfirmButton);
    }
    void Download() {
        SettingsCloudActions::OnDownloadCloudAction();
        Answer(SettingsCloudActions::ConfirmButton);
    }
    std::string LastTip() const { return run.tips.empty() ? "" : run.tips.back(); }
    static void ForgetCoolDowns() {
        engine::Prefs::Get().DeleteKey(TimeManager::UploadCloudDataTime);
        engine::Prefs::Get().DeleteKey(TimeManager::DownLoadCloudDataTime);
    }
    static void StampSecondsAgo(const char* key, double seconds) {
        TimeManager* time = TimeManager::Instance();
        time->SaveDateTime(key, time->GetCurrentTime().AddSeconds(-seconds));
    }

    std::filesystem::path LocalFile() const {
        return engine::DataFolder::Path() / "local_Tarnel.dat";
    }
    std::filesystem::path CloudFile() const { return server.Folder() / "local_Tarnel.dat"; }
    static std::string Bytes(const std::filesystem::path& path) {
        engine::DiskWriter::Get().Wait();
        std::string bytes;
        engine::ReadFile(path, bytes);
        return bytes;
    }
    static std::optional<GameUserData> RecordIn(const std::filesystem::path& path) {
        std::string error;
        return SaveFile(path.parent_path()).ReadForeignFile(path, error);
    }
    // What another machine's upload left in the cloud a while ago (Apache
    // gives a file written within the last second a tag that never matches).
    void PutIntoCloud(const GameUserData& record) const {
        ASSERT_TRUE(engine::WriteFileAtomically(
            CloudFile(), DataScrambler().Apply(SerializeGameUserData(record))));
        std::filesystem::last_write_time(
            CloudFile(), std::filesystem::last_write_time(CloudFile()) - std::chrono::seconds(30));
    }

    WebDavServer server;  // outlives the game, whose transfers it serves
    RunningGame run;
    std::vector<Question> questions;
    int homeRequests = 0;

  private:
    engine::EventGroup _events;
};

}  // namespace tarnel::testing
