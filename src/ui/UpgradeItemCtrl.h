#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "battle/ImpactSource.h"
#include "platform/Component.h"
#include "ui/BulkBuyCtrl.h"

class BulkBuyCtrl;
class Button;
class GameObject;
class Image;
class Launcher;
class Text;

/// One row of the upgrade page: the prime and power upgrades of a ball kind, or the power of the
/// taps or of the lasers. Each upgrade shows its current and next value, the price of the next
/// level with an affordability bar, and keeps its bit of the upgrade prompt mask.
class UpgradeItemCtrl : public Component {
  public:
    /// Offset of the power bits in the upgrade prompt mask.
    static constexpr int32_t INDEX_BIT = 8;
    static constexpr int32_t CLICK_INDEX = 6;
    static constexpr int32_t LASER_INDEX = 7;
    static constexpr const char* PRIME_TEXT = "{0}\n{1} >> {2}";
    static constexpr const char* PRIME_MAX_TEXT = "{0}\n{1}";
    static constexpr const char* PRIME_MAX_COST = "- - -";
    static constexpr const char* POWER_TEXT = "{0}\n{1} >> {2}";

    /// The widgets of the row (observed; the row's object tree owns them). Inner is the body,
    /// shown only while the row applies; the prime widgets are absent on the tap and laser rows.
    GameObject* Inner = nullptr;
    Image* Icon = nullptr;
    Text* NameText = nullptr;
    Button* PowerButton = nullptr;
    Text* PowerText = nullptr;
    Text* PowerCostText = nullptr;
    Image* PowerCostProgress = nullptr;
    Button* PrimeButton = nullptr;
    Text* PrimeText = nullptr;
    Text* PrimeCostText = nullptr;
    Image* PrimeCostProgress = nullptr;
    /// The selector whose amount the prices are for; one level without it (observed).
    const BulkBuyCtrl* Bulk = nullptr;

    /// While the row is shown, its body follows whether it applies.
    void FixedUpdate() override;

    /// A row for the kind of launcher, the profile's record (observed; the profile owns it).
    void InitBall(Launcher& launcher);
    void InitClick();
    void InitLaser();
    void SetPrimeText();
    void SetPowerText();
    /// The cost bar of one upgrade, and its button dimmed while the cost is out of reach.
    void SetFillAmount(Image* img, Button* button, int64_t cost);
    /// Sets the mask bit while cost is above 0, the body shown and the price held; else clears it.
    void SetUpgradePrompt(int64_t cost, int32_t bit);

    ImpactSource Source() const { return _source; }
    int32_t Index() const { return _index; }

  private:
    void ShowInner(bool shown);
    /// The price to show for the selected amount of at most room levels and how many levels it
    /// is for, where price(i) is the price of the i-th level from the next one.
    BulkQuote ShownRun(int32_t room, const std::function<int64_t(int32_t)>& price) const;
    /// The upgrade's name, with "×N" after it while ×10 or Max is chosen.
    std::string RunName(const std::string& name, int32_t steps) const;

    ImpactSource _source = ImpactSource::Ball;
    Launcher* _launcher = nullptr;
    int32_t _index = 0;
    /// Kind, level, run and language the prime and power texts were last written for.
    int64_t _primeShown = -1;
    int64_t _powerShown = -1;
    /// The prices on screen, so an unchanged one is not formatted again.
    int64_t _primeCostShown = -1;
    int64_t _powerCostShown = -1;
};
