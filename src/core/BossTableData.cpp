/*
 * Fills one boss row from the table stream, including a counted list of damage percentages.
 */
#include "core/BossTableData.h"

#include "core/BinaryReader.h"
#include "core/TextTable.h"

void BossTableData::Load(BinaryReader& reader) {
    _entry = reader.ReadInt32();
    _icon = reader.ReadString();
    _name = reader.ReadString();
    _cost = reader.ReadInt32();
    _health = reader.ReadInt32();
    _lives = reader.ReadInt32();
    int32_t ballsCount = reader.ReadInt32();
    // Emptied first because the position gives the kind: the first value read belongs to 1001, the
    // second to 1002.
    _balls.clear();
    for (int32_t i = 0; i < ballsCount; ++i) {
        _balls.push_back(reader.ReadInt32());
    }
    _mirror = reader.ReadInt32();
    _cure = reader.ReadInt32();
    _limit = reader.ReadInt32();
    _freeze = reader.ReadInt32();
    _shield = reader.ReadInt32();
    _wind = reader.ReadInt32();
}

std::string BossTableData::Name() const {
    return TextTable::Get(_name);
}
