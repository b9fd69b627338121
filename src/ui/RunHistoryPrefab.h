#pragma once
// Builds the page of past runs "UIRunHistory": the title, a list of
// UIRunHistory::RunsPerPage rows (each a piece slot and four texts), the
// empty-state text, the pager "Pager" and the way back "BackButton".
#include <memory>

namespace engine {
class Node;
}

namespace tarnel {

std::unique_ptr<engine::Node> BuildRunHistoryWindow();

}  // namespace tarnel
