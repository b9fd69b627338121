// Any file bytes through the save reader: unscrambled, parsed and, when a
// record comes out, written and read back. The sanitizers report any memory
// error or undefined behaviour; a parse that differs from the JSON tree's
// alone, a record that cannot be read back once written, or a reader or
// writer that keeps item texts from earlier inputs and gives anything else
// than the plain ones, aborts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "player/DataScrambler.h"
#include "player/SaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string json =
        tarnel::DataScrambler().Apply(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    auto record = tarnel::ParseGameUserData(json, error);
    // Whatever the quick reader of the written form takes, the tree reads the same.
    std::string treeError;
    auto tree = tarnel::ParseGameUserDataTree(json, treeError);
    if (record.has_value() != tree.has_value()) std::abort();
    // Items kept from earlier inputs, by text or by values, change nothing.
    static tarnel::WrittenItemCache known;
    static tarnel::GameUserDataWriter writer;
    auto cached = tarnel::ParseGameUserData(json, error, &known);
    if (cached.has_value() != record.has_value()) std::abort();
    if (!record) return 0;
    const std::string written = tarnel::SerializeGameUserData(*record);
    if (tarnel::SerializeGameUserData(*tree) != written) std::abort();
    if (tarnel::SerializeGameUserData(*cached) != written) std::abort();
    if (writer.Serialize(*record) != written) std::abort();
    auto again = tarnel::ParseGameUserData(written, error);
    if (!again || tarnel::SerializeGameUserData(*again) != written) std::abort();
    return 0;
}
