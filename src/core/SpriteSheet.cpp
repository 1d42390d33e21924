/*
 * Copies the sprites of cached sheets into a two-level map, sheet address first and sprite name
 * second; Add() must run before GetSprite() can find a sheet's sprites.
 */
#include "core/SpriteSheet.h"

#include <spdlog/spdlog.h>

#include "core/AssetManager.h"

std::unordered_map<std::string, std::unordered_map<std::string, Sprite>> SpriteSheet::_dict;

void SpriteSheet::Add(const std::string& address) {
    if (_dict.contains(address)) {
        return;
    }
    const auto* sheet = AssetManager::GetAsset<SpriteListAsset>(address);
    if (sheet == nullptr) {
        spdlog::error("sprite sheet '{}' is not loaded; its sprites are missing", address);
        return;
    }
    auto& index = _dict[address];
    for (const Sprite& sprite : sheet->Sprites()) {
        // The first sprite stays when a sheet repeats a name. The map holds copies, so lookups do
        // not go back to the asset.
        index.emplace(sprite.name, sprite);
    }
}

const Sprite* SpriteSheet::GetSprite(const std::string& address, const std::string& name) {
    auto sheet = _dict.find(address);
    if (sheet == _dict.end()) {
        return nullptr;
    }
    auto sprite = sheet->second.find(name);
    return sprite == sheet->second.end() ? nullptr : &sprite->second;
}

void SpriteSheet::Remove(const std::string& address) {
    _dict.erase(address);
}

void SpriteSheet::Clear() {
    _dict.clear();
}
