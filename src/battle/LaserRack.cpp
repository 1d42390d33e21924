/*
 * Builds lasers from a fixed table of edge tracks and passes power, restart and pause on to those
 * in the list. The list's size doubles as the index of the next free track, so lasers have to be
 * created in the order 0, 1, 2, 3.
 */
#include "battle/LaserRack.h"

#include "battle/FieldConstant.h"
#include "battle/FieldContext.h"
#include "battle/LaserSystemCtrl.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "rules/World.h"

namespace {

// The emitter's two end points and its turn in degrees; at 0 the beam points up from the bottom
// edge.
struct LaserTrack {
    Vector2 start;
    Vector2 end;
    float rotation;
};

// 0.01 inside the edges of the 10.24 × 15.36 field; each beam points across it.
constexpr LaserTrack LASER_TRACKS[World::LASER_MAX_COUNT] = {
    {{-5.11f, -7.67f}, {5.11f, -7.67f}, 0.0f},
    {{5.11f, 7.67f}, {-5.11f, 7.67f}, 180.0f},
    {{-5.11f, -7.67f}, {-5.11f, 7.67f}, 270.0f},
    {{5.11f, 7.67f}, {5.11f, -7.67f}, 90.0f},
};

}  // namespace

LaserRack::LaserRack(const FieldContext& context) : _context(context) {}

void LaserRack::CreateLaser(int32_t index) {
    if (index < 0 || index >= World::LASER_MAX_COUNT) {
        return;
    }
    GameObject* object = Prefabs::Instantiate(*_context.Templates().LaserSystemTemplate, _context.Root());
    auto* laser = object->GetComponent<LaserSystemCtrl>();
    laser->Power(World::LaserPower());
    const LaserTrack& track = LASER_TRACKS[index];
    laser->SetTrack(track.start, track.end, track.rotation);
    _lasers.push_back(laser);
}

void LaserRack::AddForTalent() {
    if (static_cast<int32_t>(_lasers.size()) >= World::LASER_MAX_COUNT) {
        return;
    }
    // The running lasers go back to their starts so that they set out together with the new one.
    // With two in the list, the new one takes track 2, the left edge.
    for (LaserSystemCtrl* laser : _lasers) {
        laser->Restart();
    }
    CreateLaser(static_cast<int32_t>(_lasers.size()));
}

void LaserRack::RefreshPower() {
    for (LaserSystemCtrl* laser : _lasers) {
        laser->Power(World::LaserPower());
    }
}

void LaserRack::TogglePause() {
    _pause = !_pause;
    for (LaserSystemCtrl* laser : _lasers) {
        laser->Pause(_pause);
    }
}
