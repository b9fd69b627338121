#pragma once
// The page of past runs, opened from the title screen: the runs the data
// folder keeps, newest first, a few to a page, each with its layers, kills,
// damage, best piece and the blow that ended it. "BackButton" (or Escape)
// closes it.
#include <vector>

#include "engine/services/WindowManager.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace tarnel {

struct RunStory;
class UIItemSlot;

class UIRunHistory : public engine::UIWindow {
  public:
    static constexpr const char* Location = "UIRunHistory";
    static constexpr int RunsPerPage = 7;
    static constexpr const char* EmptyText = "还没有冒险记录\n英雄倒下时，这一局的故事会记在这里";

    struct Row {
        engine::Node* node = nullptr;
        engine::Text* summary = nullptr;
        engine::Text* damage = nullptr;
        engine::Text* blow = nullptr;
        engine::Text* endedAt = nullptr;
        UIItemSlot* piece = nullptr;
    };

    void OnWindowCreate() override;
    // Back to the first page, with the runs as they are now.
    void OnWindowRefresh() override;
    void ShowPage(int page);
    int Page() const { return _page; }
    int PageCount() const;
    void OnClickBackBtn();

    // Set by the builder, top to bottom.
    std::vector<Row> rows;
    engine::Text* emptyText = nullptr;
    engine::Node* pager = nullptr;
    engine::Text* pageText = nullptr;
    engine::Button* previousButton = nullptr;
    engine::Button* nextButton = nullptr;

  private:
    static void ShowRow(const Row& row, const RunStory& story);
    const std::vector<RunStory>& Runs() const;

    int _page = 0;
};

}  // namespace tarnel
