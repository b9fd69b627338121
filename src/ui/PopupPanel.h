#pragma once
// What the root window needs from a popup panel opened by a message of class
// Message: a set-up call with that message. Panels derive from it next to
// their PoolEntityBehaviour base; the root window finds them by this
// interface, so it never has to know the panel classes.
namespace tarnel {

template <typename Message>
class PopupPanel {
  public:
    virtual ~PopupPanel() = default;
    // Fills the panel from the message and starts its show animation. A
    // pooled panel comes back with the state of its last use, so this sets
    // everything it shows.
    virtual void ResetData(const Message& message) = 0;
};

}  // namespace tarnel
