/*
 * Fills in a score message and sends it on the event bus.
 */
#include "model/CombatEventDefine.h"

namespace tarnel {

void CombatEventDefine::ScoreChange::SendEventMessage(int currentScores) {
    ScoreChange message;
    message.CurrentScores = currentScores;
    engine::EventBus::Send(message);
}

}  // namespace tarnel
