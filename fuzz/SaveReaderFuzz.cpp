// Any file bytes through the save reader: unscrambled, parsed and, when a
// record comes out, written and read back. The sanitizers report any memory
// error or undefined behaviour; a parse that differs from the JSON tree's
// alone, or a record that cannot be read back once written, aborts.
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
    if (!record) return 0;
    if (tarnel::SerializeGameUserData(*tree) != tarnel::SerializeGameUserData(*record))
        std::abort();
    const std::string written = tarnel::SerializeGameUserData(*record);
    auto again = tarnel::ParseGameUserData(written, error);
    if (!again || tarnel::SerializeGameUserData(*again) != written) std::abort();
    return 0;
}
