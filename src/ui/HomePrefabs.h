#pragma once
// Builders of the title screen: the home window "UIHome", the about window
// "UIAbout" and the home scene "Card_Login" that opens the home window.
#include <memory>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace tarnel {

std::unique_ptr<engine::Node> BuildHomeWindow();
std::unique_ptr<engine::Node> BuildAboutWindow();
void BuildHomeScene(engine::Scene& scene);

}  // namespace tarnel
