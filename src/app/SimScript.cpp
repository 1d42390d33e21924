/*
 * Turns a text script of timed player actions into a list ordered by time and plays it against the
 * running game. Load opens the file and hands it to Parse, which checks the lines against the
 * SYNTAX table and throws on the first bad one, so nothing is played from a malformed script.
 * RunDue is then called once per tick with game seconds that must not go back: it lifts a finger
 * whose time is over, then performs what is due. Touches go through the shared Input finger, other
 * actions through page handlers looked up in the scene.
 */
#include "app/SimScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <spdlog/spdlog.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "ui/EvolutionPage.h"
#include "ui/PopupRootCtrl.h"
#include "ui/StandardPopupCtrl.h"
#include "ui/TalentPage.h"
#include "util/GameHelper.h"

namespace {

// The sim's clock counts ticks of a single-precision 0.02 s, which drift a little below the
// written times; a time counts as reached on the tick that lands on it within this much.
constexpr double TIME_EPSILON = 1e-4;
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// One row per action word. Parse reads a point when numbers is 2 or more and a duration when it is
// exactly 3, so a row with another count needs new reading code there, or its arguments would be
// accepted and dropped.
struct ActionSyntax {
    const char* name;
    enum SimScript::Kind kind;
    /// Number arguments after the name.
    size_t numbers;
    const char* usage;
    /// Takes one object path after the numbers.
    bool path = false;
};

constexpr ActionSyntax SYNTAX[] = {
    {"tap", SimScript::Kind::Tap, 2, "tap X Y"},
    {"hold", SimScript::Kind::Hold, 3, "hold X Y DURATION"},
    {"summon", SimScript::Kind::Summon, 0, "summon"},
    {"leave", SimScript::Kind::Leave, 0, "leave"},
    {"reborn", SimScript::Kind::Reborn, 0, "reborn"},
    {"reset-skills", SimScript::Kind::ResetSkills, 0, "reset-skills"},
    {"click", SimScript::Kind::Click, 0, "click PATH", true},
    {"tap-screen", SimScript::Kind::TapScreen, 2, "tap-screen X Y"},
};

// Does not return, so code after a failed check in Parse may rely on the check having held, as
// with the syntax pointer that is dereferenced after the lookup.
[[noreturn]] void Fail(const std::string& name, int32_t line, const std::string& what) {
    throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
}

// The whole word must be a finite number. "1.5s" fails because text is left over, "1e999" because
// it overflows, and "inf" parses but is refused by isfinite. from_chars ignores the locale, so the
// decimal sign is a point on every machine.
double Number(const std::string& word, const std::string& name, int32_t line) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value)) {
        Fail(name, line, "'" + GameHelper::Printable(word) + "' is not a number");
    }
    return value;
}

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a result is added. A value without a case ends as "refused".
const char* ResultName(ActionResult result) {
    switch (result) {
        case ActionResult::Done:
            return "done";
        case ActionResult::Fighting:
            return "a boss fight is running";
        case ActionResult::NotFighting:
            return "no boss fight is running";
        case ActionResult::AllBossesBeaten:
            return "every boss is beaten";
        case ActionResult::NeedCoin:
            return "not enough coins";
        case ActionResult::NeedGold:
            return "not enough gold";
        case ActionResult::NeedGems:
            return "not enough gems";
        case ActionResult::NeedMedals:
            return "not enough medals";
        case ActionResult::BallLimit:
            return "as many balls as allowed";
        case ActionResult::MaxLevel:
            return "at the highest level";
        case ActionResult::Owned:
            return "owned already";
        case ActionResult::Locked:
            return "the evolution it needs is not owned";
        case ActionResult::NotReached:
            return "the quest step is not reached";
        case ActionResult::NothingToRemove:
            return "no ball to remove";
        case ActionResult::NothingToGain:
            return "a reborn now pays no gem";
        case ActionResult::NothingToReset:
            return "no evolution to reset";
        case ActionResult::NoScreen:
            return "the battle screen is not there";
        case ActionResult::Unknown:
            return "no such kind or talent";
    }
    return "refused";
}

