#pragma once
// The final state of a run as one SHA-256: the whole record, with the board
// and the hero as --dump-state shows them. Item and group ids (drawn from the
// system's random source) are renamed by first appearance, so which piece is
// worn still counts, and date-times are blanked.
#include <string>

namespace tarnel {

// The canonical text the digest is taken of.
std::string RunStateText();
std::string RunDigest();

}  // namespace tarnel
