#pragma once

class GameObject;

/// The talent and reborn page of the battle screen and the template of its rows.
///
/// Object paths (under Canvas/Battle/Pages/Talent):
///   List/Item1001 .. Item1005     talent rows, each with Icon, Desc and the Buy button with
///                                 Cost and Bar/Fill
///   Reborn/Prompt|Gain|Keep       the next gem's level, the gems and the coins of a reborn now
///   Reborn/Gems                   the gems held (press: where gems come from), with its Text
///   Reborn/Button                 the reborn button, with its Label
namespace TalentCanvas {

/// Registers "TalentItem", the template of a talent row.
void RegisterTemplates();

/// Builds the page (its TalentPage) under pages, filling the page area. Returns the page's
/// object (observed).
GameObject* Build(GameObject* pages);

}  // namespace TalentCanvas
