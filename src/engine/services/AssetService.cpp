#include "engine/services/AssetService.h"

#include "engine/render/SpriteCatalog.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Sprite AssetHandle::GetSprite() const { return SpriteCatalog::Get().Find(_location); }

Node* AssetHandle::InstantiateSync(Node* parent) const {
    auto node = PrefabRegistry::Get().Instantiate(_location);
    if (!node) return nullptr;
    return parent ? parent->AddChild(std::move(node)) : SceneManager::Get().Active().AddRoot(std::move(node));
}

AssetService& AssetService::Get() {
    static AssetService service;
    return service;
}

Task<bool> AssetService::LoadSceneAsync(std::string location) {
    co_await NextFrame{};
    co_return SceneManager::Get().LoadScene(location);
}

bool AssetService::CheckLocationValid(const std::string& location) const {
    auto& registry = PrefabRegistry::Get();
    return registry.HasPrefab(location) || registry.HasScene(location) || SpriteCatalog::Get().Has(location);
}

void AssetService::RegisterTag(const std::string& tag, const std::string& location) {
    _tags[tag].push_back(location);
}

std::vector<AssetInfo> AssetService::GetAssetInfos(const std::string& tag) const {
    std::vector<AssetInfo> infos;
    if (auto it = _tags.find(tag); it != _tags.end())
        for (auto& location : it->second) infos.push_back({location});
    return infos;
}

}  // namespace engine
