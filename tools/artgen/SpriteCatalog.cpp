/*
 * Keeps the list of drawable sprites and fills it family by family. Both convenience overloads end
 * in Add(SpriteArt), which makes that the one place where names are checked for duplicates. The
 * order of calls in BuildCatalog sets the registration order.
 */
#include "SpriteCatalog.h"

#include <stdexcept>

namespace artgen {

void SpriteCatalog::Add(SpriteArt art) {
    if (Find(art.name) != nullptr) {
        throw std::logic_error("sprite drawn twice: " + art.name);
    }
    _sprites.push_back(std::move(art));
}

void SpriteCatalog::Add(const std::string& name, int w, int h, DrawFn draw) {
    Add(SpriteArt{name, w, h, std::nullopt, std::move(draw)});
}

void SpriteCatalog::AddSliced(const std::string& name, int w, int h, std::array<int, 4> border, DrawFn draw) {
    Add(SpriteArt{name, w, h, border, std::move(draw)});
}

// Linear search by exact name. The pointer refers into the vector, so a later Add may invalidate
// it; an unknown name gives nullptr.
const SpriteArt* SpriteCatalog::Find(const std::string& name) const {
    for (const auto& s : _sprites) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

SpriteCatalog BuildCatalog() {
    SpriteCatalog catalog;
    AddBrickArt(catalog);
    AddBallArt(catalog);
    AddBossArt(catalog);
    AddIconArt(catalog);
    AddFieldArt(catalog);
    AddUiArt(catalog);
    return catalog;
}

}  // namespace artgen
