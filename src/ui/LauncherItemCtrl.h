#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class BulkBuyCtrl;
class Button;
class Image;
class Launcher;
class Text;

/// One row of the ball shop: a ball kind's picture, how many the player owns, the price of the
/// next one with its affordability bar, and the buy, detail and remove buttons (bound by the
/// page). Listens to the language and to balls of its own kind being added or removed.
class LauncherItemCtrl : public Component {
  public:
    static constexpr const char* COUNT_TEXT = "{0}x";
    /// Text key of the buy button's label.
    static constexpr const char* BUY_KEY = "sk_buy";

    /// The widgets of the row (observed; the row's object tree owns them).
    Image* Photo = nullptr;
    Text* CountText = nullptr;
    Text* PriceText = nullptr;
    Image* Progress = nullptr;
    Text* DeleteText = nullptr;
    /// Label of the buy button.
    Text* CreateText = nullptr;
    Button* CreateButton = nullptr;
    Button* DetailButton = nullptr;
    Button* DeleteButton = nullptr;
    /// The selector whose amount the price is for; one ball without it (observed).
    const BulkBuyCtrl* Bulk = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    /// A row shown again catches up with counts changed meanwhile (a reborn).
    void OnEnable() override;
    void FixedUpdate() override;

    /// Shows the kind of launcher, the profile's record (observed; the profile owns it).
    void Init(Launcher& launcher);
    void SetText();
    void SetCountText();
    /// The price of the selected amount of balls: the sum of their single prices.
    void SetPriceText();
    /// "Buy", or with ×10 or Max chosen "Buy ×N" for the N balls the price shown is for.
    void SetBuyText();

    /// The price last shown.
    int64_t Cost() const { return _cost; }

  private:
    /// A ball of the changed launcher's kind came or went: redraws the count and the price.
    void Recount(const Launcher& changed);

    /// What the shown price depends on besides the kind's count; a change redraws it.
    struct Basis {
        int32_t amount = 0;
        int32_t room = 0;
        int64_t coins = 0;
        bool operator==(const Basis&) const = default;
    };
    Basis CurrentBasis() const;

    Launcher* _launcher = nullptr;
    int64_t _cost = 0;
    /// Balls the price shown is for.
    int32_t _steps = 1;
    Basis _basis;
};
