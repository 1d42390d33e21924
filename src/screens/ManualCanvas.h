#pragma once

class GameObject;

/// The boss manual's template, "ManualPopup".
///
/// Object paths under the popup (for `click PATH` in scripts and for tests):
///   Title, Photo (on PhotoBack), Name, Pages, Close (with its Label), Prev, Next
///   Stats/Health/Icon, Stats/Health/Text               the health of one life
///   Stats/Lives/Icon, Stats/Lives/Text                 the lives
///   Abilities/Ability0 .. Ability5                     ability icons (press the first four: detail)
///   Balls/Ball0 .. Ball5, each with Percent            ball kinds that hurt it more or less
///   DetailPanel/Text                                   the detail shown while an icon is pressed
namespace ManualCanvas {

/// Builds the popup under parent; its ManualPopupCtrl fills it when it starts.
GameObject* BuildManualPopup(GameObject* parent);

}  // namespace ManualCanvas
