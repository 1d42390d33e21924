#pragma once

class BattlePage;

/// The battle screen's canvas: the HUD bar over the field, the page area and its five tabs below
/// it, and the templates its pages make ("BallDetailPopup" and the shop and upgrade rows).
///
/// Object paths (for `click PATH` in scripts and for tests):
///   Canvas/Battle                          the BattlePage (and the RewardedAdsHelper)
///   Canvas/Battle/Hud/Level|Count|Coin|Gold  the four counters (press: explanation), each
///                                          with a "Text" child; Coin and Gold with an "Icon"
///   Canvas/Battle/Hud/Options              options button
///   Canvas/Battle/Ads                      rewarded video button (shown while a video is ready)
///   Canvas/Battle/Chart                    damage chart panel (ChartCanvas.h)
///   Canvas/Battle/Tabs/Tab1 .. Tab5        page tabs: balls, upgrades, talents, evolution, quests
///   Canvas/Battle/Tabs/Tab2/Badge          the upgrade badge
///   Canvas/Battle/Pages/Shop               ball shop; Pages/Shop/HintFinger is the first-play hint
///   Canvas/Battle/Pages/Shop/List/Item1001 .. Item1006
///                                          shop rows, each with Buy, Detail (the photo), Remove,
///                                          Count, Price and Bar/Fill
///   Canvas/Battle/Pages/Upgrade/Balls/Item1001 .. Item1006
///                                          upgrade rows, each Inner/Prime and Inner/Power buttons
///                                          with Text, Cost and Bar/Fill
///   Canvas/Battle/Pages/Upgrade/Extra/Click|Laser  tap and laser rows (Inner/Power)
///   Canvas/Battle/Pages/Talent             talents and reborn (paths in TalentCanvas.h)
///   Canvas/Battle/Pages/Evolution          evolution tree and boss controls (paths in
///                                          EvolutionCanvas.h)
///   Canvas/Battle/Pages/Quest              quests (paths in QuestCanvas.h)
///   Canvas/Battle/FieldDetail              the counters' explanation panel with its "Text"
///   Canvas/Battle/SaveNotice               shown while progress cannot be saved, with its "Text"
///   Canvas/PopupRoot                       the popup stack, made by the BattlePage at its start;
///                                          an open "BallDetailPopup" has Close; an open
///                                          "ManualPopup" is laid out as ManualCanvas.h says
namespace BattleCanvas {

/// Registers "BallDetailPopup", "ManualPopup", "ConfigurationPopup", "LauncherItem" and
/// "UpgradeItem"; before the boot preloads the templates. Registering again replaces them.
void RegisterTemplates();

/// Sets up the screen (camera, pointer routing) and builds the canvas into the current scene.
/// Returns the battle page (observed; the object tree owns it).
BattlePage* Build();

}  // namespace BattleCanvas
