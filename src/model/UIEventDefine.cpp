/*
 * Packs the arguments of each UI request into a local message and sends it over engine::EventBus.
 * Arguments taken by value are moved into the fields, which spares a second copy of lists,
 * callbacks and shared pointers.
 */
#include "model/UIEventDefine.h"

namespace tarnel {

void UIEventDefine::ShowTips::SendEventMessage(const std::string& content) {
    ShowTips message;
    message.content = content;
    engine::EventBus::Send(message);
}

// The callback comes before the button count here, while the message declares the count first;
// assigning by field name keeps the two orders from mattering.
void UIEventDefine::Confirm::SendEventMessage(const std::string& content,
                                              std::function<void(const std::string&)> buttonAction,
                                              int showButtonCount) {
    Confirm message;
    message.content = content;
    message.showButtonCount = showButtonCount;
    message.buttonAction = std::move(buttonAction);
    engine::EventBus::Send(message);
}

void UIEventDefine::ChooseItem::SendEventMessage(ItemList itemList) {
    ChooseItem message;
    message.itemList = std::move(itemList);
    engine::EventBus::Send(message);
}

void UIEventDefine::PremiumTreasure::SendEventMessage(ItemList itemList) {
    PremiumTreasure message;
    message.itemList = std::move(itemList);
    engine::EventBus::Send(message);
}

// The message shares ownership of the item instead of copying it, so a receiver sees and changes
// the sender's object.
void UIEventDefine::ShowItemInfo::SendEventMessage(std::shared_ptr<ItemUserData> itemUserData) {
    ShowItemInfo message;
    message.itemUserData = std::move(itemUserData);
    engine::EventBus::Send(message);
}

void UIEventDefine::StrengthEquipment::SendEventMessage(
    std::shared_ptr<ItemUserData> itemUserData) {
    StrengthEquipment message;
    message.itemUserData = std::move(itemUserData);
    engine::EventBus::Send(message);
}

void UIEventDefine::OfflineReward::SendEventMessage(int totalSeconds, int coins) {
    OfflineReward message;
    message.totalSeconds = totalSeconds;
    message.coins = coins;
    engine::EventBus::Send(message);
}

}  // namespace tarnel
