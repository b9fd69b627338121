#pragma once
// The buttons the soak and the scripted moves press by their node's name:
// the first active node of that name that carries a button, in the order the
// scenes draw (the active scene first, each root depth first). Asked on
// every frame: one walk answers every name, and goes down only into the
// subtrees that changed since their last answer.
namespace engine {
class Button;
}

namespace tarnel {

enum class SoughtButton {
    Confirm,          // the confirm dialog's "yes"
    Restart,          // the death window's restart after an advertisement
    OneKeyThreshold,  // the one-key sale list's entry for Uncommon
};

// Null when no such button is shown.
engine::Button* FindActiveButton(SoughtButton which);

}  // namespace tarnel
