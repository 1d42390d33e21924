#pragma once

class GameObject;

/// The quest page of the battle screen: twelve series rows in two columns over the page area.
///
/// Object paths (for `click PATH` in scripts and for tests):
///   Canvas/Battle/Pages/Quest                  the QuestPage
///   Canvas/Battle/Pages/Quest/List/Series10 .. Series21
///                                              one row per series (the row is its button),
///                                              each with Icon, Desc, Bar/Fill and Value
namespace QuestCanvas {

/// Builds the page, hidden, under the battle screen's page area. Returns its object (observed;
/// the object tree owns it).
GameObject* Build(GameObject* pages);

}  // namespace QuestCanvas
