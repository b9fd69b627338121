#include "ui/DesktopAdService.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
constexpr const char* kCountdownText = "{0} 秒后获得奖励";

// The card over everything while the "video" plays. It counts down in frame
// time, then removes itself and reports the reward.
class RewardAdCard : public engine::Component {
  public:
    RewardAdCard(std::function<void()> onReward, engine::Text* countdown)
        : _onReward(std::move(onReward)), _countdown(countdown) {}

    void Update(float dt) override {
        _left -= dt;
        if (_left > 0) {
            _shown = Seconds(_left);
            _countdown->SetText(engine::Format(kCountdownText, _shown));
            return;
        }
        GetNode()->Destroy();
        if (_onReward) _onReward();
    }
    // Headless runs jump over the frames that leave the shown second as it is.
    bool CountsFrameTime() const override { return true; }
    int SkippableFrames(engine::FramesAhead, float dt, int max) const override {
        float left = _left;
        int frames = 0;
        for (; frames < max && left - dt > 0 && Seconds(left - dt) == _shown; ++frames) left -= dt;
        return frames;
    }
    void SkipFrames(float dt, int frames) override {
        for (int i = 0; i < frames; ++i) _left -= dt;
    }

  private:
    static int Seconds(float left) { return static_cast<int>(std::ceil(left)); }

    std::function<void()> _onReward;
    engine::Text* _countdown;
    float _left = DesktopAdService::CountdownSeconds;
    int _shown = Seconds(_left);  // as the card is made
};

engine::Text* AddLine(engine::Node* parent, const std::string& name, float y,
                      const std::string& text, float size, engine::Color color) {
    engine::Node* node = ui::Child(parent, name, {0, y}, {760, size * 1.6f});
    node->SetColor(color);
    return ui::AddText(node, text, size, engine::TextAlignment::MiddleCenter, true);
}

void ShowCard(std::function<void()> onReward) {
    auto root = ui::Screen("RewardAdCard");
    // The card catches every click: the game waits behind it.
    ui::AddImage(root.get(), "", true);
    root->SetColor(engine::Color::Rgb(6, 7, 12, 235));
    engine::Node* panel = ui::Child(root.get(), "Panel", {0, 0}, {860, 900});
    ui::AddImage(panel, "UI/Panel");
    ui::AddImage(ui::Child(panel, "Icon", {0, 200}, {240, 240}), "UI/AdIcon");
    AddLine(panel, "Title", -30, "奖励视频播放中", 60, engine::Color::Rgb(245, 197, 66));
    engine::Text* countdown = AddLine(
        panel, "Countdown", -170,
        engine::Format(kCountdownText, static_cast<int>(DesktopAdService::CountdownSeconds)), 46,
        engine::Color::White());
    root->AddComponent<RewardAdCard>(std::move(onReward), countdown);
    // Persistent roots draw above the scene and the windows made before.
    auto& scenes = engine::SceneManager::Get();
    scenes.DontDestroyOnLoad(scenes.Active().AddRoot(std::move(root)));
}
}  // namespace

void DesktopAdService::Init(const AdvertisingConfigData& config) {
    this->config = config;
    LoadRewardAd();
}

void DesktopAdService::ShowRewardAd(std::function<void()> OnShowAdsSuccess) {
    _rewardLoaded = false;
    ShowCard(std::move(OnShowAdsSuccess));
}

}  // namespace tarnel
