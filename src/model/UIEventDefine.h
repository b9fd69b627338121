/*
 * Declares the messages through which game code asks for UI without knowing the windows. A sender
 * calls the static SendEventMessage of a type, and the type itself selects the request, even where
 * two types have identical fields. Item messages hold shared pointers, so an item stays alive as
 * long as a message or a receiver keeps one.
 */
#pragma once
// Popup requests and panel refreshes; the root window receives the popups.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/EventDefineBase.h"

namespace tarnel {

// A forward declaration is enough, since shared_ptr may be declared on an incomplete type; code
// that reads an item's members needs the full definition.
class ItemUserData;

struct UIEventDefine {
    using ItemList = std::vector<std::shared_ptr<ItemUserData>>;

    class ShowTips : public engine::IEventMessage {
      public:
        static void SendEventMessage(const std::string& content);
        std::string content;
    };
    class Confirm : public engine::IEventMessage {
      public:
        // Note the argument order differs from the field order.
        static void SendEventMessage(const std::string& content,
                                     std::function<void(const std::string&)> buttonAction,
                                     int showButtonCount);
        std::string content;
        // The defaults are no buttons and an empty callback. Calling an empty std::function throws
        // std::bad_function_call, so test it before use.
        int showButtonCount = 0;
        // Called with the pressed button's name.
        std::function<void(const std::string&)> buttonAction;
    };
    class ChooseItem : public engine::IEventMessage {
      public:
        static void SendEventMessage(ItemList itemList);
        ItemList itemList;
    };
    class PremiumTreasure : public engine::IEventMessage {
      public:
        static void SendEventMessage(ItemList itemList);
        ItemList itemList;
    };
    class ShowItemInfo : public engine::IEventMessage {
      public:
        static void SendEventMessage(std::shared_ptr<ItemUserData> itemUserData);
        std::shared_ptr<ItemUserData> itemUserData;
    };
    class StrengthEquipment : public engine::IEventMessage {
      public:
        static void SendEventMessage(std::shared_ptr<ItemUserData> itemUserData);
        std::shared_ptr<ItemUserData> itemUserData;
    };
    // Carries no items, so a receiver has to get the current state elsewhere.
    class UpdateInventory : public FieldlessEventMessage<UpdateInventory> {};
    class UpdateEquipments : public FieldlessEventMessage<UpdateEquipments> {};
    class LuckyWindow : public FieldlessEventMessage<LuckyWindow> {};
    class OfflineReward : public engine::IEventMessage {
      public:
        // Both arguments are int, so the compiler does not catch seconds and coins being swapped.
        static void SendEventMessage(int totalSeconds, int coins);
        int totalSeconds = 0;
        int coins = 0;
    };
    class UpgradeInventory : public FieldlessEventMessage<UpgradeInventory> {};
    class ShowEnergyPanel : public FieldlessEventMessage<ShowEnergyPanel> {};
};

}  // namespace tarnel