/// The reborn as a player makes it: the talent page's button (shown or not), then the confirm of
/// the popup it opens.
ActionResult RebornOnPage() {
    TalentPage* page = nullptr;
    for (const auto& root : SceneManager::Roots(false)) {
        // The first page found wins; the remaining roots are not searched.
        if (page == nullptr) {
            page = root->GetComponentInChildren<TalentPage>(true);
        }
    }
    if (page == nullptr) {
        return ActionResult::NoScreen;
    }
    // Done means here that the page has accepted the request; the reborn still needs the popup's
    // confirm below. A refusal goes back before any popup is touched, so an unrelated one is not
    // confirmed.
    const ActionResult result = page->Reborn();
    if (result != ActionResult::Done) {
        return result;
    }
    GameObject* top = PopupRootCtrl::Instance() != nullptr ? PopupRootCtrl::Instance()->PeekForm() : nullptr;
    auto* popup = top != nullptr ? top->GetComponent<StandardPopupCtrl>() : nullptr;
    // No popup root, an empty stack and a top form of another type all end here as NoScreen.
    if (popup == nullptr) {
        return ActionResult::NoScreen;
    }
    popup->Confirm();
    return ActionResult::Done;
}

/// The evolution page of the battle screen, shown or not; null outside the battle.
EvolutionPage* FindEvolutionPage() {
    for (const auto& root : SceneManager::Roots(false)) {
        if (auto* page = root->GetComponentInChildren<EvolutionPage>(true)) {
            return page;
        }
    }
    return nullptr;
}

/// A skill reset as a player makes it: the Reset button, then yes in the question it opens, which
/// does the page's confirmed work and closes the question.
ActionResult ResetSkills(EvolutionPage& page) {
    const ActionResult offered = page.ResetSkills();
    if (offered != ActionResult::Done) {
        return offered;
    }
    // The work is called on the page itself and not through the popup's Confirm as in
    // RebornOnPage, so the question has to be closed by hand afterwards or it would stay on top of
    // the stack.
    const ActionResult result = page.ConfirmResetSkills();
    GameObject* form = PopupRootCtrl::Instance() != nullptr ? PopupRootCtrl::Instance()->PeekForm() : nullptr;
    if (auto* popup = form != nullptr ? form->GetComponent<StandardPopupCtrl>() : nullptr) {
        popup->Close();
    }
    return result;
}

}  // namespace

SimScript SimScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    return Parse(in, path);
}

SimScript SimScript::Parse(std::istream& in, const std::string& name) {
    // Read with a bound: a file with no newline (or a device) must not eat the memory.
    std::string content;
    char chunk[4096];
    // The last read usually comes up short and fails, yet its bytes count, hence the gcount test.
    // A file of 5000 bytes gives 4096, then 904, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        content.append(chunk, static_cast<size_t>(in.gcount()));
        if (content.size() > MAX_SCRIPT_BYTES) {
            throw std::runtime_error(name + ": the script is larger than " +
                                     std::to_string(MAX_SCRIPT_BYTES) + " bytes");
        }
    }
    // Editors that save "UTF-8 with BOM" put these three bytes first.
    if (content.starts_with(UTF8_BOM)) {
        // Left in place, the mark would stick to the first word and "at" would not be recognised.
        content.erase(0, UTF8_BOM.size());
    }

    SimScript script;
    std::istringstream lines(content);
    std::string text;
    int32_t line = 0;
    while (std::getline(lines, text)) {
        // Counted before blank and comment lines are skipped, so messages show the line number an
        // editor shows.
        ++line;
        if (text.size() > MAX_LINE_BYTES) {
            Fail(name, line, "the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes");
        }
        // Cut before the words are split, so an object path cannot contain '#'.
        if (auto comment = text.find('#'); comment != std::string::npos) {
            text.erase(comment);
        }
        std::istringstream words(text);
        std::vector<std::string> tokens;
        // Splitting at whitespace also drops the carriage return of Windows line ends. It means
        // that a click path cannot contain a space.
        for (std::string word; words >> word;) {
            tokens.push_back(word);
        }
        if (tokens.empty()) {
            continue;
        }
        // Three words are the least a line can have; the accesses to tokens[1] and tokens[2] below
        // depend on this check.
        if (tokens[0] != "at" || tokens.size() < 3) {
            Fail(name, line, "expected 'at SECONDS ACTION ARGS...'");
        }
        Action action;
        action.Line = line;
        action.At = Number(tokens[1], name, line);
        if (action.At < 0.0) {
            Fail(name, line, "the time must not be negative");
        }
        const auto* syntax = std::find_if(std::begin(SYNTAX), std::end(SYNTAX),
                                          [&](const ActionSyntax& s) { return tokens[2] == s.name; });
        if (syntax == std::end(SYNTAX)) {
            Fail(name, line, "unknown action '" + GameHelper::Printable(tokens[2]) + "'");
        }
        // The subtraction cannot wrap, as there are at least three words. "at 2 hold 1 4 0.5" has
        // 6 words, and 6 - 3 equals the 3 numbers of hold; "at 2 click Canvas/Tab" has 4, and 4 -
        // 3 equals 0 numbers plus one path.
        if (tokens.size() - 3 != syntax->numbers + (syntax->path ? 1 : 0)) {
            Fail(name, line, std::string("expected '") + syntax->usage + "'");
        }
        action.Kind = syntax->kind;
        if (syntax->numbers >= 2) {
            action.Point = {static_cast<float>(Number(tokens[3], name, line)),
                            static_cast<float>(Number(tokens[4], name, line))};
        }
        if (syntax->numbers == 3) {
            action.Duration = Number(tokens[5], name, line);
            if (action.Duration <= 0.0) {
                Fail(name, line, "the hold's duration must be above 0");
            }
        }
        if (syntax->path) {
            action.Path = tokens[3 + syntax->numbers];
        }
        script._actions.push_back(action);
    }
    // Equal times keep the order of the file.
    std::stable_sort(script._actions.begin(), script._actions.end(),
                     [](const Action& a, const Action& b) { return a.At < b.At; });
    return script;
}

