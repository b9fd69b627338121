#pragma once
// Whether a record written out and read back in comes back the same, field
// for field: every number inside the ranges a load keeps, every double and
// time one the text holds exactly. Texts are not looked at: a record whose
// written text is all ASCII reads its texts back as written. A load of the
// text just queued for the record can then keep the record in memory
// instead of reading it again.
#include "player/GameUserData.h"

namespace tarnel {

bool ReadsBackUnchanged(const GameUserData& record);

}  // namespace tarnel
