#pragma once
// Base of the message classes that carry no fields: sending one needs no
// arguments, so the sending operation is shared here.
#include "engine/services/EventBus.h"

namespace tarnel {

template <typename Self>
class FieldlessEventMessage : public engine::IEventMessage {
  public:
    static void SendEventMessage() { engine::EventBus::Send(Self{}); }
};

}  // namespace tarnel