// The release comes before the new actions, so a finger that is due up is lifted before the next
// press. A tap at 1.0 has its release time at 1.0 too, but the test against _pressedAt keeps it
// down until a later call, normally the one at 1.02.
void SimScript::RunDue(double simulatedSeconds) {
    // A tap stays down for the one frame that follows its press, a hold for its duration.
    if (_fingerDown && simulatedSeconds > _pressedAt && simulatedSeconds + TIME_EPSILON >= _releaseAt) {
        Input::ReleaseFinger();
        _fingerDown = false;
    }
    // Relies on the list being sorted: the first action still in the future ends the loop. All due
    // actions run in this one call, so a late call catches up. An action at 1.0 runs when the
    // clock reads 0.99995, as 0.99995 + 0.0001 passes 1.0.
    while (_next < _actions.size() && _actions[_next].At <= simulatedSeconds + TIME_EPSILON) {
        Perform(_actions[_next++], simulatedSeconds);
    }
}

// Appends exactly one result per action, whatever the outcome, so the result at index i belongs to
// the sorted action at index i.
void SimScript::Perform(const Action& action, double now) {
    ActionResult result = ActionResult::Done;
    switch (action.Kind) {
        case Kind::Tap:
            Press(action.Point, now, 0.0);
            break;
        case Kind::Hold:
            Press(action.Point, now, action.Duration);
            break;
        case Kind::Summon: {
            // Pages are looked up afresh for each action and no pointer is kept, so a change of
            // scene between two actions leaves nothing dangling here.
            EvolutionPage* page = FindEvolutionPage();
            result = page != nullptr ? page->Summon() : ActionResult::NoScreen;
            break;
        }
        case Kind::Leave: {
            EvolutionPage* page = FindEvolutionPage();
            result = page != nullptr ? page->Leave() : ActionResult::NoScreen;
            break;
        }
        case Kind::Reborn:
            result = RebornOnPage();
            break;
        case Kind::ResetSkills: {
            EvolutionPage* page = FindEvolutionPage();
            result = page != nullptr ? ResetSkills(*page) : ActionResult::NoScreen;
            break;
        }
        case Kind::Click:
            Click(action, now);
            break;
        case Kind::TapScreen:
            PressScreen(action.Point, now, 0.0);
            break;
    }
    // A refusal is logged and recorded, but the script goes on with its next action.
    if (result != ActionResult::Done) {
        spdlog::warn("script line {}: refused, {}", action.Line, ResultName(result));
    }
    _results.push_back(result);
}

// The point lies in the plane z = 0 and is converted once, with the camera as it stands at the
// press. A held finger does not follow later camera moves.
void SimScript::Press(Vector2 world, double now, double duration) {
    PressScreen(Camera::Main().WorldToScreenPoint({world.x, world.y, 0.0f}).XY(), now, duration);
}

void SimScript::Click(const Action& action, double now) {
    GameObject* object = GameObject::FindPath(action.Path);
    RectTransform* rect =
        object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        spdlog::warn("script line {}: no UI object shown at '{}'", action.Line, action.Path);
        return;
    }
    // The object only supplies the position. The press goes to that point on the screen like any
    // other touch; nothing here hands it to the object directly.
    PressScreen(rect->ScreenRect().Center(), now, 0.0);
}

void SimScript::PressScreen(Vector2 screen, double now, double duration) {
    // One pointer: a new touch lifts the one still down, and both show in the next frame.
    if (_fingerDown) {
        Input::ReleaseFinger();
    }
    Input::PressFinger(screen);
    _fingerDown = true;
    _pressedAt = now;
    // A hold of 0.5 s pressed at 2.0 is over at 2.5. A tap passes 0, which makes both times equal.
    _releaseAt = now + duration;
}
