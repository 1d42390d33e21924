#pragma once

class GameObject;

/// The evolution page of the battle screen and the templates it makes.
///
/// Object paths (for `click PATH` in scripts and for tests), under Canvas/Battle/Pages/Evolution:
///   Summon | Leave           the boss buttons (Summon with a "Label"; Leave shows a flag)
///   Cost, Cost/Bar/Fill      the next summon's gold price and the bar of the gold held
///   Manual | Reset           the boss manual and skill reset buttons, each with a "Label"
///   Medals, MedalTips        the medals held and the help button about them
///   Grid/Column0 .. Column5  the tree's columns, each with Cell0 .. Cell3 (row 0 on top), every
///                            cell a button with a "Label"
/// An open "EvolutionDetailPopup" under Canvas/PopupRoot has Name, Desc, Cost, Prompt, Evolute and
/// Close (each button with a "Label").
namespace EvolutionCanvas {

/// Registers "EvolutionItem" and "EvolutionDetailPopup"; before the boot preloads the templates.
void RegisterTemplates();

/// Builds the page, an EvolutionPage on an object "Evolution", under pages. Returns the object
/// (observed; the object tree owns it).
GameObject* BuildPage(GameObject* pages);

}  // namespace EvolutionCanvas
