#pragma once
// A reader of the record in the form SerializeGameUserData writes, straight
// into the record without building a JSON tree: a board load reads the record
// back each time, and the tree was most of that cost. It takes known keys in
// any order, nulls and JSON whitespace; anything else (an unknown or repeated
// key, a string with escapes or non-ASCII bytes, a number outside its field or
// in a form the writer never uses, a damaged text) gives nullopt, and the
// general reader, which says what is wrong, reads it instead. What it reads
// equals what the general reader makes of the same text, before clamping.
#include <optional>
#include <string_view>

#include "player/GameUserData.h"

namespace tarnel {

std::optional<GameUserData> ReadWrittenSave(std::string_view json);

}  // namespace tarnel
