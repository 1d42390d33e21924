#pragma once

#include <string>
#include <unordered_map>

#include "platform/Sprite.h"

/// The sprites of loaded sheets, by sheet address and sprite name.
class SpriteSheet {
  public:
    /// Indexes the sprites of the SpriteListAsset cached under address (AssetManager); nothing
    /// if that sheet is already indexed. A sheet that is not cached is logged and left out.
    static void Add(const std::string& address);
    /// The sprite (observed; valid until its sheet is removed), or null if the sheet or the name
    /// is absent.
    static const Sprite* GetSprite(const std::string& address, const std::string& name);
    static void Remove(const std::string& address);
    static void Clear();

  private:
    static std::unordered_map<std::string, std::unordered_map<std::string, Sprite>> _dict;
};
