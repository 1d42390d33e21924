#pragma once

class GameObject;
class RectTransform;

/// The damage chart panel beside the field, right of its wall below the HUD: the title, the
/// three page dots, six pillars (one per ball kind) and the two paging buttons.
///
/// Object paths (for `click PATH` in scripts and for tests):
///   Canvas/Battle/Chart                           the ChartCtrl panel
///   Canvas/Battle/Chart/Title                     the chart's name
///   Canvas/Battle/Chart/Dots/Dot1 .. Dot3         page dots
///   Canvas/Battle/Chart/Pillars/Pillar1001 .. Pillar1006
///                                                 pillars, each with Value and Bar/Fill
///   Canvas/Battle/Chart/Prev, Canvas/Battle/Chart/Next   paging buttons
namespace ChartCanvas {

/// Builds the panel, hidden, under the battle screen. Returns its rectangle (observed; the
/// object tree owns it).
RectTransform* Build(GameObject* battle, float top);

}  // namespace ChartCanvas
