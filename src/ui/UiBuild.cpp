/*
 * Small helpers for building interface trees in code. Child creates and places a node, AddImage
 * and AddText put a component on an existing node, and AddLabel and AddButton combine these steps.
 * Nodes made here belong to the parent they are given; only Screen hands ownership to its caller.
 */
#include "ui/UiBuild.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tarnel::ui {

// The position is local to the parent, with z set to 0.
engine::Node* Child(engine::Node* parent, std::string name, engine::Vec2 position,
                    engine::Vec2 size) {
    engine::Node* node = parent->CreateChild(std::move(name));
    node->SetLocalPosition({position.x, position.y, 0});
    node->SetSize(size);
    return node;
}

namespace {
// Shared end of both AddImage overloads, which differ only in where the sprite comes from. With
// catchClicks false the image is not a raycast target.
engine::Image* AddImageOf(engine::Node* node, engine::Sprite sprite, bool catchClicks) {
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = catchClicks;
    return image;
}
}  // namespace

engine::Image* AddImage(engine::Node* node, const std::string& spriteLoc, bool catchClicks) {
    // An empty location skips the catalog and gives a default sprite, for an image that needs no
    // picture.
    return AddImageOf(
        node, spriteLoc.empty() ? engine::Sprite{} : engine::SpriteCatalog::Get().Find(spriteLoc),
        catchClicks);
}

engine::Image* AddImage(engine::Node* node, const engine::CatalogSprite& sprite, bool catchClicks) {
    return AddImageOf(node, sprite.Get(), catchClicks);
}

engine::Text* AddText(engine::Node* node, const std::string& text, float size,
                      engine::TextAlignment alignment, bool bold) {
    auto* label = node->AddComponent<engine::Text>(text);
    label->fontSize = size;
    label->alignment = alignment;
    label->bold = bold;
    return label;
}

// The colour is set on the node, not on the text component, and the text is always bold.
engine::Text* AddLabel(engine::Node* parent, const std::string& name, engine::Vec2 position,
                       engine::Vec2 size, const std::string& text, float fontSize,
                       engine::Color color, engine::TextAlignment alignment) {
    engine::Node* node = Child(parent, name, position, size);
    node->SetColor(color);
    return AddText(node, text, fontSize, alignment, true);
}

// The root spans the whole canvas, and the caller must keep the pointer alive as long as the
// screen is in use.
std::unique_ptr<engine::Node> Screen(const std::string& name) {
    auto root = std::make_unique<engine::Node>(name);
    root->SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
    return root;
}

// The background image catches the clicks for the button on the same node. The caption is a child
// named "Text", as large as the button, so centring it there centres it on the button.
engine::Button* AddButton(engine::Node* parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, const std::string& spriteLoc, const std::string& label,
                          float fontSize) {
    engine::Node* node = Child(parent, name, position, size);
    AddImage(node, spriteLoc, true);
    AddText(Child(node, "Text", {0, 0}, size), label, fontSize, engine::TextAlignment::MiddleCenter,
            true);
    return node->AddComponent<engine::Button>();
}

// A path that leads nowhere gives null, so callers must check before adding a listener.
engine::Button* FindButton(engine::Node* root, std::string_view path) {
    engine::Node* node = root->Find(path);
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

}  // namespace tarnel::ui
