#pragma once
// The frame a tab page's content starts from: a node filling the page with
// an opaque background (the page covers the board) and the page's title on
// top. It is left inactive while the builder wires the panel; the builder
// activates it last, and that first activation is the panel's creation.
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace tarnel::ui {

template <typename Panel>
Panel* AddTabPageFrame(engine::Node* page, const std::string& name, const std::string& title) {
    engine::Node* node = Child(page, name, {0, 0}, page->Size());
    node->SetActive(false);
    AddImage(node, "UI/Background", true);
    auto* panel = node->AddComponent<Panel>();
    AddLabel(node, "Title", {0, 830}, {600, 100}, title, 72, kGold);
    return panel;
}

}  // namespace tarnel::ui
