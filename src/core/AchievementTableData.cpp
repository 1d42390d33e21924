/*
 * Fills one achievement row from the table stream and looks up its description by key when asked.
 */
#include "core/AchievementTableData.h"

#include "core/BinaryReader.h"
#include "core/TextTable.h"

void AchievementTableData::Load(BinaryReader& reader) {
    // Values carry no names in the stream, so the reads must keep this order.
    _entry = reader.ReadInt32();
    _id = reader.ReadString();
    _icon = reader.ReadString();
    _description = reader.ReadString();
    _maxValue = reader.ReadInt32();
    _param0 = reader.ReadInt32();
    _param1 = reader.ReadInt32();
    _reward = reader.ReadInt32();
    _series = reader.ReadInt32();
    _short = reader.ReadBool();
}

std::string AchievementTableData::Description() const {
    return TextTable::Get(_description);
}
