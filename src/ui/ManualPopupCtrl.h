#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/Ability.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "ui/BallDiffComparer.h"

class BossTableData;
class Button;
class CanvasGroup;
class Image;
class Text;

/// The boss manual: one page per boss of the boss table with its photo, name, health of one
/// life, lives, abilities and the damage percentages each ball kind deals to it. Bosses beyond
/// the next one to fight show as a black silhouette with their details hidden. Pressing an icon
/// shows a small panel above it that says what the icon means.
class ManualPopupCtrl : public Component {
  public:
    /// Where the detail panel hangs above the pressed icon, in world units.
    static constexpr Vector3 DETAIL_OFFSET{0.0f, 1.2f, 0.0f};
    static constexpr float DETAIL_FADE = 0.35f;
    /// The ability and ball icon slots that have details ("a0".."a3", "b0".."b5"); a boss with
    /// five or six abilities shows the last ones without.
    static constexpr size_t ABILITY_DETAILS = 4;
    static constexpr size_t BALL_DETAILS = 6;
    static constexpr const char* PERCENT_TEXT = "{0}%";
    static constexpr const char* PAGES_TEXT = "{0} / {1}";
    /// The silhouette tint of a boss not yet within reach, and the plain one.
    static constexpr Color HIDDEN_PHOTO{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color SHOWN_PHOTO{1.0f, 1.0f, 1.0f, 1.0f};

    /// The widgets of the popup (observed; the popup's object tree owns them). The ability
    /// icons, the ball icons and the health icon each sit under a parent shown or hidden whole;
    /// BallPercent has the index of BallIcon.
    Text* TitleText = nullptr;
    Text* NameText = nullptr;
    Text* HealthText = nullptr;
    Text* LivesText = nullptr;
    Text* Pages = nullptr;
    Text* CloseText = nullptr;
    Text* DetailText = nullptr;
    Image* Photo = nullptr;
    Image* HealthIcon = nullptr;
    Image* LivesIcon = nullptr;
    std::vector<Image*> AbilityIcon;
    std::vector<Image*> BallIcon;
    std::vector<Text*> BallPercent;
    Button* PrevButton = nullptr;
    Button* NextButton = nullptr;
    /// The detail panel; its group alpha fades it in.
    CanvasGroup* DetailPanel = nullptr;

    /// Opens on the next boss to fight (the first once every boss is beaten).
    void Start() override;

    /// The previous or next boss; nothing at either end (no wrap, no sound).
    void Prev();
    void Next();
    /// Plays "UI_Click" and pops this popup from the stack.
    void Close();
    /// Fades in the detail panel for the icon of label ("a0".."a3" abilities, "b0".."b5" ball
    /// kinds, "lives", "health") above that icon. Any other label shows the panel as it was.
    void ShowDetail(const std::string& label);
    void HideDetail();

    /// The boss shown, as its place in the table.
    int32_t Index() const { return _index; }

  private:
    /// Draws the page of the boss at _index.
    void Init();
    /// The place of the next boss to fight; negative stored values count as none beaten.
    static int32_t NextBoss();

    std::vector<const BossTableData*> _list;
    int32_t _index = 0;
    std::vector<Ability> _abilities;
    /// (ball kind, percent) for the percents other than 100, in comparer order.
    std::vector<std::pair<int32_t, int32_t>> _diff;

    static const BallDiffComparer _ballDiffComparer;
};
