/*
 * ShowPage does all the drawing: opening, refreshing and both arrows lead to it, and it clamps the
 * requested page, fills or hides the fixed set of rows and updates the pager. The runs are fetched
 * afresh from the story manager on each call, so _page is the only state kept between calls.
 */
#include "ui/UIRunHistory.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/RunStoryManager.h"
#include "ui/Interactable.h"
#include "ui/RunStoryLines.h"
#include "ui/UIItemSlot.h"

namespace tarnel {

void UIRunHistory::OnWindowCreate() {
    if (engine::Node* back = GetNode()->Find("BackButton"))
        back->GetComponent<engine::Button>()->onClick.AddListener([this] { OnClickBackBtn(); });
    if (previousButton) previousButton->onClick.AddListener([this] { ShowPage(_page - 1); });
    if (nextButton) nextButton->onClick.AddListener([this] { ShowPage(_page + 1); });
    // The window manager refreshes only on later openings.
    OnWindowRefresh();
}

void UIRunHistory::OnWindowRefresh() {
    ShowPage(0);
}

const std::vector<RunStory>& UIRunHistory::Runs() const {
    // Static, so the returned reference stays valid when there is no manager.
    static const std::vector<RunStory> none;
    auto* story = engine::ModuleRegistry::TryGetInstance<RunStoryManager>();
    return story ? story->Runs() : none;
}

int UIRunHistory::PageCount() const {
    const int runs = static_cast<int>(Runs().size());
    // Rounds up: 15 runs give (15 + 6) / 7 = 3 pages. No runs give 0, raised to 1 so that the
    // clamp in ShowPage has a valid range.
    return std::max(1, (runs + RunsPerPage - 1) / RunsPerPage);
}

void UIRunHistory::ShowPage(int page) {
    const std::vector<RunStory>& runs = Runs();
    _page = std::clamp(page, 0, PageCount() - 1);
    if (emptyText) emptyText->GetNode()->SetActive(runs.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Page 2, row 3 is run 2 * 7 + 3 = 17. Rows past the last run are hidden, not filled.
        const size_t index = static_cast<size_t>(_page * RunsPerPage) + i;
        rows[i].node->SetActive(index < runs.size());
        if (index < runs.size()) ShowRow(rows[i], runs[index]);
    }
    if (pager) pager->SetActive(PageCount() > 1);
    if (pageText)
        pageText->SetText(engine::ToText(_page + 1) + " / " + engine::ToText(PageCount()));
    if (previousButton) ui::SetInteractable(previousButton, _page > 0);
    if (nextButton) ui::SetInteractable(nextButton, _page + 1 < PageCount());
}

void UIRunHistory::ShowRow(const Row& row, const RunStory& story) {
    row.summary->SetText(RunStoryLines::Summary(story));
    row.damage->SetText(RunStoryLines::Damage(story));
    row.blow->SetText(RunStoryLines::Death(story));
    row.endedAt->SetText(RunStoryLines::EndedAt(story));
    RunStoryLines::ShowPiece(*row.piece, story.bestPiece);
}

void UIRunHistory::OnClickBackBtn() {
    engine::WindowManager::Get().CloseWindow<UIRunHistory>();
}

}  // namespace tarnel
