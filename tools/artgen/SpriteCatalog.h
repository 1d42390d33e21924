#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

/// Draws one sprite into a w x h box whose origin is the sprite's top-left corner.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

/// Everything the sheet needs to know about one sprite.
struct SpriteArt {
    std::string name;
    int w = 0;  ///< pixels, 100 per world unit
    int h = 0;
    std::optional<std::array<int, 4>> border;  ///< 9-slice insets left, top, right, bottom, in pixels
    DrawFn draw;
};

/// The sprites artgen knows how to draw, in registration order (which is the order of the sheet's index).
class SpriteCatalog {
  public:
    /// Registers a sprite; a second sprite with the same name is a programming error and throws.
    void Add(SpriteArt art);
    void Add(const std::string& name, int w, int h, DrawFn draw);
    void AddSliced(const std::string& name, int w, int h, std::array<int, 4> border, DrawFn draw);

    const SpriteArt* Find(const std::string& name) const;
    const std::vector<SpriteArt>& All() const { return _sprites; }

  private:
    std::vector<SpriteArt> _sprites;
};

/// The drawing families; each registers its sprites.
void AddBrickArt(SpriteCatalog& catalog);
void AddBallArt(SpriteCatalog& catalog);
void AddBossArt(SpriteCatalog& catalog);
void AddIconArt(SpriteCatalog& catalog);
void AddFieldArt(SpriteCatalog& catalog);
void AddUiArt(SpriteCatalog& catalog);

/// The full catalogue of the game's sheet.
SpriteCatalog BuildCatalog();

}  // namespace artgen
