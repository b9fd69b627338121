#pragma once
// The start-up window: a progress bar with the current step under it, and a
// message box for every failure and for the found update files, whose
// button sends the player's answer. Boxes are reused once dismissed, so two
// boxes show at once only while the first is still open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/services/EventBus.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace tarnel {

class PatchWindow : public engine::Component {
  public:
    static constexpr const char* Location = "PatchWindow";
    static constexpr const char* MessageBoxLocation = "PatchWindow/MessageBox";

    // Instantiates the window from its location into the active scene.
    static PatchWindow* Instantiate();

    struct MessageBox {
        engine::NodeHandle node;
        engine::Text* content = nullptr;
        engine::Button* ok = nullptr;
        std::function<void()> callback;
    };

    // Add last, once the window's nodes exist.
    void OnCreate() override;
    void OnDestroy() override;

    void ShowMessageBox(const std::string& content, std::function<void()> ok);
    void OnHandleEventMessage(const engine::IEventMessage& message);

    // Megabytes with one decimal; never below `floor`.
    static std::string Megabytes(int64_t bytes, double floor = 0);

    const std::vector<std::unique_ptr<MessageBox>>& MessageBoxes() const { return _msgBoxList; }
    engine::Slider* ProgressSlider() const { return _slider; }
    engine::Text* Tips() const { return _tips; }

  private:
    MessageBox& MakeMessageBox();

    engine::EventGroup _eventGroup;
    std::vector<std::unique_ptr<MessageBox>> _msgBoxList;
    engine::Node* _messageBoxObj = nullptr;
    engine::Slider* _slider = nullptr;
    engine::Text* _tips = nullptr;
};

}  // namespace tarnel
